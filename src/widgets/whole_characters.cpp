#include "widgets/whole_characters.h"

#include "model/character_ends.h"
#include "widgets/long_paragraph_input.h"
#include "widgets/long_paragraphs.h"
#include "widgets/modifier_keys.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Watches a field's keys, input methods and pointer, and keeps what they do to whole
// characters. The field's own handling of an event runs between a look before it and one
// after it.
class WholeCharacters : public QObject
{
public:
    explicit WholeCharacters(QWidget& field)
        : QObject(&field)
        , m_field(field)
    {
        field.installEventFilter(this);
    }

protected:
    // Positions as the field counts them: in its text, or its document.
    virtual int position() const = 0;
    virtual int anchor() const = 0;
    virtual void select(int anchor, int position) = 0;
    // `position` where a character ends there, else the end after it or before it.
    virtual int characterEdge(int position, bool forward) const = 0;
    // Where the code point that `position` stands in starts.
    virtual int codePointStartAt(int position) const = 0;
    // Notes the field's text, and tells whether it changed since.
    virtual void noteText() = 0;
    virtual bool textChanged() const = 0;
    // Delete, the field's own, where it takes the whole character after the caret; else as
    // far as that character ends.
    virtual void deleteForward(QKeyEvent& key) = 0;
    virtual bool isReadOnly() const = 0;
    // The widget the pointer's presses and moves go to, and the field's own handling of
    // one of them.
    virtual QObject& pointerTarget() = 0;
    virtual void deliverPointer(QMouseEvent& event) = 0;
    // Where the field paints a place inside a character and that character's edges, on the
    // place's line, across, in the coordinates of the pointer's events: where it would
    // paint its caret at each.
    struct Painted
    {
        qreal place;
        qreal before;
        qreal after;
    };
    virtual Painted painted(int place, int before, int after) const = 0;
    // Whether the field takes `event` as input, which first removes its selection.
    virtual bool takesInput(const QInputMethodEvent& event) const = 0;
    // The stretch of the field's text that `event` replaces: from `start` to `end` of a
    // text of `size` around the caret, where the caret stands at `at`, as far as an input
    // method can reach. `asGiven` where the field itself reads the event so.
    struct Stretch
    {
        qsizetype start;
        qsizetype end;
        bool asGiven;
    };
    virtual Stretch replaced(const QInputMethodEvent& event, qsizetype at, qsizetype size) const = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (watched != &m_field)
                return false;
            key(static_cast<QKeyEvent&>(*event));
            return true;
        case QEvent::InputMethod:
            if (watched != &m_field)
                return false;
            inputMethod(static_cast<QInputMethodEvent&>(*event));
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            if (watched != &pointerTarget())
                return false;
            pointer(static_cast<QMouseEvent&>(*event));
            return true;
        default:
            return false;
        }
    }

    // The field's own handling of `event`, and of no other watcher's: a key sent to the field
    // again would be read for shortcuts again.
    void deliver(QEvent& event) { static_cast<QObject&>(m_field).event(&event); }

