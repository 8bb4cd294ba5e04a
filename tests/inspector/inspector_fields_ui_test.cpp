#include "inspector/badge_line_edit.h"
#include "inspector/column_badge.h"
#include "inspector/cover_box.h"
#include "inspector/game_details_panel.h"
#include "inspector/inspector_cover_header.h"
#include "inspector/inspector_fields_section.h"
#include "inspector/inspector_notes_block.h"
#include "inspector/inspector_text_field.h"
#include "inspector/release_date_editing.h"
#include "inspector/release_date_editor.h"
#include "inspector/release_date_popover.h"
#include "inspector/value_badge_field.h"
#include "inspector_test_support.h"
#include "model/board_column.h"
#include "sheets/text_editor_sheet.h"
#include "support/committed_fields.h"
#include "support/default_locale.h"
#include "support/drawn_texts.h"
#include "support/hang_guard.h"
#include "support/saved_grab.h"
#include "support/whole_character_cases.h"
#include "support/window_keys.h"
#include "widgets/bound_text_editor.h"
#include "widgets/cached_async_image.h"
#include "widgets/long_paragraphs.h"
#include "widgets/pending_edit.h"
#include "widgets/symbol_button.h"
#include "widgets/wrapped_lines.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

class InspectorFieldsTest : public InspectorTest
{
protected:
    ~InspectorFieldsTest() override { delete host; }

    GameDetailsPanel* open(Game* shown, double presetWidth = 360)
    {
        delete host;
        QSettings().setValue(SavedInspectorPresetWidthKey, presetWidth);
        host = new QWidget;
        host->resize(int(presetWidth) + 40, 1400);
        auto* panel = new GameDetailsPanel(shown, *window, {.media = media(), .services = fake.services()}, host);
        host->show();
        host->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(host, HangGuardMs));
        settle();
        header = panel->findChild<InspectorCoverHeader*>();
        fields = panel->findChild<InspectorFieldsSection*>();
        return panel;
    }

    // A picture in the media folder, stored on the game as a custom cover would be.
    QString writeMediaCover(const QString& name, QSize size)
    {
        QDir().mkpath(mediaFolder());
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        EXPECT_TRUE(picture.save(mediaFolder() + u'/' + name));
        return MediaStore::referenceFor(mediaFolder() + u'/' + name);
    }

    // Types into a field, then commits it with Return.
    static void typeAndReturn(QWidget* field, const QString& text)
    {
        retype(*field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    QWidget* host = nullptr;
    InspectorCoverHeader* header = nullptr;
    InspectorFieldsSection* fields = nullptr;
};

} // namespace

TEST_F(InspectorFieldsTest, RowsTakeTheRowWidthAtEveryPresetAndTheFloorBelowThem)
{
    const struct
    {
        double preset;
        int row;
    } widths[] = {{360, 328}, {520, 488}, {760, 728}, {200, 240}};
    for (const auto& w : widths) {
        open(other, w.preset);
        CoverBox* cover = header->coverBox();
        EXPECT_EQ(cover->width(), w.row) << w.preset;
        EXPECT_EQ(cover->height(), std::lround(0.5625 * w.row)) << "an empty cover is a 16:9 box";
        EXPECT_EQ(header->titleField()->width(), w.row);
        EXPECT_EQ(fields->width(), w.row);
        EXPECT_EQ(fields->textField(Game::Field::Platforms)->parentWidget()->width(), w.row - 76);
        EXPECT_EQ(fields->textField(Game::Field::Franchise)->parentWidget()->width(), w.row);
        // The two credits of a row share it equally.
        EXPECT_EQ(fields->textField(Game::Field::Developer)->width(), fields->textField(Game::Field::Publisher)->width());
        for (ValueBadgeKind kind : {ValueBadgeKind::PurchasePrice, ValueBadgeKind::Metascore, ValueBadgeKind::MyRating,
                                    ValueBadgeKind::TimeToBeat})
            EXPECT_EQ(fields->valueBadge(kind)->width(), 45 + 12);
        EXPECT_EQ(fields->releaseDateEditor()->typedField()->width(), 70 + 12);
    }
}

