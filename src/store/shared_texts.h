#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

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

// Texts that differ from game to game (titles, covers, descriptions), decoded from UTF-8
// side by side into large blocks: each text is a string of its own whose characters lie
// in a block it shares with its neighbours, so a library's texts take one allocation per
// few hundred games instead of one each, and sit together in memory. A block lives while
// any of its strings does; a string that is changed gets a copy of its own, as any
// shared string does.
class PackedTexts
{
public:
    PackedTexts() = default;
    ~PackedTexts();
    PackedTexts(const PackedTexts&) = delete;
    PackedTexts& operator=(const PackedTexts&) = delete;

    QString text(QByteArrayView utf8);

private:
    void releaseBlock();

    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
    QTypedArrayData<char16_t>* m_block = nullptr;
    char16_t* m_free = nullptr;
    qsizetype m_room = 0;
};
