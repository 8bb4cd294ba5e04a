// Opening the inspector on a game whose title is 1,000, 100,000 or 1,000,000 characters
// long: the panel made, laid out and painted once in a window of 1920 × 1080, as the
// main window shows it beside the board. The title field shows only its first lines
// until it is edited, and every label measures only what it shows, so the three cost
// about the same. Target on a 2-core machine: the longest title costs at most twice the
// shortest, and no opening on any of them more than 250 ms.
// Then going into the title field and typing a letter there, which lays out the whole
// title: the cost grows about with the title's length (a little faster, as Qt's layout
// fills more memory), never with its square, which would make a title ten times as long
// cost a hundred times as much. Target: at most thirty times.
// Then selecting a game whose personal notes hold 200,000, 1,000,000 or 5,000,000
// characters, in words or in one word, while the inspector shows another: the notes
// show only their start until they are gone into, so the three cost about the same.
// Target: the longest at most twice the shortest.
// Then typing into a title and into notes of 100,000 and 1,000,000 characters, once
// gone into: each key, its layout and its painting, and the write of a burst of typing
// into the game once the typing pauses, with the turn that commits it. A key lays out
// a piece of the paragraph, and the game takes the text once a burst. Target: no key
// and no write more than 100 ms at 100,000 characters, nor 250 ms at 1,000,000.
// Then Ctrl+Z and Ctrl+Shift+Z pressed in such a field after a burst of typing in its
// middle: the window's Undo and Redo, from the key to the field shown with the change and
// the turn committed. The field changes its document only where the text changed.
// Target: none more than 250 ms at 1,000,000 characters.
// Then Ctrl+Right in notes of 100,000 and 1,000,000 characters, of words or one word,
// from their middle. Target: as a key typed.
// Then a key typed in notes of "a", a run of 1,000,000 units and a Thai word, right after
// the run: of words, or of characters that hold no script of their own (digits and spaces,
// emoji, flags), which Qt reads with the script of the letters around them. Where the
// notes' pieces meet is decided within the pieces around the meeting, however long the
// run. Target: a key after each such run at most 1.5 times a key after words, the notes
// drawn without the colour font.
// Then a letter typed at the end of notes of "word " × 200,000 (1,000,000 characters), in
// the notes and in the large text sheet opened on them, each key timed to its painting.
// The sheet's count of characters follows the change, not the whole text. Target: a key in
// the sheet at most 1.5 times a key in the notes.
// Run: QT_QPA_PLATFORM=offscreen ./build/bench/bench_inspector
#include "inspector/game_details_panel.h"
#include "inspector/inspector_cover_header.h"
#include "inspector/inspector_notes_block.h"
#include "inspector/inspector_text_field.h"
#include "inspector/inspector_environment.h"
#include "mainwindow/content_view_state.h"
#include "sheets/text_editor_sheet.h"
#include "store/model_context.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"
#include "widgets/long_paragraphs.h"
#include "widgets/symbol_button.h"
#include "widget_benchmark.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

const QSize kWindow(1920, 1080);

// In the order they go: the window's state, the library, then its folder.
struct Fixture
{
    std::unique_ptr<ContentViewState> window;
    std::unique_ptr<ModelContext> context;
    std::unique_ptr<TempDir> dir;
    BoardColumn* column = nullptr;
};

Fixture& fixture()
{
    static Fixture fixture;
    return fixture;
}


// Words with marks above capitals, as a title's ink may have; or one run without a
// place to break a line, which the title field would have laid out a character at a
// time (1.8 s for 100,000 characters, minutes for a million).
QString titleOf(int characters, bool unbroken = false)
{
    const QString words = unbroken ? QStringLiteral("W") : QStringLiteral("Ōkami and the Wanderers of Brindlemoor ");
    QString title;
    title.reserve(characters);
    while (title.size() < characters)
        title += words;
    title.truncate(characters);
    return title;
}