TEST_F(InspectorFieldsTest, TheCoverShowsThroughTheCacheAndOpensTheViewerWithItsMarker)
{
    game->setCoverURL(writeMediaCover(QStringLiteral("tall.png"), {300, 400}) + QStringLiteral("#custom"));
    endTurn();
    GameDetailsPanel* panel = open(game);
    CoverBox* cover = header->coverBox();
    EXPECT_EQ(cover->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(cover->displayString().contains(QLatin1String("#custom")));
    QTRY_COMPARE_WITH_TIMEOUT(cover->image()->phase(), CachedAsyncImage::Phase::Success, HangGuardMs);
    EXPECT_EQ(cover->height(), std::lround(328 * 4.0 / 3)) << "the picture's own proportions";

    QTest::mouseClick(cover, Qt::LeftButton);
    const GameDetailsPanelState& state = panel->state();
    EXPECT_EQ(state.activeGalleryImages(), QStringList{media().resolveCustomMediaURL(game->coverURL())});
    EXPECT_TRUE(state.activeGalleryImages().constFirst().endsWith(QLatin1String("#custom")));
    EXPECT_EQ(state.selectedGalleryIndex(), 0);
    EXPECT_FALSE(state.isGalleryVertical());

    // A cover whose file is gone: the placeholder in the 16:9 box, and still the viewer.
    game->setCoverURL(QStringLiteral("file:///elsewhere/missing.png"));
    QTRY_COMPARE_WITH_TIMEOUT(cover->image()->phase(), CachedAsyncImage::Phase::Failure, HangGuardMs);
    EXPECT_EQ(cover->height(), std::lround(0.5625 * 328));

    // No cover: nothing to open.
    panel->state().setSelectedGalleryIndex(std::nullopt);
    game->setCoverURL(QString());
    QTest::mouseClick(cover, Qt::LeftButton);
    EXPECT_EQ(state.selectedGalleryIndex(), std::nullopt);
}

// What is typed reaches the game as it is typed, untrimmed.
TEST_F(InspectorFieldsTest, TheTitleWritesWhatIsTypedUnnamedAndTheBadgeFollowsTheColumn)
{
    GameDetailsPanel* panel = open(game);
    InspectorTextField* title = header->titleField();
    title->setFocus();
    QTest::keyClick(title, Qt::Key_End);
    QTest::keyClick(title, Qt::Key_Backspace);
    commitPendingEdits(*panel);
    EXPECT_EQ(game->title(), QStringLiteral("Outer Wild"));
    QTest::keyClicks(title, QStringLiteral("s "));
    QTest::keyClick(title, Qt::Key_Return);
    commitPendingEdits(*panel);
    EXPECT_EQ(game->title(), QStringLiteral("Outer Wilds ")) << "untrimmed, and Return adds no line";
    endTurn();
    EXPECT_EQ(lastUndoName(), QString());

    ColumnBadge* badge = header->columnBadge();
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->text(), QStringLiteral("Backlog"));
    column->setName(QStringLiteral("Up Next"));
    column->setColorHex(QStringLiteral("#30D158"));
    EXPECT_EQ(badge->text(), QStringLiteral("Up Next"));
    EXPECT_EQ(badge->colour(), QColor(0x30, 0xD1, 0x58));
    game->setColumn(nullptr);
    EXPECT_FALSE(badge->isVisible());
}

// A title and notes of a word of a script after which Qt's own fields step into an emoji
// (Thai, Khmer, Myanmar, Tibetan, the Indic scripts; and others, which they read right), a
// space and an emoji, a flag or a skin-toned emoji: each key sequence, then Return in the
// title or a click into another field from the notes, stores the text that the characters'
// ends give, whole.
TEST_F(InspectorFieldsTest, KeysAfterAWordOfEachScriptStoreTheEmojiWhole)
{
    using namespace WholeCharacterCases;
    GameDetailsPanel* panel = open(game);
    BoundTextEditor* title = header->titleField();
    BoundTextEditor* notes = panel->notesBlock()->notesEditor();
    QWidget* developer = fields->textField(Game::Field::Developer)->viewport();
    const struct
    {
        const char* name;
        Game::Field field;
        BoundTextEditor* editor;
        std::function<void()> leave;
    } editors[] = {
        {"title", Game::Field::Title, title, [&] { QTest::keyClick(title, Qt::Key_Return); }},
        {"notes", Game::Field::PersonalNotes, notes, [&] { QTest::mouseClick(developer, Qt::LeftButton); }},
    };
    for (const auto& editor : editors) {
        const auto placeCaret = [&editor](qsizetype at) {
            QTextCursor caret(editor.editor->document());
            caret.setPosition(LongParagraphs::documentPosition(*editor.editor->document(), at));
            editor.editor->setTextCursor(caret);
        };
        for (const ScriptWord& word : Words) {
            for (const QString& emoji : Emoji) {
                for (const Sequence& sequence : Sequences) {
                    game->setValue(editor.field, word.word + u' ' + emoji);
                    endTurn();
                    QTest::mouseClick(editor.editor->viewport(), Qt::LeftButton);
                    sequence.keys(editor.editor, placeCaret, word.word.size() + 1, waysThrough(word));
                    editor.leave();
                    endTurn();
                    EXPECT_EQ(game->value(editor.field).toString().toStdString(),
                              sequence.expected(word.word, emoji).toStdString())
                        << editor.name << ", " << word.name << " and " << emoji.toStdString() << ", " << sequence.name;
                }
            }
        }
    }
}

