#include "widgets/bound_text_editor.h"

#include "widgets/history_keys.h"
#include "widgets/line_top_room.h"
#include "widgets/long_paragraph_input.h"
#include "widgets/long_paragraphs.h"
#include "widgets/modifier_keys.h"
#include "widgets/whole_characters.h"
#include "widgets/wrapped_lines.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Capitals with a mark above: the tallest ink of a line in most Latin text.
const QString kMarkedCapitals = QStringLiteral("ÀÁÂÃÄÅĀĂÉÊËĒĚÍÎÏÓÔÕÖŌŐÚÛÜŮŰÝŸŠŽ");

// Breaking a line at a word boundary, or inside a word that fills it, costs the square of
// the longest run without a space to lay out (seconds for 100,000 characters, minutes for
// a million). No word, nor a link pasted into the notes, is that long: a text holding
// such a run wraps anywhere, which costs its length, as wrapping is chosen for the whole
// text.
QTextOption::WrapMode wrapModeFor(const QString& text)
{
    constexpr qsizetype LongestWord = 4000;
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > LongestWord)
            return QTextOption::WrapAnywhere;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

// Where a text changed: past its first `start` characters, `removed` of them gave way to
// `inserted` new ones, and the rest is as it was.
struct TextChange
{
    qsizetype start = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;
};

TextChange changeBetween(QStringView before, QStringView after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = std::mismatch(before.begin(), before.begin() + shorter, after.begin()).first - before.begin();
    // Never between the halves of a character written as two.
    if (start > 0 && before[start - 1].isHighSurrogate())
        --start;
    qsizetype end = std::mismatch(before.rbegin(), before.rbegin() + (shorter - start), after.rbegin()).first
                    - before.rbegin();
    if (end > 0 && before[before.size() - end].isLowSurrogate())
        --end;
    return {start, before.size() - start - end, after.size() - start - end};
}

// Whether a change moves a place of the text, as it moves a plain editor's cursor: a change
// before it or around it does, one after it leaves it where it stood.
bool moves(const TextChange& change, qsizetype place)
{
    return place >= change.start && (change.removed > 0 || change.inserted > 0);
}

// Where a place of a text stands once the text changed, as a plain editor's cursor moves:
// before the change it stays, from the change's start to its end it goes to the end of
// what came in, past it by what the change added or took away.
qsizetype movedBy(const TextChange& change, qsizetype place)
{
    if (!moves(change, place))
        return place;
    return std::max(place, change.start + change.removed) - change.removed + change.inserted;
}

} // namespace

BoundTextEditor::BoundTextEditor(std::function<QString()> read, std::function<void(const QString&)> write,
                                 QWidget* parent, int unfocusedLineLimit, Clock& clock)
    : QTextEdit(parent)
    , m_read(std::move(read))
    , m_write(std::move(write))
    , m_padding(document()->documentMargin())
    , m_unfocusedLineLimit(std::max(0, unfocusedLineLimit))
    , m_pause(clock)
{
    setAcceptRichText(false);
    editByWholeCharacters(*this);
    // For good: an undo of the document's own would write what it undid as a new edit,
    // which the window's Undo would then put back.
    document()->setUndoRedoEnabled(false);
    connect(this, &QTextEdit::textChanged, this, &BoundTextEditor::noteEdit);
    // A piece ends where a character does, also once an edit has put a mark after a
    // piece's end, taken away what stood between a space and its mark or paired a run of
    // flags otherwise: the pieces then meeting inside a character meet elsewhere once the
    // change is done, when the document may change again.
    connect(document(), &QTextDocument::contentsChange, this, [this](int from, int, int added) {
        m_changedTo = m_changedFrom < 0 ? from + added : std::max(m_changedTo, from + added);
        m_changedFrom = m_changedFrom < 0 ? from : std::min(m_changedFrom, from);
    });
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (m_changedFrom < 0)
            return;
        const int from = std::exchange(m_changedFrom, -1);
        QTextCursor cursor(document());
        LongParagraphs::keepCharactersWhole(cursor, from, m_changedTo);
    });
    display(m_read());
}