// Services that answer at once with nothing: the galleries stay empty.
InspectorServices noServices()
{
    InspectorServices services;
    services.fetchScreenshots = [](qint64) -> QCoro::Task<std::optional<QList<RAWGScreenshot>>> {
        co_return std::nullopt;
    };
    services.fetchIGDBImages = [](QString, std::optional<qint64>) -> QCoro::Task<QStringList> { co_return {}; };
    services.fetchIGDBVerticalCover = [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    return services;
}

// The panel on the game, in a window where the board would be beside it, shown and
// painted; the window closed again once `then` has run.
void openInspector(Game* game, const std::function<void(GameDetailsPanel&)>& then = {})
{
    Fixture& f = fixture();
    const MediaStore media(f.dir->filePath(QStringLiteral("media")), f.dir->filePath(QStringLiteral("documents")));
    QWidget host;
    host.resize(kWindow);
    auto* layout = new QHBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    auto* panel = new GameDetailsPanel(game, *f.window, {.media = media, .services = noServices()});
    layout->addWidget(panel);
    host.show();
    host.repaint();
    if (then)
        then(*panel);
}

void setUp()
{
    Fixture& f = fixture();
    f.dir = std::make_unique<TempDir>();
    f.context = openLibrary(f.dir->filePath(QStringLiteral("default.store")));
    f.column = addColumn(*f.context, QStringLiteral("Backlog"));
    f.window = std::make_unique<ContentViewState>(f.context.get());
    // The fonts and styles loaded once, before any figure.
    openInspector(addGame(*f.context, f.column, titleOf(10)));
    QCoreApplication::processEvents();
}

void BM_OpenInspector(benchmark::State& state)
{
    Fixture& f = fixture();
    Game* game = addGame(*f.context, f.column, titleOf(int(state.range(0)), state.range(1) != 0));
    f.context->processPendingChanges();
    double slowest = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        openInspector(game);
        slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = slowest;
}

// The title's length, and whether it is one unbroken run.
BENCHMARK(BM_OpenInspector)
    ->ArgsProduct({{1'000, 100'000, 1'000'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_EnterTitle(benchmark::State& state)
{
    Fixture& f = fixture();
    Game* game = addGame(*f.context, f.column, titleOf(int(state.range(0)), state.range(1) != 0));
    f.context->processPendingChanges();
    for (auto _ : state) {
        state.PauseTiming();
        openInspector(game, [&state](GameDetailsPanel& panel) {
            InspectorTextField* title = panel.findChild<InspectorCoverHeader*>()->titleField();
            QApplication::setActiveWindow(title->window());
            state.ResumeTiming();
            title->setFocus(Qt::MouseFocusReason);
            title->moveCursor(QTextCursor::End);
            QKeyEvent key(QEvent::KeyPress, Qt::Key_I, Qt::ShiftModifier, QStringLiteral("I"));
            QCoreApplication::sendEvent(title, &key);
            title->window()->repaint();
            state.PauseTiming();
            if (title->isCut() || !title->text().endsWith(u'I'))
                state.SkipWithError("the title was not typed into");
        });
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_EnterTitle)
    ->ArgsProduct({{1'000, 100'000, 1'000'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_SelectGameWithLongNotes(benchmark::State& state)
{
    Fixture& f = fixture();
    Game* other = addGame(*f.context, f.column, titleOf(20));
    Game* game = addGame(*f.context, f.column, titleOf(20));
    game->setPersonalNotes(titleOf(int(state.range(0)), state.range(1) != 0));
    f.context->processPendingChanges();
    openInspector(other, [&](GameDetailsPanel& panel) {
        for (auto _ : state) {
            panel.setGame(game);
            panel.window()->repaint();
            state.PauseTiming();
            QCoreApplication::processEvents();
            panel.setGame(other);
            panel.window()->repaint();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    });
}

// The notes' length, and whether they are one word.
BENCHMARK(BM_SelectGameWithLongNotes)
    ->ArgsProduct({{200'000, 1'000'000, 5'000'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

enum class TypedField { Title, Notes };

// A game whose title or notes (the field `state.range(0)` names) hold `text`, in the
// inspector, that field gone into with the caret in its middle; `then` runs while the
// inspector is open, given the game, its field and the field's editor.
void inFieldGoneInto(benchmark::State& state, const QString& text,
                     const std::function<void(Game& game, Game::Field field, BoundTextEditor* editor)>& then)
{
    Fixture& f = fixture();
    const auto field = TypedField(state.range(0));
    Game* game = addGame(*f.context, f.column, field == TypedField::Title ? text : titleOf(20));
    if (field == TypedField::Notes)
        game->setPersonalNotes(text);
    f.context->processPendingChanges();
    openInspector(game, [&](GameDetailsPanel& panel) {
        BoundTextEditor* editor = field == TypedField::Title
                                      ? panel.findChild<InspectorCoverHeader*>()->titleField()
                                      : panel.notesBlock()->notesEditor();
        QApplication::setActiveWindow(editor->window());
        editor->setFocus(Qt::MouseFocusReason);
        QTextCursor middle = editor->textCursor();
        middle.setPosition(editor->document()->characterCount() / 2);
        editor->setTextCursor(middle);
        editor->window()->repaint();
        QCoreApplication::processEvents();
        then(*game, field == TypedField::Title ? Game::Field::Title : Game::Field::PersonalNotes, editor);
    });
}

// The letter "i" typed into `editor`, laid out and painted.
void typeLetter(BoundTextEditor* editor)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_I, Qt::NoModifier, QStringLiteral("i"));
    QCoreApplication::sendEvent(editor, &key);
    editor->window()->repaint();
    QCoreApplication::processEvents();
}

// Keys typed into the field gone into, each timed to its painting; the slowest kept.
// With `pauses`, each key is followed by the pause's write of it into the game and the
// turn that commits it, and only that write is timed.
void typeInto(benchmark::State& state, bool pauses)
{
    Fixture& f = fixture();
    const QString text = titleOf(int(state.range(1)));
    inFieldGoneInto(state, text, [&](Game& game, Game::Field typed, BoundTextEditor* editor) {
        double slowest = 0;
        QElapsedTimer timer;
        for (auto _ : state) {
            timer.start();
            typeLetter(editor);
            if (pauses) {
                timer.start();
                editor->commitPendingEdit();
                f.context->processPendingChanges();
                editor->window()->repaint();
            }
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            state.SetIterationTime(seconds);
            slowest = std::max(slowest, seconds);
        }
        editor->commitPendingEdit();
        state.counters["slowest_ms"] = slowest * 1000;
        if (editor->isCut() || game.value(typed).toString().count(u'i') < text.count(u'i') + state.iterations())
            state.SkipWithError("the keys did not reach the game");
    });
}

void BM_TypeKey(benchmark::State& state)
{
    typeInto(state, false);
}

void BM_WriteAtPause(benchmark::State& state)
{
    typeInto(state, true);
}

// The field (0 the title, 1 the notes), and its length: one of ordinary length, written
// at every key, and two written once the typing pauses.
BENCHMARK(BM_TypeKey)
    ->ArgsProduct({{0, 1}, {5'000, 100'000, 1'000'000}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(12);
BENCHMARK(BM_WriteAtPause)
    ->ArgsProduct({{0, 1}, {100'000, 1'000'000}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(4);

// Ctrl+Z and Ctrl+Shift+Z in turn, each timed from the key to the field shown; the slowest
// kept.
void BM_UndoRedoTyping(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString text = titleOf(int(state.range(1)));
    inFieldGoneInto(state, text, [&](Game& game, Game::Field typed, BoundTextEditor* editor) {
        // The window's Undo and Redo, as the Edit menu holds them.
        QAction undo;
        undo.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        QObject::connect(&undo, &QAction::triggered, [&f] { f.context->undo(); });
        QAction redo;
        redo.setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QObject::connect(&redo, &QAction::triggered, [&f] { f.context->redo(); });
        editor->window()->addActions({&undo, &redo});
        QTest::keyClicks(editor, QStringLiteral("iii"));
        editor->commitPendingEdit();
        f.context->processPendingChanges();
        editor->window()->repaint();
        QCoreApplication::processEvents();
        double slowest = 0;
        bool undoing = true;
        QElapsedTimer timer;
        for (auto _ : state) {
            timer.start();
            QTest::keyClick(editor, Qt::Key_Z, undoing ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
            f.context->processPendingChanges();
            editor->window()->repaint();
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            state.SetIterationTime(seconds);
            slowest = std::max(slowest, seconds);
            const bool shown = editor->text() == game.value(typed).toString()
                               && game.value(typed).toString().count(u'i') == text.count(u'i') + (undoing ? 0 : 3);
            if (!shown)
                state.SkipWithError("the undo or redo did not show");
            undoing = !undoing;
        }
        state.counters["slowest_ms"] = slowest * 1000;
    });
}

// The field (0 the title, 1 the notes), and its length.
BENCHMARK(BM_UndoRedoTyping)
    ->ArgsProduct({{0, 1}, {100'000, 1'000'000}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(6);

// Ctrl+Right in the field gone into, from its middle each time, timed to its painting;
// the slowest kept. In words the move finds the next word near the caret; in one word it
// reads on to the paragraph's end, across half its pieces.
void BM_MoveByWord(benchmark::State& state)
{
    const QString text = titleOf(int(state.range(1)), state.range(2) != 0);
    inFieldGoneInto(state, text, [&](Game&, Game::Field, BoundTextEditor* editor) {
        const int middle = editor->textCursor().position();
        double slowest = 0;
        QElapsedTimer timer;
        for (auto _ : state) {
            QTextCursor caret = editor->textCursor();
            caret.setPosition(middle);
            editor->setTextCursor(caret);
            editor->window()->repaint();
            QCoreApplication::processEvents();
            timer.start();
            QTest::keyClick(editor, Qt::Key_Right, Qt::ControlModifier);
            editor->window()->repaint();
            QCoreApplication::processEvents();
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            state.SetIterationTime(seconds);
            slowest = std::max(slowest, seconds);
            if (editor->textCursor().position() <= middle)
                state.SkipWithError("the caret did not move");
        }
        state.counters["slowest_ms"] = slowest * 1000;
    });
}

// The notes (1), their length, and whether they are one word.
BENCHMARK(BM_MoveByWord)
    ->ArgsProduct({{1}, {100'000, 1'000'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(12);

// A run of `units` UTF-16 units of `kind`: words (0), or characters of no script of their
// own, which Qt reads with the script of a letter before or after them: digits and spaces
// (1), emoji (2), flags (3).
QString runOf(int kind, int units)
{
    static const QString pieces[] = {QStringLiteral("word "), QStringLiteral("0123456789 "),
                                     QStringLiteral("\U0001F600"), QStringLiteral("\U0001F1EB\U0001F1F7")};
    return pieces[kind].repeated(units / pieces[kind].size());
}

// Keys typed in notes of "a", a run of 1,000,000 units and a Thai word, with the caret right
// after the run, each timed to its painting. Where the pieces of the notes meet is read
// within the pieces around the meeting, never back to where the run began. The notes are
// drawn in their own font alone: flags drawn in the colour font cost a picture each to lay
// out, a piece's worth at every key whatever the run before, which would hide the cost of
// reading the run.
void BM_TypeKeyAfterARun(benchmark::State& state)
{
    const QString run = runOf(int(state.range(1)), 1'000'000);
    inFieldGoneInto(state, u'a' + run + QStringLiteral(" \u0E20\u0E32\u0E29\u0E32"),
                    [&](Game&, Game::Field, BoundTextEditor* editor) {
                        QFont font = editor->font();
                        font.setStyleStrategy(QFont::NoFontMerging);
                        editor->setFont(font);
                        QTextCursor caret = editor->textCursor();
                        caret.setPosition(LongParagraphs::documentPosition(*editor->document(), 1 + run.size()));
                        editor->setTextCursor(caret);
                        editor->window()->repaint();
                        QCoreApplication::processEvents();
                        QElapsedTimer timer;
                        for (auto _ : state) {
                            timer.start();
                            typeLetter(editor);
                            state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
                        }
                        if (!editor->text().contains(QStringLiteral("i \u0E20")))
                            state.SkipWithError("the keys did not go after the run");
                    });
}

// The notes (1), and the run: words, digits and spaces, emoji, flags.
BENCHMARK(BM_TypeKeyAfterARun)
    ->ArgsProduct({{1}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(30);

// Letters typed at the end of notes of "word " × 200,000: in the notes gone into, then in the
// large text sheet opened on them, each timed to its painting. The keys of a run in both go
// close together, for the machine is shared: each run's mean key in each, and the sheet's
// over the notes'.
void BM_TypeKeyInSheet(benchmark::State& state)
{
    constexpr int Keys = 15;
    const QString notes = QStringLiteral("word ").repeated(200'000);
    inFieldGoneInto(state, notes, [&](Game&, Game::Field, BoundTextEditor* notesEditor) {
        // The mean key; NotRun where the keys did not go at the end.
        const auto typeKeys = [](BoundTextEditor* editor) {
            editor->moveCursor(QTextCursor::End);
            editor->window()->repaint();
            QCoreApplication::processEvents();
            const qsizetype typed = editor->text().count(u'i');
            QElapsedTimer timer;
            timer.start();
            for (int key = 0; key < Keys; ++key)
                typeLetter(editor);
            const double mean = double(timer.nsecsElapsed()) / 1e6 / Keys;
            const QString text = editor->text();
            return !editor->isCut() && text.count(u'i') == typed + Keys && text.endsWith(u'i') ? mean : NotRun;
        };
        for (auto _ : state) {
            const double inNotes = typeKeys(notesEditor);
            auto* panel = notesEditor->window()->findChild<GameDetailsPanel*>();
            panel->notesBlock()->notesExpandButton()->click();
            auto* sheet = panel->findChild<TextEditorSheet*>();
            QApplication::setActiveWindow(sheet);
            sheet->editor()->setFocus(Qt::MouseFocusReason);
            const double inSheet = typeKeys(sheet->editor());
            if (!ran(inNotes) || !ran(inSheet))
                state.SkipWithError("the keys did not go at the end");
            else if (sheet->characterCountText() != QStringLiteral("%1 characters").arg(notes.size() + 2 * Keys))
                state.SkipWithError("the sheet's count did not follow the keys");
            sheet->close();
            state.SetIterationTime(inSheet / 1000);
            state.counters["notes_ms"] = inNotes;
            state.counters["sheet_ms"] = inSheet;
            state.counters["ratio"] = inSheet / inNotes;
        }
    });
}

// The notes (1). The median of seven runs.
BENCHMARK(BM_TypeKeyInSheet)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The slowest step of a benchmark.
double slowest(const TimingReporter& r, const std::string& name)
{
    return r.counter(name, "slowest_ms");
}

// Every figure at most `limit`.
bool allWithin(const std::vector<double>& figures, double limit)
{
    return std::all_of(figures.begin(), figures.end(), [limit](double figure) { return figure <= limit; });
}

void printSummary(const TimingReporter& r)
{
    std::vector<double> openings;
    bool met = true;
    for (const char* kind : {"0", "1"}) {
        const auto name = [&](const char* length) { return std::string("BM_OpenInspector/") + length + "/" + kind; };
        const double shortest = r.time(name("1000"));
        const double longest = r.time(name("1000000"));
        const std::vector<double> slowestOpenings = {slowest(r, name("1000")), slowest(r, name("100000")),
                                                     slowest(r, name("1000000"))};
        met = met && longest <= 2 * shortest && allWithin(slowestOpenings, 250);
        openings.insert(openings.end(), {shortest, longest});
        openings.insert(openings.end(), slowestOpenings.begin(), slowestOpenings.end());
        std::printf("\nopening the inspector on a title of %s: %.1f ms for 1,000 characters, %.1f ms for 100,000, "
                    "%.1f ms for 1,000,000; the slowest opening %.1f ms, %.1f ms and %.1f ms",
                    kind[0] == '1' ? "one unbroken run" : "words", shortest, r.time(name("100000")), longest,
                    slowestOpenings[0], slowestOpenings[1], slowestOpenings[2]);
    }
    std::printf("\n(target: the longest at most twice the shortest, and no opening more than 250 ms): %s\n",
                verdict(openings, met));
    std::vector<double> typings;
    bool linear = true;
    for (const char* kind : {"0", "1"}) {
        const auto time = [&](const char* length) {
            return r.time(std::string("BM_EnterTitle/") + length + "/" + kind);
        };
        linear = linear && time("1000000") <= 30 * time("100000");
        typings.insert(typings.end(), {time("100000"), time("1000000")});
        std::printf("typing into a title of %s: %.1f ms for 1,000 characters, %.1f ms for 100,000, %.1f ms for 1,000,000\n",
                    kind[0] == '1' ? "one unbroken run" : "words", time("1000"), time("100000"), time("1000000"));
    }
    std::printf("(target: ten times the title at most thirty times the cost): %s\n", verdict(typings, linear));

    std::vector<double> selections;
    bool flat = true;
    for (const char* kind : {"0", "1"}) {
        const auto time = [&](const char* length) {
            return r.time(std::string("BM_SelectGameWithLongNotes/") + length + "/" + kind);
        };
        flat = flat && time("5000000") <= 2 * time("200000");
        selections.insert(selections.end(), {time("200000"), time("5000000")});
        std::printf("selecting a game whose notes are %s: %.1f ms for 200,000 characters, %.1f ms for 1,000,000, "
                    "%.1f ms for 5,000,000\n",
                    kind[0] == '1' ? "one word" : "words", time("200000"), time("1000000"), time("5000000"));
    }
    std::printf("(target: the longest at most twice the shortest): %s\n", verdict(selections, flat));
    // Each of the keys, writes, undos, redos and moves by a word below is held to its
    // target: the slowest of them.
    std::vector<double> keys;
    bool quick = true;
    for (const char* step : {"BM_TypeKey", "BM_WriteAtPause"}) {
        for (const char* field : {"0", "1"}) {
            const std::string name = std::string(step) + "/" + field + "/";
            const double shorter = slowest(r, name + "100000"), longer = slowest(r, name + "1000000");
            quick = quick && shorter <= 100 && longer <= 250;
            keys.insert(keys.end(), {shorter, longer});
            std::printf("the slowest %s into %s: %.1f ms at 100,000 characters, %.1f ms at 1,000,000\n",
                        step[3] == 'T' ? "key typed" : "write at the pause", field[0] == '0' ? "a title" : "notes",
                        shorter, longer);
        }
    }
    std::printf("(target: none more than 100 ms at 100,000 characters nor 250 ms at 1,000,000): %s\n",
                verdict(keys, quick));
    std::vector<double> undos;
    for (const char* field : {"0", "1"}) {
        const std::string name = std::string("BM_UndoRedoTyping/") + field + "/";
        undos.push_back(slowest(r, name + "1000000"));
        std::printf("the slowest undo or redo of typing into %s: %.1f ms at 100,000 characters, %.1f ms at 1,000,000\n",
                    field[0] == '0' ? "a title" : "notes", slowest(r, name + "100000"), undos.back());
    }
    std::printf("(target: none more than 250 ms at 1,000,000 characters): %s\n", verdict(undos, allWithin(undos, 250)));
    std::vector<double> moves;
    bool moved = true;
    for (const char* kind : {"0", "1"}) {
        const auto name = [&](const char* length) { return std::string("BM_MoveByWord/1/") + length + "/" + kind; };
        const double shorter = slowest(r, name("100000")), longer = slowest(r, name("1000000"));
        moved = moved && shorter <= 100 && longer <= 250;
        moves.insert(moves.end(), {shorter, longer});
        std::printf("the slowest Ctrl+Right in notes of %s: %.1f ms at 100,000 characters, %.1f ms at 1,000,000\n",
                    kind[0] == '1' ? "one word" : "words", shorter, longer);
    }
    std::printf("(target: none more than 100 ms at 100,000 characters nor 250 ms at 1,000,000): %s\n",
                verdict(moves, moved));
    const double afterWords = r.time("BM_TypeKeyAfterARun/1/0");
    std::vector<double> afterRuns{afterWords};
    bool bounded = true;
    std::printf("a key in notes after a run of 1,000,000 units: %.1f ms after words", afterWords);
    for (const auto& [kind, name] : {std::pair{"1", "digits and spaces"}, {"2", "emoji"}, {"3", "flags"}}) {
        const double after = r.time(std::string("BM_TypeKeyAfterARun/1/") + kind);
        bounded = bounded && after <= 1.5 * afterWords;
        afterRuns.push_back(after);
        std::printf(", %.1f ms after %s", after, name);
    }
    std::printf("\n(target: after each run at most 1.5 times the key after words): %s\n", verdict(afterRuns, bounded));
    const auto typed = [&](const char* figure) { return r.counter("BM_TypeKeyInSheet/1", figure); };
    const double ratio = typed("ratio");
    std::printf("a letter typed at the end of notes of 1,000,000 characters (medians): %.1f ms in the notes, %.1f ms "
                "in the large text sheet, %.2f times\n(target: in the sheet at most 1.5 times in the notes): %s\n",
                typed("notes_ms"), typed("sheet_ms"), ratio, verdict({ratio}, ratio <= 1.5));
}

} // namespace

int main(int argc, char** argv)
{
    return runWidgetBenchmarks(argc, argv, setUp, printSummary, [] { fixture() = Fixture(); });
}