// A column named with a million characters: the badge stays within the inspector, its
// name cut short, and is measured only as far as it could show.
TEST_F(InspectorFieldsTest, TheColumnBadgeOfAMillionCharacterNameStaysInsideTheInspector)
{
    column->setName(QString(1'000'000, u'W'));
    const qint64 before = measuredCharacters();
    GameDetailsPanel* panel = open(game);
    ColumnBadge* badge = header->columnBadge();
    ASSERT_TRUE(badge->isVisible());
    EXPECT_LE(badge->sizeHint().width(), badge->screen()->availableGeometry().width() + 100);
    EXPECT_LE(badge->mapTo(panel, QPoint(badge->width(), 0)).x(), panel->width());
    EXPECT_GT(badge->width(), badge->minimumSizeHint().width());
    DrawnTexts texts(badge->size());
    badge->render(&texts);
    EXPECT_LT(texts.characters(), 1000);
    EXPECT_LT(measuredCharacters() - before, 50'000);
}

// A title of a million characters, in words or in one unbroken run, shows its first
// lines cut short, and costs what they hold; clicked into, it is all there to edit, and
// an edit, written as the field is left, keeps all of it.
TEST_F(InspectorFieldsTest, AMillionCharacterTitleShowsItsFirstLinesUntilClickedInto)
{
    for (const QString& title : {QString(QStringLiteral("Wanderers of Brindlemoor ")).repeated(40'000),
                                 QString(1'000'000, u'W')}) {
        game->setTitle(title);
        endTurn();
        const qint64 before = measuredCharacters();
        open(game);
        InspectorTextField* field = header->titleField();
        EXPECT_TRUE(field->isCut());
        EXPECT_LE(field->document()->blockCount(), InspectorTextField::UnfocusedLines);
        EXPECT_TRUE(field->text().endsWith(u'\u2026'));
        EXPECT_LT(measuredCharacters() - before, 50'000);
        EXPECT_LT(field->height(), 400);
    }
    game->setTitle(QString(QStringLiteral("Wanderers of Brindlemoor ")).repeated(400));
    endTurn();
    open(game);
    InspectorTextField* field = header->titleField();
    ASSERT_TRUE(field->isCut());
    QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(field->isCut());
    EXPECT_EQ(field->text(), game->title());
    QTextCursor end = field->textCursor();
    end.movePosition(QTextCursor::End);
    field->setTextCursor(end);
    QTest::keyClicks(field, QStringLiteral("II"));
    fields->valueBadge(ValueBadgeKind::Metascore)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(game->title().size(), 25 * 400 + 2);
    EXPECT_TRUE(game->title().endsWith(QLatin1String("Brindlemoor II")));
    EXPECT_TRUE(field->isCut());
}

// The panel in German on a title of a million characters, a long developer and every
// number set: the two texts show cut short and cost what shows, drawing included; each
// number shows whole in its German form, inside the panel; and "28.05.2019", which the
// release date does not read, leaves the date as it was. With BRINDLEMOOR_GRAB_DIR set,
// pictures of the panel to look at by eye, before and after the date is typed.
TEST_F(InspectorFieldsTest, AMillionCharacterTitleInGermanShowsEveryNumberWhole)
{
    const DefaultLocale german{QLocale(QStringLiteral("de_DE"))};
    game->setTitle(QString(QStringLiteral("Ōkami and the Wanderers of Brindlemoor ")).repeated(26'000));
    game->setDeveloper(QString(QStringLiteral("Studio ")).repeated(10'000));
    game->setPurchasePrice(1299.5);
    game->setMetascore(88);
    game->setMyRating(60);
    game->setTimeToBeat(12.5);
    game->setReleaseDate(QDate(2019, 5, 28).startOfDay());
    endTurn();
    const qint64 before = measuredCharacters();
    GameDetailsPanel* panel = open(game);
    panel->resize(panel->width(), host->height());
    const QString scale = QString::number(panel->devicePixelRatioF());
    saveGrab(panel->grab().toImage(), QStringLiteral("inspector-long-title-x") + scale);
    EXPECT_TRUE(header->titleField()->isCut());
    EXPECT_TRUE(fields->textField(Game::Field::Developer)->isCut());
    EXPECT_LT(measuredCharacters() - before, 50'000);
    const std::pair<ValueBadgeKind, const char*> numbers[] = {
        {ValueBadgeKind::PurchasePrice, "1.299,5\u00a0$"},
        {ValueBadgeKind::Metascore, "88"},
        {ValueBadgeKind::MyRating, "60"},
        {ValueBadgeKind::TimeToBeat, "12,5"},
    };
    for (const auto& [kind, text] : numbers) {
        ValueBadgeField* badge = fields->valueBadge(kind);
        EXPECT_EQ(badge->text(), QString::fromUtf8(text));
        EXPECT_GT(badge->width() - 2 * BadgeLineEdit::HorizontalPadding,
                  badge->fontMetrics().horizontalAdvance(badge->text()))
            << text;
        EXPECT_LE(badge->mapTo(panel, QPoint(badge->width(), 0)).x(), panel->width()) << text;
    }

    BadgeLineEdit* date = fields->releaseDateEditor()->typedField();
    EXPECT_EQ(date->text(), QStringLiteral("5/28/2019"));
    const int steps = context->undoStack()->index();
    typeAndReturn(date, QStringLiteral("28.05.2019"));
    endTurn();
    saveGrab(panel->grab().toImage(), QStringLiteral("inspector-unreadable-date-x") + scale);
    EXPECT_EQ(game->releaseDate(), QDate(2019, 5, 28).startOfDay());
    EXPECT_EQ(date->text(), QStringLiteral("5/28/2019"));
    EXPECT_EQ(context->undoStack()->index(), steps);
}

// Each text editor of the inspector, clicked into at the start of a visit of the game,
// keeps every key typed into the window, blank lines and spaces included: typed faster
// than the loop turns, and with the turns (their undo steps closed, their changes
// saved) in between; the game takes each key as it comes.
TEST_F(InspectorFieldsTest, EveryTextEditorKeepsEachKeyTypedIntoTheWindow)
{
    const QString keys = QStringLiteral("AAA\n\nBBB  ");
    const QString row = QStringLiteral("AAABBB  "); // a row adds no line
    struct Editor
    {
        const char* name;
        Game::Field field;
        QString expected;
        // Opens the editor (clicked into, or in its sheet) and gives its window.
        std::function<QWidget*(GameDetailsPanel*)> open;
    };
    const auto clickInto = [](QWidget* editor) {
        QTest::mouseClick(editor, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), editor->parentWidget());
        return editor->window();
    };
    const auto sheet = [](GameDetailsPanel* panel, QAbstractButton* expand) -> QWidget* {
        QTest::mouseClick(expand, Qt::LeftButton);
        auto* sheet = panel->findChild<TextEditorSheet*>();
        sheet->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet, HangGuardMs));
        return sheet;
    };
    const Editor editors[] = {
        {"notes", Game::Field::PersonalNotes, keys,
         [&](GameDetailsPanel* panel) { return clickInto(panel->notesBlock()->notesEditor()->viewport()); }},
        {"about", Game::Field::AboutGame, keys,
         [&](GameDetailsPanel* panel) { return clickInto(panel->notesBlock()->aboutEditor()->viewport()); }},
        {"notes sheet", Game::Field::PersonalNotes, keys,
         [&](GameDetailsPanel* panel) { return sheet(panel, panel->notesBlock()->notesExpandButton()); }},
        {"about sheet", Game::Field::AboutGame, keys,
         [&](GameDetailsPanel* panel) { return sheet(panel, panel->notesBlock()->aboutExpandButton()); }},
        {"title", Game::Field::Title, row, [&](GameDetailsPanel*) { return clickInto(header->titleField()->viewport()); }},
        {"developer", Game::Field::Developer, row,
         [&](GameDetailsPanel*) { return clickInto(fields->textField(Game::Field::Developer)->viewport()); }},
    };
    for (const bool slow : {false, true}) {
        for (const Editor& editor : editors) {
            game->setValue(editor.field, QString());
            endTurn();
            QWidget* typedInto = editor.open(open(game));
            typeIntoWindow(typedInto->windowHandle(), keys, slow ? std::function<void()>(settle) : nullptr);
            EXPECT_EQ(game->value(editor.field).toString(), editor.expected)
                << editor.name << ": a text of ordinary length is written at every key, for the board to follow";
            commitPendingEdits(*typedInto);
            endTurn();
            EXPECT_EQ(game->value(editor.field).toString(), editor.expected)
                << editor.name << (slow ? ", typed slowly" : ", typed fast");
        }
    }
}

TEST_F(InspectorFieldsTest, EachRowNamesItsStepAndTheOwnRatingNone)
{
    open(game);
    const auto named = [&] {
        endTurn();
        return lastUndoName();
    };
    const std::pair<Game::Field, const char*> textRows[] = {
        {Game::Field::Platforms, "Edit Platforms"}, {Game::Field::Genres, "Edit Genres"},
        {Game::Field::Developer, "Edit Developer"}, {Game::Field::Publisher, "Edit Publisher"},
        {Game::Field::AgeRating, "Edit Age Rating"}, {Game::Field::GameModes, "Edit Game Modes"},
        {Game::Field::Franchise, "Edit Franchise"},
    };
    for (const auto& [field, name] : textRows) {
        InspectorTextField* editor = fields->textField(field);
        QTest::keyClicks(editor, QStringLiteral("ab"));
        editor->commitPendingEdit();
        EXPECT_EQ(game->value(field).toString(), QStringLiteral("ab"));
        EXPECT_EQ(named(), QString::fromUtf8(name));
        // Emptied: the empty text, and the placeholder shows.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Backspace);
        editor->commitPendingEdit();
        EXPECT_EQ(game->value(field).toString(), QString());
        EXPECT_EQ(named(), QString::fromUtf8(name));
    }
    EXPECT_EQ(fields->textField(Game::Field::Platforms)->placeholder(), QStringLiteral("e.g. Switch, PC"));
    EXPECT_EQ(fields->textField(Game::Field::Publisher)->placeholder(), QStringLiteral("\u2014"));

    const DefaultLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::tuple<ValueBadgeKind, const char*, const char*> badges[] = {
        {ValueBadgeKind::PurchasePrice, "49.99", "Edit Purchase Price"},
        {ValueBadgeKind::Metascore, "74", "Edit Metascore"},
        {ValueBadgeKind::TimeToBeat, "12.5", "Edit Time to Beat"},
        {ValueBadgeKind::MyRating, "85", ""},
    };
    for (const auto& [kind, text, name] : badges) {
        typeAndReturn(fields->valueBadge(kind), QString::fromUtf8(text));
        EXPECT_EQ(named(), QString::fromUtf8(name)) << text;
    }

    // A refresh that fills the critic score while the panel shows it.
    game->setMetascore(std::nullopt);
    endTurn();
    context->setActionName(QStringLiteral("Refresh Game Metadata"));
    game->setMetascore(88);
    EXPECT_EQ(named(), QStringLiteral("Edit Metascore"));
    EXPECT_EQ(fields->valueBadge(ValueBadgeKind::Metascore)->text(), QStringLiteral("88"));
}

// Tab walks the text fields as they read: down the rows, and left before right in each
// pair.
TEST_F(InspectorFieldsTest, TabGoesThroughTheTextFieldsInReadingOrder)
{
    open(game);
    const Game::Field order[] = {Game::Field::Platforms, Game::Field::Genres,    Game::Field::Developer,
                                 Game::Field::Publisher, Game::Field::AgeRating, Game::Field::GameModes,
                                 Game::Field::Franchise};
    fields->textField(order[0])->setFocus();
    std::vector<Game::Field> reached;
    for (int step = 0; step < 40 && reached.size() < std::size(order); ++step) {
        if (auto* field = qobject_cast<InspectorTextField*>(QApplication::focusWidget());
            field && (reached.empty() || reached.back() != field->field()))
            reached.push_back(field->field());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(reached, std::vector<Game::Field>(std::begin(order), std::end(order)));
}

TEST_F(InspectorFieldsTest, ANumericFieldKeepsItsTextUntilCommittedThenShowsTheStoredValue)
{
    const DefaultLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    game->setPlatforms(QStringLiteral("PC"));
    game->setReleaseDate(QDate(2021, 6, 1).startOfDay());
    game->setMyRating(60);
    endTurn();
    open(game);
    ValueBadgeField* price = fields->valueBadge(ValueBadgeKind::PurchasePrice);
    EXPECT_EQ(price->text(), QString());
    EXPECT_EQ(price->placeholderText(), QStringLiteral("$70"));
    EXPECT_EQ(price->fill(), (ValueBadgeFill{ValueBadgeFill::Colour::Gray, 0.5}));

    price->setFocus();
    QTest::keyClicks(price, QStringLiteral("1049.5"));
    EXPECT_EQ(game->purchasePrice(), std::nullopt) << "typing changes nothing yet";
    QTest::keyClick(price, Qt::Key_Return);
    EXPECT_EQ(game->purchasePrice(), 1049.5);
    EXPECT_EQ(price->text(), QStringLiteral("$1,049.5"));
    EXPECT_EQ(price->fill(), (ValueBadgeFill{ValueBadgeFill::Colour::Green, 0.8}));
    EXPECT_EQ(price->placeholderText(), QStringLiteral("0"));

    typeAndReturn(price, QString());
    EXPECT_EQ(game->purchasePrice(), std::nullopt);
    EXPECT_EQ(price->placeholderText(), QStringLiteral("$70"));

    // Leaving the field commits too; unreadable text keeps the own rating.
    ValueBadgeField* rating = fields->valueBadge(ValueBadgeKind::MyRating);
    rating->setFocus();
    QTest::keyClicks(rating, QStringLiteral("x"));
    price->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(game->myRating(), 60);
    EXPECT_EQ(rating->text(), QStringLiteral("60"));
    EXPECT_EQ(rating->fill(), (ValueBadgeFill{ValueBadgeFill::Colour::Yellow, 1}));
}

// A value longer than the badge's usual width widens it: scrolled to its end, "1.299,5 $"
// would read "299,5 $".
TEST_F(InspectorFieldsTest, ANumericBadgeShowsItsWholeValue)
{
    for (const QLocale& form : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        const DefaultLocale locale(form);
        game->setPurchasePrice(1299.5);
        game->setTimeToBeat(12345.5);
        endTurn();
        open(game);
        for (const ValueBadgeKind kind : {ValueBadgeKind::PurchasePrice, ValueBadgeKind::TimeToBeat}) {
            ValueBadgeField* badge = fields->valueBadge(kind);
            badge->setCursorPosition(badge->text().size());
            const int room = badge->width() - 2 * BadgeLineEdit::HorizontalPadding;
            EXPECT_GT(room, badge->fontMetrics().horizontalAdvance(badge->text()))
                << badge->text().toStdString() << " in " << form.name().toStdString();
            badge->setText(QStringLiteral("1"));
            EXPECT_EQ(badge->width(), ValueBadgeField::TextWidth + 2 * BadgeLineEdit::HorizontalPadding)
                << "a short value keeps the usual width";
        }
    }
}

TEST_F(InspectorFieldsTest, TheTypedDateCommitsOnReturnAndOnLeavingIt)
{
    open(game);
    BadgeLineEdit* typed = fields->releaseDateEditor()->typedField();
    EXPECT_EQ(typed->placeholderText(), QStringLiteral("N/A"));

    typeAndReturn(typed, QStringLiteral(" 3/5/2021 "));
    EXPECT_EQ(game->releaseDate(), QDate(2021, 3, 5).startOfDay());
    EXPECT_EQ(typed->text(), QStringLiteral("3/5/2021"));
    endTurn();
    EXPECT_EQ(lastUndoName(), QStringLiteral("Edit Release Date"));

    typed->setFocus();
    QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(typed, QStringLiteral("2019"));
    EXPECT_EQ(game->releaseDate(), QDate(2021, 3, 5).startOfDay());
    fields->valueBadge(ValueBadgeKind::Metascore)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(game->releaseDate(), QDate(2019, 1, 1).startOfDay());
    EXPECT_EQ(typed->text(), QStringLiteral("1/1/2019"));
}

// What is typed into a field that commits on Return or on leaving it, and left there
// with the keyboard still in the field, belongs to the game it was typed for: it is
// stored when the panel shows another game, and when the panel closes.
TEST_F(InspectorFieldsTest, WhatIsTypedIsStoredWhenThePanelShowsAnotherGameOrCloses)
{
    const DefaultLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::pair<const char*, const char*> typed[] = {
        {"42", "$42"}, {"43", "43"},         {"44", "44"},       {"4.5", "4.5"}, {"3/5/2021", "3/5/2021"},
        {"Echoes", "Echoes"}, {"Mobius", "Mobius"}, {"A fox", "A fox"}, {"Bell", "Bell"},
    };
    static_assert(std::size(typed) == std::size(CommittedFields));
    for (const bool closes : {false, true}) {
        for (size_t i = 0; i < std::size(typed); ++i) {
            for (Game* shown : {game, other}) {
                shown->setPurchasePrice(std::nullopt);
                shown->setMetascore(std::nullopt);
                shown->setMyRating(0);
                shown->setTimeToBeat(std::nullopt);
                shown->setReleaseDate(std::nullopt);
                for (const CommittedField& text : CommittedFields) {
                    if (text.text)
                        shown->setValue(*text.text, shown == other ? QStringLiteral("Kept") : QString());
                }
            }
            endTurn();
            GameDetailsPanel* panel = open(game);
            const CommittedField& field = CommittedFields[i];
            SCOPED_TRACE(std::string(field.name) + (closes ? ", panel closes" : ", another game"));
            const QString otherShown = field.shown(*other);
            retype(*field.field(*panel), QString::fromLatin1(typed[i].first));
            if (closes)
                panel->hide();
            else
                panel->setGame(other);
            EXPECT_EQ(field.shown(*game), QString::fromLatin1(typed[i].second));
            EXPECT_EQ(field.shown(*other), otherShown);
            if (!closes) {
                EXPECT_EQ(field.typed(*panel), otherShown) << "the field shows the other game";
            }
        }
    }
}

// Text a field can't read is taken for a slip: the stored value stays, shows again, and
// nothing is recorded. An emptied field removes the value, where it may be absent. In
// the C locale and a German one, where each reads the other's decimal point as none.
TEST_F(InspectorFieldsTest, UnreadableTextKeepsTheStoredValueAndAnEmptiedFieldClearsIt)
{
    const struct
    {
        const char* locale;
        const char* otherDecimals; // the hours as the other locale writes them
    } locales[] = {{"C", "12,5"}, {"de_DE", "12.5"}};
    for (const auto& l : locales) {
        const DefaultLocale locale{QLocale(QString::fromLatin1(l.locale))};
        game->setPurchasePrice(1299.5);
        game->setMetascore(77);
        game->setMyRating(60);
        game->setTimeToBeat(12.5);
        game->setReleaseDate(QDate(2019, 5, 28).startOfDay());
        endTurn();
        GameDetailsPanel* panel = open(game);
        const QStringList unreadable[] = {
            {QStringLiteral("thirty"), QStringLiteral("$")},
            {QStringLiteral("great")},
            {QStringLiteral("x")},
            {QStringLiteral("soon"), QString::fromLatin1(l.otherDecimals)},
            {QStringLiteral("28.05.2019"), QStringLiteral("someday")},
        };
        // The numbers and the release date, first in CommittedFields.
        for (size_t i = 0; i < std::size(unreadable); ++i) {
            const CommittedField& field = CommittedFields[i];
            auto* typedInto = static_cast<BadgeLineEdit*>(field.field(*panel));
            const QString stored = field.shown(*game);
            for (const QString& text : unreadable[i]) {
                SCOPED_TRACE(std::string(l.locale) + ", " + field.name + ": " + text.toStdString());
                const int steps = context->undoStack()->index();
                typeAndReturn(typedInto, text);
                endTurn();
                EXPECT_EQ(field.shown(*game), stored);
                EXPECT_EQ(typedInto->text(), stored);
                EXPECT_EQ(context->undoStack()->index(), steps);
            }
            typeAndReturn(typedInto, QString());
            endTurn();
            // The own rating is never absent: emptied, it keeps its value.
            EXPECT_EQ(field.shown(*game), field.name == std::string("own rating") ? stored : QString())
                << l.locale << ", " << field.name << " emptied";
        }
    }
    // A price that German reads as no amount.
    const DefaultLocale german{QLocale(QStringLiteral("de_DE"))};
    game->setPurchasePrice(1299.5);
    open(game);
    typeAndReturn(fields->valueBadge(ValueBadgeKind::PurchasePrice), QStringLiteral("30.00"));
    EXPECT_EQ(game->purchasePrice(), 1299.5);
}

TEST_F(InspectorFieldsTest, TheCalendarPopoverPicksClearsAndToggles)
{
    open(game);
    ReleaseDateEditor* editor = fields->releaseDateEditor();
    QTest::mouseClick(editor->calendarButton(), Qt::LeftButton);
    ReleaseDatePopover* popover = editor->popover();
    ASSERT_NE(popover, nullptr);
    ASSERT_TRUE(popover->isVisible());
    // As wide as the calendar needs in the font in use, and no narrower than its own width.
    EXPECT_EQ(popover->width(), std::max(ReleaseDatePopover::Width, popover->sizeHint().width()));
    const QSize calendarNeeds = popover->calendar()->minimumSizeHint();
    EXPECT_GE(popover->calendar()->width(), calendarNeeds.width());
    EXPECT_GE(popover->calendar()->height(), calendarNeeds.height());
    EXPECT_FALSE(popover->clearButton()->isVisible()) << "nothing to clear";
    EXPECT_EQ(popover->calendar()->selectedDate(), QDate::currentDate());

    const QTime timeShown = editor->editing().pickerDate().time();
    popover->calendar()->setSelectedDate(QDate(2017, 3, 3));
    ASSERT_TRUE(game->releaseDate().has_value());
    EXPECT_EQ(game->releaseDate()->date(), QDate(2017, 3, 3));
    EXPECT_GE(game->releaseDate()->time(), timeShown) << "the day at the time the calendar showed";
    EXPECT_EQ(editor->typedField()->text(), QStringLiteral("3/3/2017"));
    EXPECT_TRUE(popover->isVisible());
    EXPECT_TRUE(popover->clearButton()->isVisible());
    endTurn();
    EXPECT_EQ(lastUndoName(), QStringLiteral("Edit Release Date"));

    QTest::mouseClick(popover->clearButton(), Qt::LeftButton);
    EXPECT_EQ(game->releaseDate(), std::nullopt);
    EXPECT_FALSE(popover->isVisible());
    EXPECT_FALSE(editor->editing().isShowingDatePicker());
    EXPECT_EQ(editor->typedField()->text(), QString());
    endTurn();
    EXPECT_EQ(lastUndoName(), QStringLiteral("Clear Release Date"));

    QTest::mouseClick(editor->calendarButton(), Qt::LeftButton);
    EXPECT_TRUE(popover->isVisible());
    QTest::mouseClick(editor->calendarButton(), Qt::LeftButton);
    EXPECT_FALSE(popover->isVisible());
}

// Going into a field and out again, or pressing Return there, stores nothing: the field
// shows a value rounded (hours to a tenth, a price to cents, a date without its time),
// and storing that would change the value and record a step. Also for a game shown while
// the keyboard stayed in the field.
TEST_F(InspectorFieldsTest, PassingThroughAFieldKeepsTheValueItDoesNotShowWhole)
{
    const DefaultLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
    for (Game* shown : {game, other}) {
        shown->setPurchasePrice(12.345);
        shown->setMetascore(77);
        shown->setMyRating(60);
        shown->setTimeToBeat(12.2667);
        shown->setReleaseDate(QDateTime(QDate(2019, 5, 28), QTime(14, 30)));
    }
    endTurn();
    const auto values = [](const Game& g) {
        return std::tuple(g.purchasePrice(), g.metascore(), g.myRating(), g.timeToBeat(), g.releaseDate());
    };
    const auto stored = values(*game);
    GameDetailsPanel* panel = open(game);
    const int steps = context->undoStack()->index();
    for (const CommittedField& field : CommittedFields) {
        // The text editors show their values whole.
        if (field.text)
            continue;
        SCOPED_TRACE(field.name);
        QWidget* typedInto = field.field(*panel);
        typedInto->setFocus(Qt::TabFocusReason);
        QTest::keyClick(typedInto, Qt::Key_Return);
        fields->textField(Game::Field::Platforms)->setFocus(Qt::TabFocusReason);
        typedInto->setFocus(Qt::MouseFocusReason);
        panel->setGame(other);
        fields->textField(Game::Field::Platforms)->setFocus(Qt::TabFocusReason);
        panel->setGame(game);
        endTurn();
        EXPECT_TRUE(values(*game) == stored);
        EXPECT_TRUE(values(*other) == stored);
        EXPECT_EQ(context->undoStack()->index(), steps);
    }
}