QString BoundTextEditor::text() const
{
    // Not toPlainText, which turns no-break spaces into spaces and line separators into
    // line breaks.
    return LongParagraphs::text(*document());
}

QString BoundTextEditor::editedText() const
{
    return m_hasPendingWrite ? text() : m_read();
}

bool BoundTextEditor::holdsTyping() const
{
    return m_isTyping;
}

bool BoundTextEditor::commitTyping()
{
    return endTyping();
}

std::optional<QString> BoundTextEditor::typingStep() const
{
    return std::nullopt;
}

void BoundTextEditor::reload()
{
    // What was typed is written over the change once the typing ends; if it is taken back
    // by then, the change shows.
    if (m_hasPendingWrite) {
        m_reloadWaits = true;
        return;
    }
    const QString bound = m_read();
    const QString readBack = LongParagraphs::readBack(bound);
    // Without the focus a long text shows cut, shown anew at the cost of what shows, and
    // the caret kept for coming back moves by the change as a plain editor's would.
    if (!hasFocus() && (m_isCut || shownPart(bound).isCut)) {
        const Caret kept = m_isCut ? m_caretWhenCut : caret();
        const TextChange change = changeBetween(m_isCut ? LongParagraphs::readBack(m_cutText) : m_shown, readBack);
        display(bound);
        placeCaret({movedBy(change, kept.anchor), movedBy(change, kept.position),
                    kept.anchorMoved || moves(change, kept.anchor),
                    kept.positionMoved || moves(change, kept.position)});
        return;
    }
    showChange(readBack);
}

void BoundTextEditor::showAnotherText()
{
    const QString bound = m_read();
    // Many fields hold the same text from game to game (most often none), and a text
    // shown anew lays out and measures its document again.
    if (!m_isCut && bound == m_shown) {
        setTextCursor(QTextCursor(document()));
        return;
    }
    display(bound);
}

void BoundTextEditor::showChange(const QString& text)
{
    if (text == m_shown)
        return;
    const QScopedValueRollback showing(m_isShowing, true);
    const TextChange change = changeBetween(m_shown, text);
    applyWrapMode(text);
    // Only the blocks the change touches are laid out again: an undo in a text of a
    // million characters costs what it changed.
    QTextCursor cursor(document());
    LongParagraphs::replace(cursor, change.start, change.start + change.removed,
                            QStringView(text).sliced(change.start, change.inserted));
    m_shown = text;
    if (hasFocus()) {
        setTextCursor(cursor);
        ensureCursorVisible();
    }
}

BoundTextEditor::Caret BoundTextEditor::caret() const
{
    const QTextCursor cursor = textCursor();
    return {LongParagraphs::textPosition(*document(), cursor.anchor()),
            LongParagraphs::textPosition(*document(), cursor.position())};
}

void BoundTextEditor::placeCaret(Caret caret)
{
    if (m_isCut)
        m_caretWhenCut = caret;
    else
        setCaret(caret);
}

