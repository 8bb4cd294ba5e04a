#pragma once

#include <QInputMethodEvent>
#include <QVariant>

#include <functional>

class QTextCursor;
class QTextDocument;

// An input method reads and edits the text around the caret as a plain editor holds it:
// in places of the paragraph's text or of the whole text, counted from the caret or from
// where the caret's paragraph starts, a line break one character. A document that holds
// a long paragraph in pieces (see LongParagraphs) has a position where two pieces meet
// that is no character of the text, and Qt's text control reads an input method's
// offsets in the caret's block, one piece. These put an input method's edits and
// questions in the document's positions, so that it edits and reads what it would in a
// plain editor.
namespace LongParagraphInput {

// What an input method composes shows in the document as it composes: a plain editor
// shows it in the caret's paragraph, and Qt's text control reads and replaces it in the
// caret's block, a piece of the paragraph here. The composition the caret's paragraph
// shows is put at the caret, in its piece, where Qt's text control reads it.
void gatherComposition(const QTextCursor& caret);
// Takes away what the pieces of the caret's paragraph other than the caret's show composed,
// once Qt's text control has replaced the paragraph's composition in the caret's piece.
void dropOtherCompositions(const QTextCursor& caret);
// Takes away what any block of `document` shows composed, as Qt's text control takes away
// a composition that its input method's commit left: in one change of the document, so
// that its layout lays those blocks out again.
void dropCompositions(QTextDocument& document);

// Whether Qt's text control takes `event` as input, which first removes the selection: a
// commit, a replacement, or a composition other than the one the caret's paragraph shows,
// also before gatherComposition has put it in the caret's piece.
bool takesInput(const QTextCursor& caret, const QInputMethodEvent& event);

// Where the text that `event` commits goes, for Qt's text control with the caret at
// `caret`: a replacement start and length from the caret in the document's positions.
struct Replacement
{
    int start;
    int length;
};
Replacement replacement(const QTextCursor& caret, const QInputMethodEvent& event);

// The attributes of `event` for Qt's text control once the commit is done, with each
// selection it makes in the document's positions.
QList<QInputMethodEvent::Attribute> attributes(const QTextCursor& caret, const QInputMethodEvent& event);

// A plain editor's answer to an input method's question about its text: the surrounding
// text, the caret's and the anchor's places, the text before and after the caret and the
// selected text. `asked` gives Qt's answer to Qt::ImAbsolutePosition for the question's
// argument: the position of the point it names, else the caret's. Invalid for another
// question, which Qt's own answer serves.
QVariant answer(const QTextCursor& caret, Qt::InputMethodQuery query, const QVariant& argument,
                const std::function<int()>& asked);

} // namespace LongParagraphInput
