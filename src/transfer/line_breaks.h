#pragma once

#include <QChar>

// The characters that end a line of imported text: line feed, vertical tab, form feed,
// carriage return, next line, and the Unicode line and paragraph separators. The import
// splits lines at each, except inside a table's quoted cell.
constexpr bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0a && u <= 0x0d) || u == 0x85 || u == 0x2028 || u == 0x2029;
}