void BoundTextEditor::setCaret(Caret caret)
{
    // A key typed inside a character would split it: a place that a change left there goes
    // back to where the character starts. A place no change moved stays, though Qt's own
    // move by a word may have left it between a space and the mark after it, where a
    // plain editor keeps it.
    const auto position = [this](qsizetype place, bool moved) {
        const int at = LongParagraphs::documentPosition(*document(), place);
        return moved ? LongParagraphs::characterEdge(*document(), at, false) : at;
    };
    QTextCursor cursor(document());
    cursor.setPosition(position(caret.anchor, caret.anchorMoved));
    cursor.setPosition(position(caret.position, caret.positionMoved), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

bool BoundTextEditor::event(QEvent* event)
{
    // A key that an input method lets through while it composes ends what it composes
    // first, as Qt's own line edit ends it before a move. Qt's text control would keep it
    // shown and count its text in the lines it moves by: a move to a line past it would
    // land as far off, past the document's end on the last. A modifier pressed alone moves
    // nothing, and some input methods let it through as they go on composing.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && !isModifierAlone(static_cast<const QKeyEvent&>(*event)))
        endComposition();
    // QTextEdit would take the undo and redo keys for the document's.
    if (leaveHistoryKeysToWindow(*event, *this))
        return true;
    return QTextEdit::event(event);
}

void BoundTextEditor::keyPressEvent(QKeyEvent* event)
{
    // A text cut short takes no edit; its keys only move and select.
    if (isReadOnly()) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    // Every line carries the line spacing as its format, and Return on a blank line
    // with a format of its own would only reset that format, as a word processor ends a
    // list, and break no line. A plain text breaks the line, keeping the format. Shift+
    // Return too: the editor's own line separator (U+2028) reads as no break at all to
    // most programs that get the text.
    if (event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator)) {
        QTextCursor cursor = textCursor();
        LongParagraphs::insert(cursor, u"\n");
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    QTextCursor cursor = editingCursor();
    // A word runs on across the pieces of its paragraph. Ctrl+Right goes to the next word
    // where the paragraph reads left to right and to the one before where it reads right
    // to left, as Qt's does, and Ctrl+Left the other way.
    const bool selectsWord =
        event->matches(QKeySequence::SelectNextWord) || event->matches(QKeySequence::SelectPreviousWord);
    const bool wordRight = event->matches(QKeySequence::MoveToNextWord) || event->matches(QKeySequence::SelectNextWord);
    const bool wordLeft =
        event->matches(QKeySequence::MoveToPreviousWord) || event->matches(QKeySequence::SelectPreviousWord);
    if (wordRight || wordLeft) {
        const bool leftToRight = LongParagraphs::textDirection(*document(), cursor.position()) == Qt::LeftToRight;
        cursor.setPosition(LongParagraphs::wordMove(*document(), cursor.position(), wordRight == leftToRight),
                           selectsWord ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    if (!cursor.hasSelection()) {
        // A word runs on across the pieces of its paragraph.
        const bool wordBack = event->matches(QKeySequence::DeleteStartOfWord);
        if (wordBack || event->matches(QKeySequence::DeleteEndOfWord)) {
            const int end = LongParagraphs::wordMove(*document(), cursor.position(), !wordBack);
            // Empty pieces alone are no text to delete, and no step to undo.
            if (!LongParagraphs::isSamePlace(*document(), cursor.position(), end)) {
                cursor.setPosition(end, QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
                setTextCursor(cursor);
                ensureCursorVisible();
            }
            event->accept();
            return;
        }
        // Where two pieces meet there is no character to delete: a delete there takes the
        // one beyond.
        const bool back = event->key() == Qt::Key_Backspace && !(event->modifiers() & Qt::ControlModifier);
        const bool forward = event->matches(QKeySequence::Delete);
        if (back || forward) {
            cursor.setPosition(LongParagraphs::pastPieceEnds(*document(), cursor.position(), forward));
            setTextCursor(cursor);
        }
    }
    const int revision = document()->revision();
    QTextEdit::keyPressEvent(event);
    // A move that crossed only meetings of pieces moved nowhere in the text: it goes on,
    // so that no key press seems lost. Left and Right go the way a piece reads, and where
    // the piece beyond reads the other way, they would turn back there for ever: the caret
    // goes on by a character the way it went instead.
    int way = 0;
    for (int before = cursor.position(); document()->revision() == revision && event->isAccepted();) {
        const int after = textCursor().position();
        if (after == before || !LongParagraphs::isSamePlace(*document(), before, after))
            break;
        if (way != 0 && (after > before) != (way > 0)) {
            QTextCursor onward = textCursor();
            const auto mode = event->modifiers() & Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
            while (LongParagraphs::isSamePlace(*document(), before, onward.position())
                   && onward.movePosition(way > 0 ? QTextCursor::NextCharacter : QTextCursor::PreviousCharacter, mode)) {
            }
            setTextCursor(onward);
            break;
        }
        way = after > before ? 1 : -1;
        before = after;
        QTextEdit::keyPressEvent(event);
    }
}

void BoundTextEditor::inputMethodEvent(QInputMethodEvent* event)
{
    if (isReadOnly()) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    // As Qt's text control does it, in one change of the document: the selection removed
    // if the event takes input, the commit, then the preedit text and the selections.
    QTextCursor cursor = editingCursor();
    if (m_isComposing)
        LongParagraphInput::gatherComposition(cursor);
    const bool takesInput = LongParagraphInput::takesInput(cursor, *event);
    cursor.beginEditBlock();
    if (takesInput && cursor.hasSelection()) {
        cursor.removeSelectedText();
        setTextCursor(cursor);
    }
    // The preedit text goes once the commit is in, and comes back with the rest.
    const bool commits = !event->commitString().isEmpty() || event->replacementLength() != 0;
    if (commits) {
        const auto [start, length] = LongParagraphInput::replacement(textCursor(), *event);
        QInputMethodEvent commit(takesInput ? QString() : event->preeditString(), {});
        commit.setCommitString(event->commitString(), start, length);
        QTextEdit::inputMethodEvent(&commit);
    }
    // An event that takes no input leaves what shows composed as it is, also where its
    // commit joined the caret's block to one that shows something composed, which Qt's
    // text control, given the event's own, would take for input.
    const QString composed = takesInput ? event->preeditString() : textCursor().block().layout()->preeditAreaText();
    QInputMethodEvent rest(composed, LongParagraphInput::attributes(textCursor(), *event));
    QTextEdit::inputMethodEvent(&rest);
    if (takesInput && m_isComposing)
        LongParagraphInput::dropOtherCompositions(textCursor());
    cursor.endEditBlock();
    // Until a key ends it: one shown in another paragraph stays there, as in a plain editor.
    m_isComposing = m_isComposing || !event->preeditString().isEmpty();
    ensureCursorVisible();
    event->setAccepted(commits || rest.isAccepted());
}

void BoundTextEditor::endComposition()
{
    if (!std::exchange(m_isComposing, false))
        return;
    QGuiApplication::inputMethod()->commit();
    // Wherever it shows: the caret may have gone elsewhere since, by a click or a change.
    // What shows composed is no text: its end is no edit to write.
    const QScopedValueRollback showing(m_isShowing, true);
    LongParagraphInput::dropCompositions(*document());
    // Qt's text control still puts the caret inside the composition, and so paints none,
    // until an input method's event says that nothing is composed: one that composes and
    // commits nothing, and with nothing shown composed any more takes no input.
    QInputMethodEvent nothing;
    QTextEdit::inputMethodEvent(&nothing);
}

QVariant BoundTextEditor::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return inputMethodQuery(query, QVariant());
}

QVariant BoundTextEditor::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const
{
    const QVariant answer = LongParagraphInput::answer(textCursor(), query, argument, [&] {
        return QTextEdit::inputMethodQuery(Qt::ImAbsolutePosition, argument).toInt();
    });
    return answer.isValid() ? answer : QTextEdit::inputMethodQuery(query, argument);
}

QTextCursor BoundTextEditor::editingCursor()
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection() && LongParagraphs::isSamePlace(*document(), cursor.anchor(), cursor.position())) {
        cursor.clearSelection();
        setTextCursor(cursor);
    }
    return cursor;
}

QMimeData* BoundTextEditor::createMimeDataFromSelection() const
{
    // As text() reads it: the pieces of a long paragraph as one, no-break spaces kept.
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(LongParagraphs::text(*document(), cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void BoundTextEditor::insertFromMimeData(const QMimeData* source)
{
    // A long paragraph pasted goes in as pieces, as a long one shown does.
    const QString pasted = source->text();
    if (pasted.isNull())
        return;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    LongParagraphs::insert(cursor, pasted);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void BoundTextEditor::setLineSpacing(qreal pixels)
{
    m_lineSpacing = pixels;
    const QScopedValueRollback showing(m_isShowing, true);
    applyLineSpacing();
}

void BoundTextEditor::setPadding(qreal pixels)
{
    m_padding = pixels;
    const QScopedValueRollback showing(m_isShowing, true);
    applyPadding();
}

void BoundTextEditor::setPlaceholder(const QString& text)
{
    m_placeholder = text;
    viewport()->update();
}

void BoundTextEditor::contextMenuEvent(QContextMenuEvent* event)
{
    popUpWithoutOwnHistory(createStandardContextMenu(event->pos()), event->globalPos());
}

void BoundTextEditor::focusInEvent(QFocusEvent* event)
{
    if (m_isCut) {
        const int scrolled = verticalScrollBar()->value();
        const Caret kept = m_caretWhenCut;
        display(m_read());
        if (event->reason() == Qt::MouseFocusReason) {
            // Before the click that brought the focus places the cursor: the cut's lines
            // are the whole text's first ones, scrolled as far.
            verticalScrollBar()->setValue(scrolled);
        } else {
            // By the keyboard (Tab, the window's activation), back where it was.
            setCaret(kept);
            ensureCursorVisible();
        }
    }
    QTextEdit::focusInEvent(event);
}

void BoundTextEditor::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    // Whatever takes the keyboard (Edit > Undo's menu, a sheet over the window) finds the
    // bound text as typed.
    endTyping();
    // Lent, the whole text stays there to go on.
    loseKeyboard(*this, event->reason());
}

void BoundTextEditor::leave()
{
    endTyping();
    // The write of the typing may have shown the text cut already.
    const QString bound = m_read();
    if (!m_isCut && shownPart(bound).isCut) {
        const Caret kept = caret();
        display(bound);
        placeCaret(kept);
    }
}

void BoundTextEditor::hideEvent(QHideEvent* event)
{
    QTextEdit::hideEvent(event);
    // A sheet that closes takes the keyboard away with its window: no focus is lost here.
    endTyping();
}

void BoundTextEditor::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    if (isLimited() && wrapWidth() != m_limitedWidth)
        refit();
}

void BoundTextEditor::refit()
{
    if (!isLimited())
        return;
    endTyping();
    // The caret stays where it was in the text, shown or cut.
    const Caret kept = m_isCut ? m_caretWhenCut : caret();
    display(m_read());
    placeCaret(kept);
}

qreal BoundTextEditor::wrapWidth() const
{
    const QTextFrameFormat margins = document()->rootFrame()->frameFormat();
    // Never none, which would make no line: one pixel still cuts.
    return std::max<qreal>(1, viewport()->width() - margins.leftMargin() - margins.rightMargin());
}

BoundTextEditor::Shown BoundTextEditor::shownPart(const QString& text) const
{
    if (hasFocus())
        return {text};
    Shown shown{cutToLength(text, UnfocusedCharacters), text.size() > UnfocusedCharacters};
    const QStringList lines = cutLines(shown.text);
    if (!lines.isEmpty())
        shown = {lines.join(u'\n'), true, true};
    return shown;
}

QStringList BoundTextEditor::cutLines(const QString& text) const
{
    if (!isLimited())
        return {};
    // One line more than allowed tells whether the text goes on past them.
    if (wrappedLines(text, font(), wrapWidth(), m_unfocusedLineLimit + 1).size() <= m_unfocusedLineLimit)
        return {};
    return wrappedLines(text, font(), wrapWidth(), m_unfocusedLineLimit);
}

void BoundTextEditor::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        const QScopedValueRollback showing(m_isShowing, true);
        applyPadding();
        refit();
    }
}

void BoundTextEditor::paintEvent(QPaintEvent* event)
{
    QTextEdit::paintEvent(event);
    // Not QTextEdit's own placeholder, which sits at the document margin, above a first
    // line that starts lower to leave room for the marks above capitals.
    if (m_placeholder.isEmpty() || !document()->isEmpty())
        return;
    const QTextFrameFormat margins = document()->rootFrame()->frameFormat();
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(QRectF(viewport()->rect())
                         .adjusted(margins.leftMargin(), margins.topMargin(), -margins.rightMargin(),
                                   -margins.bottomMargin()),
                     Qt::AlignTop | Qt::TextWordWrap, m_placeholder);
}

void BoundTextEditor::display(const QString& text)
{
    const QScopedValueRollback showing(m_isShowing, true);
    m_hasPendingWrite = false;
    m_reloadWaits = false;
    const Shown shown = shownPart(text);
    m_isCut = shown.isCut;
    m_limitedWidth = isLimited() ? wrapWidth() : -1;
    // The cut's lines are made to fit: the document only puts them one under another.
    setLineWrapMode(shown.isInLines ? NoWrap : WidgetWidth);
    setReadOnly(m_isCut);
    applyWrapMode(shown.isInLines ? QString() : shown.text);
    // A new text is a new document, with the plain margins. They are set on it empty and
    // its lines take them as they come: the text is laid out once, not once a format.
    setPlainText(QString());
    applyPadding();
    applyLineSpacing();
    QTextCursor cursor(document());
    LongParagraphs::insert(cursor, shown.text);
    // At the start, as a new text puts it; the insert carried it to the end.
    setTextCursor(QTextCursor(document()));
    m_caretWhenCut = {};
    m_shown = m_isCut ? QString() : LongParagraphs::readBack(text);
    m_cutText = m_isCut ? text : QString();
}

void BoundTextEditor::applyPadding()
{
    // The document places its lines on whole pixels: the room rounds up to one.
    const qreal marks = lineTopRoom(kMarkedCapitals, font(), devicePixelRatioF()) - QFontMetricsF(font()).ascent();
    document()->setDocumentMargin(m_padding);
    QTextFrameFormat margins = document()->rootFrame()->frameFormat();
    margins.setTopMargin(std::max(m_padding, std::ceil(marks)));
    document()->rootFrame()->setFrameFormat(margins);
}

void BoundTextEditor::applyLineSpacing()
{
    // Lines typed or pasted later take the format of the line they start from.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(m_lineSpacing, QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(format);
}

void BoundTextEditor::applyWrapMode(const QString& text)
{
    const QTextOption::WrapMode mode = wrapModeFor(text);
    if (mode != wordWrapMode())
        setWordWrapMode(mode);
}

void BoundTextEditor::noteEdit()
{
    if (m_isShowing || m_isCut)
        return;
    m_hasPendingWrite = true;
    if (!std::exchange(m_isTyping, true))
        m_shownBeforeTyping = m_shown;
    // Timed from the last key.
    m_pause.cancel();
    m_pause.after(TypingPauseSeconds, [this] { endTyping(); });
    // What shows the text elsewhere (a card on the board) follows the typing; only a text
    // whose copy at every key would cost waits for the pause.
    if (document()->characterCount() <= LongestTextWrittenEachKey)
        writeBack();
    Q_EMIT edited();
}

bool BoundTextEditor::endTyping()
{
    m_pause.cancel();
    writeBack();
    if (std::exchange(m_reloadWaits, false))
        reload();
    if (!std::exchange(m_isTyping, false))
        return false;
    // Typed and deleted again, the burst left no step to undo.
    const bool changed = m_shown != std::exchange(m_shownBeforeTyping, QString());
    Q_EMIT typingEnded();
    return changed;
}

void BoundTextEditor::writeBack()
{
    if (!m_hasPendingWrite)
        return;
    m_hasPendingWrite = false;
    // Font and format changes announce themselves as changes too, and an edit may be
    // taken back: only a different text is written.
    const QString edited = text();
    if (edited == m_shown)
        return;
    m_shown = edited;
    applyWrapMode(edited);
    m_write(edited);
}

BoundTextEditorFrame::BoundTextEditorFrame(BoundTextEditor* editor, qreal cornerRadius, Colour fill, Colour outline,
                                           QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_cornerRadius(cornerRadius)
    , m_fill(std::move(fill))
    , m_outline(std::move(outline))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    editor->setParent(this);
    editor->setFrameShape(QFrame::NoFrame);
    editor->viewport()->setAutoFillBackground(false);
    layout->addWidget(editor);
}

void BoundTextEditorFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_cornerRadius, m_cornerRadius);
    painter.fillPath(shape, m_fill(palette()));
    if (m_outline) {
        painter.setPen(QPen(m_outline(palette()), 1));
        painter.drawPath(shape);
    }
}
