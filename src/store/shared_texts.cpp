#include "store/shared_texts.h"

#include "store/sqlite_database.h"

#include <algorithm>

namespace {

// UTF-16 code units, about two hundred games' texts.
constexpr qsizetype kBlockSize = 16384;

} // namespace

QString SharedTexts::text(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return {};
    const std::string_view key(utf8.data(), size_t(utf8.size()));
    const auto found = m_texts.find(key);
    if (found != m_texts.end())
        return found->second;
    return m_texts.emplace(key, SqliteDatabase::textFromUtf8(utf8)).first->second;
}

PackedTexts::~PackedTexts()
{
    releaseBlock();
}

void PackedTexts::releaseBlock()
{
    if (m_block && !m_block->deref())
        QTypedArrayData<char16_t>::deallocate(m_block);
    m_block = nullptr;
    m_free = nullptr;
    m_room = 0;
}

QString PackedTexts::text(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return {};
    // UTF-16 never takes more code units than UTF-8 takes bytes; one more for the
    // terminating zero a string's characters end with.
    const qsizetype needed = utf8.size() + 1;
    if (needed > m_room) {
        releaseBlock();
        const qsizetype capacity = std::max(kBlockSize, needed);
        const auto [block, data] = QTypedArrayData<char16_t>::allocate(capacity);
        m_block = block;
        m_free = data;
        m_room = capacity;
    }
    // Most texts are plain ASCII, which widens byte by byte; the decoder takes over at
    // the first other byte (and keeps a U+FEFF there, as SqliteDatabase::textFromUtf8 does).
    char16_t* end = m_free;
    qsizetype ascii = 0;
    for (; ascii < utf8.size() && uchar(utf8[ascii]) < 0x80; ++ascii)
        *end++ = char16_t(utf8[ascii]);
    if (ascii < utf8.size())
        end = reinterpret_cast<char16_t*>(m_decoder.appendToBuffer(reinterpret_cast<QChar*>(end), utf8.sliced(ascii)));
    *end = u'\0';
    const qsizetype size = end - m_free;
    m_block->ref();
    QString text(QString::DataPointer(m_block, m_free, size));
    m_free = end + 1;
    m_room -= size + 1;
    return text;
}
