#include "widgets/whole_characters.h"

#include "model/character_ends.h"
#include "widgets/long_paragraphs.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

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
    // With no selection, selects from the caret as far as Delete takes, where Delete would
    // take less than the whole character after it.
    virtual void selectWholeCharacterAfter() = 0;
    virtual bool isReadOnly() const = 0;
    // The widget the pointer's presses and moves go to, and the field's own handling of
    // one of them.
    virtual QObject& pointerTarget() = 0;
    virtual void deliverPointer(QMouseEvent& event) = 0;
    // The stretch of the field's text that `event` replaces, where the field puts it: from
    // `at` of a text of `size` around the caret, as far as an input method can reach. Qt's
    // line edit holds a replacement that reaches past the text's edges to them; its text
    // control starts one that reaches past them at the caret, and replaces nothing past
    // them.
    virtual std::pair<qsizetype, qsizetype> replaced(const QInputMethodEvent& event, qsizetype at,
                                                     qsizetype size) const = 0;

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

private:
    // The field's own handling of `event`, and of no other watcher's: a key sent to the field
    // again would be read for shortcuts again.
    void deliver(QEvent& event) { static_cast<QObject&>(m_field).event(&event); }

    void key(QKeyEvent& key)
    {
        if (key.matches(QKeySequence::Delete) && !isReadOnly())
            selectWholeCharacterAfter();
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
    // Devanagari conjunct): each goes to the nearer of that character's edges.
    void pointer(QMouseEvent& event)
    {
        deliverPointer(event);
        if (event.type() == QEvent::MouseMove && event.buttons() == Qt::NoButton)
            return;
        const auto nearest = [this](int place) {
            const int before = characterEdge(place, false);
            const int after = characterEdge(place, true);
            return place - before <= after - place ? before : after;
        };
        const int caret = nearest(position());
        const int from = nearest(anchor());
        if (caret != position() || from != anchor())
            select(from, caret);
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

    // The replacement of `event` widened to whole code points, where it parts one; nothing
    // where it does not. Read in the text around the caret as the field gives it to an
    // input method, with a selection removed first, as the field removes it before a
    // commit.
    std::optional<Replacement> inWholeCodePoints(const QInputMethodEvent& event) const
    {
        if (event.commitString().isEmpty() && event.replacementLength() == 0)
            return std::nullopt;
        const int caret = m_field.inputMethodQuery(Qt::ImCursorPosition).toInt();
        // The field removes the selection for input only (not for a replacement back from
        // the caret of nothing).
        const bool input = !event.commitString().isEmpty() || event.replacementLength() > 0
                           || !event.preeditString().isEmpty();
        const int selected = input ? std::abs(caret - m_field.inputMethodQuery(Qt::ImAnchorPosition).toInt()) : 0;
        const int reach = std::abs(event.replacementStart()) + std::abs(event.replacementLength()) + 2 + selected;
        QString before = asked(Qt::ImTextBeforeCursor, reach);
        QString after = asked(Qt::ImTextAfterCursor, reach);
        if (m_field.inputMethodQuery(Qt::ImAnchorPosition).toInt() < caret)
            before.chop(selected);
        else
            after.remove(0, selected);
        const QString text = before + after;
        const qsizetype at = before.size();
        const auto [start, end] = replaced(event, at, text.size());
        // Nothing put in, and nothing taken away.
        if (start == end && event.commitString().isEmpty())
            return std::nullopt;
        // Text put in between the halves of a character goes before it.
        const qsizetype wholeStart = codePointStart(text, start);
        const qsizetype wholeEnd = end == start ? wholeStart : codePointEnd(text, end);
        if (wholeStart == start && wholeEnd == end)
            return std::nullopt;
        // Back from its start where it went back, which puts no input in.
        if (event.replacementLength() < 0)
            return Replacement{int(wholeEnd - at), int(wholeStart - wholeEnd)};
        return Replacement{int(wholeStart - at), int(wholeEnd - wholeStart)};
    }

    QWidget& m_field;
};

class LineEditCharacters : public WholeCharacters
{
public:
    explicit LineEditCharacters(QLineEdit& field)
        : WholeCharacters(field)
        , m_field(field)
    {
    }

protected:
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

    void selectWholeCharacterAfter() override
    {
        if (m_field.hasSelectedText())
            return;
        // Where Qt's Delete would stop, as its own move by a character stops there.
        const int caret = position();
        m_field.cursorForward(true, 1);
        const int stop = position();
        if (const int edge = characterEdge(stop, true); edge != stop)
            select(caret, edge);
    }

    std::pair<qsizetype, qsizetype> replaced(const QInputMethodEvent& event, qsizetype at,
                                             qsizetype size) const override
    {
        const qsizetype start = std::clamp<qsizetype>(at + event.replacementStart(), 0, size);
        const qsizetype length = std::max(0, event.replacementLength());
        return {start, std::min(start + length, size)};
    }

    bool isReadOnly() const override { return m_field.isReadOnly(); }

    QObject& pointerTarget() override { return m_field; }
    void deliverPointer(QMouseEvent& event) override { static_cast<QObject&>(m_field).event(&event); }

private:
    QLineEdit& m_field;
    QString m_text;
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

    void selectWholeCharacterAfter() override
    {
        const QTextCursor caret = m_field.textCursor();
        if (caret.hasSelection())
            return;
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

    std::pair<qsizetype, qsizetype> replaced(const QInputMethodEvent& event, qsizetype at,
                                             qsizetype size) const override
    {
        const auto inside = [size](qsizetype place) { return place >= 0 && place <= size; };
        const qsizetype start = inside(at + event.replacementStart()) ? at + event.replacementStart() : at;
        const qsizetype end = inside(start + event.replacementLength()) ? start + event.replacementLength() : start;
        return {std::min(start, end), std::max(start, end)};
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
