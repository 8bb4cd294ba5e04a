#include "widgets/long_paragraph_input.h"

#include "widgets/long_paragraphs.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace LongParagraphInput {

namespace {

// Takes away what `piece` shows composed; what it showed.
QString takeComposition(const QTextBlock& piece)
{
    QTextLayout* layout = piece.layout();
    const QString composed = layout->preeditAreaText();
    if (!composed.isEmpty()) {
        layout->setPreeditArea(-1, QString());
        layout->clearFormats();
    }
    return composed;
}

// `each` for the pieces of the caret's paragraph other than the caret's.
template <class Each>
void forOtherPieces(const QTextCursor& caret, Each each)
{
    const QTextDocument& document = *caret.document();
    const QTextBlock own = caret.block();
    for (QTextBlock piece = document.findBlock(LongParagraphs::paragraphStart(document, caret.position()));;
         piece = piece.next()) {
        if (piece != own)
            each(piece);
        if (!LongParagraphs::continuesParagraph(piece.next()))
            return;
    }
}

} // namespace

void gatherComposition(const QTextCursor& caret)
{
    QTextLayout* own = caret.block().layout();
    if (!own->preeditAreaText().isEmpty())
        return;
    forOtherPieces(caret, [&](const QTextBlock& piece) {
        if (const QString composed = takeComposition(piece); !composed.isEmpty())
            own->setPreeditArea(caret.positionInBlock(), composed);
    });
}

void dropOtherCompositions(const QTextCursor& caret)
{
    forOtherPieces(caret, takeComposition);
}

void dropCompositions(QTextDocument& document)
{
    // The layout of a block hears of its composition's end only when the change it is part
    // of ends: alone, the block would keep no line laid out until the next edit.
    QTextCursor change(&document);
    change.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        takeComposition(block);
    change.endEditBlock();
}

bool takesInput(const QTextCursor& caret, const QInputMethodEvent& event)
{
    if (!event.commitString().isEmpty() || event.replacementLength() > 0)
        return true;
    // What the caret's paragraph shows composed, in whichever of its pieces: the caret's
    // piece once gatherComposition has put it there, as Qt's text control reads it.
    QString composed = caret.block().layout()->preeditAreaText();
    if (composed.isEmpty()) {
        forOtherPieces(caret, [&composed](const QTextBlock& piece) {
            if (composed.isEmpty())
                composed = piece.layout()->preeditAreaText();
        });
    }
    return event.preeditString() != composed;
}

Replacement replacement(const QTextCursor& caret, const QInputMethodEvent& event)
{
    const QTextDocument& document = *caret.document();
    // As Qt reads a replacement: a start from the caret, then a length from where the start
    // left it; a place outside the text (-1) moves nothing. A place where pieces meet is
    // taken at its first position: a caret or anchor at a later one, the same place in the
    // text, is moved with the edit as a plain editor's is.
    const int start = LongParagraphs::positionAfter(document, caret.position(), event.replacementStart());
    const int from = start < 0 ? caret.position() : start;
    const int end = LongParagraphs::positionAfter(document, from, event.replacementLength());
    return {start - caret.position(), end - from};
}

QList<QInputMethodEvent::Attribute> attributes(const QTextCursor& caret, const QInputMethodEvent& event)
{
    const QTextDocument& document = *caret.document();
    // Qt reads a selection from the start of the block that holds the caret as the
    // selections before it left it; a plain editor's block is the whole paragraph.
    QTextCursor selection = caret;
    QList<QInputMethodEvent::Attribute> attributes;
    for (QInputMethodEvent::Attribute attribute : event.attributes()) {
        if (attribute.type == QInputMethodEvent::Selection) {
            const int paragraph = LongParagraphs::paragraphStart(document, selection.position());
            const int anchor = LongParagraphs::positionAfter(document, paragraph, attribute.start);
            const int position =
                LongParagraphs::positionAfter(document, paragraph, qint64(attribute.start) + attribute.length);
            attribute.start = anchor - selection.block().position();
            attribute.length = position - anchor;
            if (anchor >= 0)
                selection.setPosition(anchor);
            if (position >= 0)
                selection.setPosition(position, QTextCursor::KeepAnchor);
        }
        attributes << attribute;
    }
    return attributes;
}

QVariant answer(const QTextCursor& caret, Qt::InputMethodQuery query, const QVariant& argument,
                const std::function<int()>& asked)
{
    const QTextDocument& document = *caret.document();
    const int paragraph = LongParagraphs::paragraphStart(document, caret.position());
    // A question for text before or after the caret may name the least it wants: whole
    // paragraphs are added until there is that much.
    const qint64 wanted = argument.isValid() ? argument.toInt() : 1024;
    switch (query) {
    case Qt::ImSurroundingText:
        return LongParagraphs::text(document, paragraph, LongParagraphs::paragraphEnd(document, caret.position()));
    case Qt::ImCursorPosition:
        return LongParagraphs::characters(document, paragraph, asked());
    case Qt::ImAbsolutePosition:
        return LongParagraphs::characters(document, 0, asked());
    case Qt::ImAnchorPosition:
        return LongParagraphs::characters(document, paragraph, caret.anchor());
    case Qt::ImCurrentSelection:
        // Qt's selected text, which ends a line with the paragraph separator.
        return LongParagraphs::text(document, caret.selectionStart(), caret.selectionEnd())
            .replace(u'\n', QChar::ParagraphSeparator);
    case Qt::ImTextBeforeCursor: {
        int start = paragraph;
        qint64 length = LongParagraphs::characters(document, start, caret.position());
        while (length < wanted && start > 0) {
            const int previous = LongParagraphs::paragraphStart(document, start - 1);
            length += LongParagraphs::characters(document, previous, start);
            start = previous;
        }
        return LongParagraphs::text(document, start, caret.position());
    }
    case Qt::ImTextAfterCursor: {
        int end = LongParagraphs::paragraphEnd(document, caret.position());
        qint64 length = LongParagraphs::characters(document, caret.position(), end);
        while (length < wanted && end < document.characterCount() - 1) {
            const int next = LongParagraphs::paragraphEnd(document, end + 1);
            length += LongParagraphs::characters(document, end, next);
            end = next;
        }
        return LongParagraphs::text(document, caret.position(), end);
    }
    default:
        return {};
    }
}

} // namespace LongParagraphInput