private:
    void key(QKeyEvent& key)
    {
        if (key.matches(QKeySequence::Delete) && !isReadOnly()) {
            deleteForward(key);
            return;
        }
        noteText();
        const int from = position();
        deliver(key);
        // A key that moved the caret, and changed no text: an edit leaves the caret where
        // Qt's field leaves it (after a letter typed before a mark that it now carries).
        const int to = position();
        if (to == from || textChanged())
            return;
        if (const int edge = characterEdge(to, to > from); edge != to)
            select(anchor() == to ? edge : anchor(), edge);
    }

    // Qt's layout places a click, a drag's end or a word a double click selects at the
    // place nearest the pointer that it lays out, which with some fonts lies inside a
    // character (between an emoji and its skin tone after a Thai word, inside a
    // Devanagari conjunct): each goes to the edge of that character painted nearer the
    // pointer, as Qt places a click between two letters. A double click's word ends, and
    // an anchor, lie where the pointer is not: each goes to the edge painted nearer to
    // where it lies.
    void pointer(QMouseEvent& event)
    {
        deliverPointer(event);
        if (event.type() == QEvent::MouseMove && event.buttons() == Qt::NoButton)
            return;
        const bool underPointer = event.type() != QEvent::MouseButtonDblClick;
        const int caret = nearestEdge(position(), underPointer ? std::optional(event.position().x()) : std::nullopt);
        // A click selects nothing.
        const int from = anchor() == position() ? caret : nearestEdge(anchor(), std::nullopt);
        if (caret != position() || from != anchor())
            select(from, caret);
    }

    // `place` where a character ends there, else the edge of its character painted nearer
    // `x`, or nearer the place itself.
    int nearestEdge(int place, std::optional<qreal> x) const
    {
        const int before = characterEdge(place, false);
        if (before == place)
            return place;
        const int after = characterEdge(place, true);
        const Painted at = painted(place, before, after);
        const qreal from = x.value_or(at.place);
        return std::abs(from - at.before) <= std::abs(from - at.after) ? before : after;
    }

    void inputMethod(QInputMethodEvent& event)
    {
        if (const std::optional<Replacement> whole = inWholeCodePoints(event)) {
            QInputMethodEvent widened(event.preeditString(), event.attributes());
            widened.setCommitString(event.commitString(), whole->start, whole->length);
            deliver(widened);
            event.setAccepted(widened.isAccepted());
        } else {
            deliver(event);
        }
        // A selection the input method made: never inside a character written as two.
        const int caret = codePointStartAt(position());
        const int from = codePointStartAt(anchor());
        if (caret != position() || from != anchor())
            select(from, caret);
    }

    // Where an input method's commit goes, from the caret.
    struct Replacement
    {
        int start;
        int length;
    };

    // An input method's question about the text, with the least it wants, answered as the
    // field answers it (a field may answer it otherwise than its base class).
    QString asked(Qt::InputMethodQuery query, int wanted) const
    {
        QVariant answer;
        QMetaObject::invokeMethod(&m_field, "inputMethodQuery", Q_RETURN_ARG(QVariant, answer),
                                  Q_ARG(Qt::InputMethodQuery, query), Q_ARG(QVariant, wanted));
        return answer.toString();
    }

    // The replacement of `event` widened to whole code points, and held to the text, where
    // it parts one or reaches past the text; nothing where it does neither. Read in the
    // text around the caret as the field gives it to an input method, with a selection
    // removed first where the field removes it.
    std::optional<Replacement> inWholeCodePoints(const QInputMethodEvent& event) const
    {
        if (event.commitString().isEmpty() && event.replacementLength() == 0)
            return std::nullopt;
        const int caret = m_field.inputMethodQuery(Qt::ImCursorPosition).toInt();
        const int selected =
            takesInput(event) ? std::abs(caret - m_field.inputMethodQuery(Qt::ImAnchorPosition).toInt()) : 0;
        const int reach = std::abs(event.replacementStart()) + std::abs(event.replacementLength()) + 2 + selected;
        QString before = asked(Qt::ImTextBeforeCursor, reach);
        QString after = asked(Qt::ImTextAfterCursor, reach);
        if (m_field.inputMethodQuery(Qt::ImAnchorPosition).toInt() < caret)
            before.chop(selected);
        else
            after.remove(0, selected);
        const QString text = before + after;
        const qsizetype at = before.size();
        const auto [start, end, asGiven] = replaced(event, at, text.size());
        // Nothing put in, and nothing taken away.
        if (start == end && event.commitString().isEmpty() && asGiven)
            return std::nullopt;
        // Text put in between the halves of a character goes before it.
        const qsizetype wholeStart = codePointStart(text, start);
        const qsizetype wholeEnd = end == start ? wholeStart : codePointEnd(text, end);
        if (wholeStart == start && wholeEnd == end && asGiven)
            return std::nullopt;
        // Back from its start where it went back, which puts no input in.
        if (event.replacementLength() < 0)
            return Replacement{int(wholeEnd - at), int(wholeStart - wholeEnd)};
        return Replacement{int(wholeStart - at), int(wholeEnd - wholeStart)};
    }

    QWidget& m_field;
};

// Keys, an input method's events, the pointer's buttons and drops.
bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

