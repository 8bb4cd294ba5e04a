#include "extras/month_day_text.h"

#include <QList>

namespace {

// A piece of a date format: a field ("MMMM", "d") or literal text, with its spelling in
// the format so that it can be put back as it stood.
struct FormatPiece
{
    QString spelling;
    QChar field;   // null for literal text
    int width = 0; // letters of the field
    QString text;  // a literal's own text, quotes resolved
};

// Reads a date format as QLocale writes it: runs of one letter are fields, text in single
// quotes ('' for a quote) and every other character is literal.
QList<FormatPiece> formatPieces(const QString& format)
{
    QList<FormatPiece> pieces;
    qsizetype i = 0;
    while (i < format.size()) {
        const qsizetype start = i;
        FormatPiece piece;
        const QChar c = format[i];
        if (c == u'\'') {
            ++i;
            while (i < format.size()) {
                if (format[i] == u'\'') {
                    if (i + 1 < format.size() && format[i + 1] == u'\'') {
                        piece.text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                piece.text += format[i++];
            }
            if (i == start + 2 && piece.text.isEmpty())
                piece.text = QStringLiteral("'");
        } else if (c.isLetter() && c.unicode() < 128) {
            while (i < format.size() && format[i] == c)
                ++i;
            piece.field = c;
            piece.width = int(i - start);
        } else {
            while (i < format.size() && format[i] != u'\'' && !(format[i].isLetter() && format[i].unicode() < 128))
                piece.text += format[i++];
        }
        piece.spelling = format.mid(start, i - start);
        pieces.append(piece);
    }
    return pieces;
}

bool isMonthOrDay(const FormatPiece& piece)
{
    return piece.field == u'M' || (piece.field == u'd' && piece.width <= 2);
}

} // namespace

QString monthDayText(const QDate& date, const QLocale& locale)
{
    const QList<FormatPiece> pieces = formatPieces(locale.dateFormat(QLocale::LongFormat));
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (isMonthOrDay(pieces[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return locale.toString(date, QStringLiteral("MMMM d"));

    QString format;
    for (qsizetype i = first; i <= last; ++i)
        format += pieces[i].spelling;
    // A word that closes the day, as in "13日" or "13일", stays with it; a separator before
    // the year goes.
    if (last + 1 < pieces.size() && pieces[last + 1].field.isNull()) {
        const QString& after = pieces[last + 1].text;
        qsizetype end = 0;
        while (end < after.size() && (after[end].isLetter() || after[end] == u'.'))
            ++end;
        if (end > 0)
            format += u'\'' + after.left(end).replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    return locale.toString(date, format);
}
