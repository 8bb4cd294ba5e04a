#include "store/store_codec.h"

#include "store/json_text.h"

#include <QJsonArray>

#include <gtest/gtest.h>

// A stored id reads back as QUuid reads its text, in the form the store writes and in
// every other, a damaged one as the null id.
TEST(StoreCodec, IdsReadAsQUuidReadsThem)
{
    const QUuid id = QUuid::createUuid();
    const QString written = StoreCodec::uuidText(id);
    const QString texts[] = {
        written,
        written.toLower(),
        id.toString(),
        QStringLiteral("12345678-9ABC-DEF0-1234-56789abcdef0"),
        QStringLiteral("00000000-0000-0000-0000-000000000000"),
        QStringLiteral("12345678-9ABC-DEF0-1234-56789ABCDEFG"),
        QStringLiteral("12345678-9ABC-DEF01-234-56789ABCDEF0"),
        QStringLiteral("12345678 9ABC DEF0 1234 56789ABCDEF0"),
        QStringLiteral("12345678-9ABC-DEF0-1234-56789ABCDEF"),
        QString(),
    };
    EXPECT_EQ(StoreCodec::uuidFromText(written.toUtf8()), id);
    for (const QString& text : texts)
        EXPECT_EQ(StoreCodec::uuidFromText(text.toUtf8()), QUuid::fromString(text)) << text.toStdString();
}

// Every U+FEFF inside a string reads back, the one that opens it included; one before
// the document is the file's own mark.
TEST(JsonText, StringsKeepEveryByteOrderMark)
{
    const QString mark(QChar(0xFEFF));
    struct Case
    {
        const char* json;
        QStringList strings;
    };
    const Case cases[] = {
        {"[\"\xEF\xBB\xBFShelf\"]", {mark + "Shelf"}},
        {"[\"\xEF\xBB\xBF\xEF\xBB\xBFtwo\", \"mid\xEF\xBB\xBF\", \"\xEF\xBB\xBF\"]", {mark + mark + "two", "mid" + mark, mark}},
        {"\xEF\xBB\xBF[\"\xEF\xBB\xBFShelf\"]", {mark + "Shelf"}},
        {"[\"\\ufeffescaped\"]", {mark + "escaped"}},
    };
    for (const Case& c : cases) {
        // What the columns file writes reads back the same with Qt's own parser.
        const QByteArray written = QJsonDocument(QJsonArray::fromStringList(c.strings)).toJson();
        EXPECT_EQ(QJsonDocument::fromJson(withByteOrderMarksEscaped(written)).array(), QJsonArray::fromStringList(c.strings))
            << c.json;
        QStringList strings;
        for (const QJsonValue& value : parseJsonKeepingByteOrderMarks(c.json).array())
            strings << value.toString();
        EXPECT_EQ(strings, c.strings) << c.json;
    }
}