class LineEditCharacters : public WholeCharacters
{
public:
    explicit LineEditCharacters(QLineEdit& field)
        : WholeCharacters(field)
        , m_field(field)
    {
        // Mended once the edit that was cut short is done, with its signals and its step of
        // the field's history: after the event that made it, or, for one that no event
        // watched here made (Paste in the context menu), on the next turn, or before the
        // next event, whichever comes first. Keys that arrive together are all delivered
        // before the next turn.
        connect(&field, &QLineEdit::inputRejected, this, [this] { m_cut = true; });
        connect(&field, &QLineEdit::inputRejected, this, &LineEditCharacters::mendCut, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key that an input method lets through while it composes ends what it composes
        // first, as the field itself ends it before a move, but not before Delete, a word
        // deleted or a letter typed: it would read the key's place in its layout of the
        // text with the composition in it, as far off as the composition is long, and
        // Ctrl+Delete would take half an emoji. A modifier pressed alone moves nothing,
        // and some input methods let it through as they go on composing.
        if (watched == &m_field && m_composing
            && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
            && !isModifierAlone(static_cast<const QKeyEvent&>(*event))) {
            m_composing = false;
            // As the field ends it before a move: the input method commits it, else it goes.
            select(anchor(), position());
        }
        // Only around what a user gives: the field sends itself questions of its input
        // method in the middle of an edit.
        const bool input = watched == &m_field && isUserInput(event->type());
        if (input)
            mendCut();
        const bool handled = WholeCharacters::eventFilter(watched, event);
        if (watched == &m_field && event->type() == QEvent::InputMethod)
            m_composing = !static_cast<const QInputMethodEvent&>(*event).preeditString().isEmpty();
        if (input)
            mendCut();
        return handled;
    }

    int position() const override { return m_field.cursorPosition(); }

    int anchor() const override
    {
        if (!m_field.hasSelectedText())
            return position();
        return position() == m_field.selectionStart() ? m_field.selectionEnd() : m_field.selectionStart();
    }

    void select(int anchor, int position) override
    {
        if (anchor == position)
            m_field.setCursorPosition(position);
        else
            m_field.setSelection(anchor, position - anchor);
    }

    int characterEdge(int position, bool forward) const override
    {
        const QString text = m_field.text();
        return int(CharacterEnds(text).nearest(position, forward));
    }

    int codePointStartAt(int position) const override { return int(codePointStart(m_field.text(), position)); }

    void noteText() override { m_text = m_field.text(); }
    bool textChanged() const override { return m_field.text() != m_text; }

    // Qt's own Delete, untouched, where it stops where a character ends: the same text,
    // the same step of the field's history and the same signals, at no added cost. Where
    // its layout reads a character otherwise and stops inside one, Delete goes on from
    // there, in the same step, until the character ends; what watches the text sees half
    // of it for that moment.
    void deleteForward(QKeyEvent& key) override
    {
        const bool selected = m_field.hasSelectedText();
        // Shares the field's text, and copies none of it.
        const QString before = m_field.text();
        const int caret = position();
        deliver(key);
        if (selected)
            return;
        const CharacterEnds ends(before);
        for (qsizetype left = m_field.text().size(); !ends.isEnd(caret + before.size() - left);) {
            m_field.del();
            if (m_field.text().size() == left)
                return;
            left = m_field.text().size();
        }
    }

    // An edit the field cut short at its length, inside a character written as two: it
    // leaves the first half alone before the caret. The edit is done again without it, in
    // its place in the field's history.
    void mendCut()
    {
        if (!std::exchange(m_cut, false))
            return;
        const QString cut = m_field.text();
        const int end = m_field.cursorPosition();
        if (end == 0 || !cut[end - 1].isHighSurrogate() || (end < cut.size() && cut[end].isLowSurrogate()))
            return;
        m_field.undo();
        const QString before = m_field.text();
        // What the edit replaced: the text around it stays.
        const qsizetype replacedEnd = std::max<qsizetype>(before.size() - (cut.size() - end), 0);
        qsizetype start = 0;
        while (start < end - 1 && start < replacedEnd && before[start] == cut[start])
            ++start;
        m_field.setSelection(int(start), int(replacedEnd - start));
        m_field.insert(cut.mid(start, end - 1 - start));
    }

    // Qt's line edit holds a replacement that starts before the text to the text's start,
    // and takes nothing back from its start. One that reaches past the text's end it leaves
    // selected past the end, where the next edit removes it with half of what that put
    // there: here it is held to the end too.
    Stretch replaced(const QInputMethodEvent& event, qsizetype at, qsizetype size) const override
    {
        const qsizetype start = std::clamp<qsizetype>(at + event.replacementStart(), 0, size);
        const qsizetype length = std::max(0, event.replacementLength());
        return {start, std::min(start + length, size), at + event.replacementStart() + length <= size};
    }

    // A change of what shows composed removes the selection too; but the event then
    // replaces nothing here, where a replacement back from its start takes nothing.
    bool takesInput(const QInputMethodEvent& event) const override
    {
        return !event.commitString().isEmpty() || event.replacementLength() > 0;
    }

    bool isReadOnly() const override { return m_field.isReadOnly(); }

    QObject& pointerTarget() override { return m_field; }
    void deliverPointer(QMouseEvent& event) override { static_cast<QObject&>(m_field).event(&event); }

    // The field lays out its text shown in one line, as laid out here, and paints it
    // aligned and scrolled: by as much as where it paints its caret lies off the caret's
    // place in that line. It paints a caret at a whole pixel.
    Painted painted(int place, int before, int after) const override
    {
        QTextLayout layout(m_field.displayText(), m_field.font());
        QTextOption option;
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const QRectF caret = m_field.inputMethodQuery(Qt::ImCursorRectangle).toRectF();
        const qreal shift = caret.center().x() - qRound(line.cursorToX(position()));
        const auto x = [&](int at) { return shift + qRound(line.cursorToX(at)); };
        return {x(place), x(before), x(after)};
    }

private:
    QLineEdit& m_field;
    QString m_text;
    // Whether the field shows what an input method composes, as far as its events tell.
    bool m_composing = false;
    // Whether an edit was cut short at the field's length, and is not mended yet.
    bool m_cut = false;
};

class TextEditCharacters : public WholeCharacters
{
public:
    explicit TextEditCharacters(QTextEdit& field)
        : WholeCharacters(field)
        , m_field(field)
    {
        field.viewport()->installEventFilter(this);
    }

protected:
    int position() const override { return m_field.textCursor().position(); }
    int anchor() const override { return m_field.textCursor().anchor(); }

