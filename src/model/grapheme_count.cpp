/*
 * Counts the grapheme boundaries after the start: for "ab" the finder stops at 1 and 2, giving 2.
 */
#include "model/grapheme_count.h"

#include <QTextBoundaryFinder>

qsizetype graphemeClusterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}
