#pragma once

#include <QByteArrayView>
#include <QString>

#include <string>
#include <string_view>
#include <unordered_map>

// Texts decoded from UTF-8 once per distinct value: platforms, genres and company names
// repeat across thousands of games, which then share one string instead of each holding
// a copy.
class SharedTexts
{
public:
    QString text(QByteArrayView utf8);

private:
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_texts;
};
