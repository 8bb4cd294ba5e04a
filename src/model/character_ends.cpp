#include "model/character_ends.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

namespace {

// Made once a thread (reading ICU's rules costs), and copied for each text.
const icu::BreakIterator& characterRules()
{
    thread_local const std::unique_ptr<icu::BreakIterator> rules = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status) || !made)
            qFatal("ICU has no rules for characters: %s", u_errorName(status));
        return made;
    }();
    return *rules;
}

} // namespace

CharacterEnds::CharacterEnds(QStringView text)
    : m_text(text)
    , m_iterator(characterRules().clone())
{
    UErrorCode status = U_ZERO_ERROR;
    // An empty view may point nowhere; ICU wants a place to read from all the same.
    const char16_t* start = text.isEmpty() ? u"" : text.utf16();
    UText* read = utext_openUChars(nullptr, start, text.size(), &status);
    // The iterator keeps a shallow copy of `read`, which reads the text where it lies.
    m_iterator->setText(read, status);
    utext_close(read);
    if (U_FAILURE(status))
        qFatal("ICU cannot read a text: %s", u_errorName(status));
}

CharacterEnds::~CharacterEnds() = default;

bool CharacterEnds::isEnd(qsizetype at) const
{
    if (at <= 0 || at >= m_text.size())
        return at == 0 || at == m_text.size();
    return m_iterator->isBoundary(int32_t(at));
}

qsizetype CharacterEnds::after(qsizetype at) const
{
    if (at >= m_text.size())
        return m_text.size();
    const int32_t end = m_iterator->following(int32_t(std::max<qsizetype>(at, 0)));
    return end == icu::BreakIterator::DONE ? m_text.size() : end;
}

qsizetype CharacterEnds::before(qsizetype at) const
{
    if (at <= 0)
        return 0;
    if (at > m_text.size())
        return m_text.size();
    // ICU reads a place between the halves of a character written as two as where it
    // starts: from where it ends, the end before is the one before the place.
    const int32_t end = m_iterator->preceding(int32_t(codePointEnd(m_text, at)));
    return end == icu::BreakIterator::DONE ? 0 : end;
}

qsizetype graphemeClusterCount(QStringView text)
{
    const CharacterEnds ends(text);
    qsizetype count = 0;
    for (qsizetype at = 0; at < text.size(); at = ends.after(at))
        ++count;
    return count;
}

qsizetype codePointStart(QStringView text, qsizetype at)
{
    const bool inside = at > 0 && at < text.size() && text[at - 1].isHighSurrogate() && text[at].isLowSurrogate();
    return inside ? at - 1 : at;
}

qsizetype codePointEnd(QStringView text, qsizetype at)
{
    return codePointStart(text, at) == at ? at : at + 1;
}
