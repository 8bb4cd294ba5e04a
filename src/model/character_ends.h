#pragma once

#include <QString>
#include <QStringView>

#include <unicode/uversion.h>

#include <memory>

U_NAMESPACE_BEGIN
class BreakIterator;
U_NAMESPACE_END

// Where the characters of a text end, as a reader sees characters: Unicode's extended
// grapheme clusters (UAX #29), so a letter with its accents or vowel signs, an emoji with
// its skin tone, a flag's two regional letters, a family joined by zero-width joiners and a
// carriage return with its line feed are one character each.
//
// Not Qt's own reading (QTextBoundaryFinder, QTextLayout's cursor positions): Qt reads a
// character of no script of its own (an emoji, a flag, a skin tone) with the script of the
// word before it, and the rules of Thai, Khmer, Myanmar, Tibetan and the Indic scripts then
// step through it by halves; it also pairs the regional letters after an emoji one letter
// off. Read here by ICU, which follows Unicode's rules whatever the script.
//
// A place is asked about at the cost of the characters around it: the text is read where
// it is, never copied.
class CharacterEnds
{
public:
    // `text` is read where it lies: it must outlive this.
    explicit CharacterEnds(QStringView text);
    CharacterEnds(QString&& text) = delete;
    ~CharacterEnds();
    CharacterEnds(const CharacterEnds&) = delete;
    CharacterEnds& operator=(const CharacterEnds&) = delete;

    // Whether a character ends at `at` (the text's start and end among them); never
    // between the halves of a character written as two.
    bool isEnd(qsizetype at) const;
    // The first end of a character past `at`; the text's end at most.
    qsizetype after(qsizetype at) const;
    // The last end of a character before `at`; the text's start at least.
    qsizetype before(qsizetype at) const;
    // `at` where a character ends there, else the end after it or before it.
    qsizetype nearest(qsizetype at, bool forward) const { return isEnd(at) ? at : forward ? after(at) : before(at); }

private:
    QStringView m_text;
    std::unique_ptr<icu::BreakIterator> m_iterator;
};

// The characters of a text as a reader counts them (see CharacterEnds).
qsizetype graphemeClusterCount(QStringView text);

// Where the code point that `at` of `text` stands in starts: `at` itself, unless it lies
// between the halves of a character written as two.
qsizetype codePointStart(QStringView text, qsizetype at);
// Where it ends: `at` itself, unless it lies between such halves.
qsizetype codePointEnd(QStringView text, qsizetype at);
