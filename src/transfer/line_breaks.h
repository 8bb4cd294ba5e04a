#pragma once

#include <QChar>

// The characters that end a line of a list of titles: line feed, vertical tab, form
// feed, carriage return, next line, and the Unicode line and paragraph separators.
constexpr bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0a && u <= 0x0d) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// The characters that end a row of a table, outside a quoted cell: only carriage return
// and line feed, as in every program that writes tables. The other line breaks are text
// of a cell wherever they stand, so a title holding one stays one game.
constexpr bool isTableRowBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}
