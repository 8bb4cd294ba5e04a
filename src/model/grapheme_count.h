#pragma once

#include <QString>

// The characters of a text as a reader counts them: extended grapheme clusters, so a
// letter with combining accents, an emoji with its modifiers, a flag, and a carriage
// return with its line feed each count once.
qsizetype graphemeClusterCount(const QString& text);
