#pragma once

#include <QString>
#include <QTextDocument>

// What a tooltip, or a label left to tell markup from text, shows for `text`: Qt reads
// text that looks like markup as markup.
inline QString shownAsAutoText(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}
