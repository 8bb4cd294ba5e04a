#include "store/store_codec.h"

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
