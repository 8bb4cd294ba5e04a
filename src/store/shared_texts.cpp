#include "store/shared_texts.h"

#include "store/sqlite_database.h"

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