    void select(int anchor, int position) override
    {
        QTextCursor cursor = m_field.textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        m_field.setTextCursor(cursor);
    }

    int characterEdge(int position, bool forward) const override
    {
        return LongParagraphs::characterEdge(*m_field.document(), position, forward);
    }

    int codePointStartAt(int position) const override
    {
        const QTextBlock block = m_field.document()->findBlock(position);
        return block.position() + int(codePointStart(block.text(), position - block.position()));
    }

    void noteText() override { m_revision = m_field.document()->revision(); }
    bool textChanged() const override { return m_field.document()->revision() != m_revision; }

    // The field's own Delete, from a selection as far as the character after the caret
    // ends where it would take less; a cursor of its own finds where it would stop.
    void deleteForward(QKeyEvent& key) override
    {
        if (const QTextCursor caret = m_field.textCursor(); !caret.hasSelection()) {
            // Past the meetings of pieces, which Delete passes to take the character beyond.
            QTextCursor probe(m_field.document());
            probe.setPosition(LongParagraphs::pastPieceEnds(*m_field.document(), caret.position(), true));
            probe.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            const int stop = probe.position();
            if (const int edge = characterEdge(stop, true); edge != stop) {
                probe.setPosition(edge, QTextCursor::KeepAnchor);
                m_field.setTextCursor(probe);
            }
        }
        deliver(key);
    }

    bool takesInput(const QInputMethodEvent& event) const override
    {
        return LongParagraphInput::takesInput(m_field.textCursor(), event);
    }

    // On the line that holds the place, by its layout, as far off where the field paints
    // its caret at the place as the place lies in that line.
    Painted painted(int place, int before, int after) const override
    {
        QTextCursor at(m_field.document());
        at.setPosition(place);
        const QTextBlock block = at.block();
        const QTextLine line = block.layout()->lineForTextPosition(place - block.position());
        const qreal shift = QRectF(m_field.cursorRect(at)).center().x() - line.cursorToX(place - block.position());
        const auto x = [&](int edge) { return shift + line.cursorToX(edge - block.position()); };
        return {x(place), x(before), x(after)};
    }

    // Qt's text control starts a replacement that reaches past the text's edges at the
    // caret, and replaces nothing past them.
    Stretch replaced(const QInputMethodEvent& event, qsizetype at, qsizetype size) const override
    {
        const auto inside = [size](qsizetype place) { return place >= 0 && place <= size; };
        const qsizetype start = inside(at + event.replacementStart()) ? at + event.replacementStart() : at;
        const qsizetype end = inside(start + event.replacementLength()) ? start + event.replacementLength() : start;
        return {std::min(start, end), std::max(start, end), true};
    }

    bool isReadOnly() const override { return m_field.isReadOnly(); }

    QObject& pointerTarget() override { return *m_field.viewport(); }

    // As the scroll area's own watch of its viewport hands the event on, which watches
    // installed after it, this one among them, see first.
    void deliverPointer(QMouseEvent& event) override
    {
        struct ViewportEvents : QAbstractScrollArea
        {
            using QAbstractScrollArea::viewportEvent;
        };
        (m_field.*(&ViewportEvents::viewportEvent))(&event);
    }

private:
    QTextEdit& m_field;
    int m_revision = 0;
};

} // namespace

void editByWholeCharacters(QLineEdit& field)
{
    new LineEditCharacters(field);
}

void editByWholeCharacters(QTextEdit& field)
{
    new TextEditCharacters(field);
}
