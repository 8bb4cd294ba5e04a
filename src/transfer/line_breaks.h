#pragma once

#include <QChar>

// The characters that end a line of imported text: line feed, vertical tab, form feed,
// carriage return, next line, and the Unicode line and paragraph separators. The writer
// keeps every one of them out of its cells, since the import splits lines at each.
constexpr bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0a && u <= 0x0d) || u == 0x85 || u == 0x2028 || u == 0x2029;
}
