#include "store/shared_texts.h"

#include <gtest/gtest.h>

#include <QStringList>

// The packed texts are strings like any other: exact, zero-terminated, alive after the
// packer is gone, and a change to one never reaches the others in its block.
TEST(PackedTexts, AreExactIndependentStrings)
{
    const QStringList originals{
        QStringLiteral("\uFEFFZelda"),
        QStringLiteral("Café \U0001F3AE"),
        QString(QChar(0)) + QStringLiteral("after a NUL"),
        QString(40000, u'x'), // longer than a block
        QStringLiteral("last"),
    };
    QStringList texts;
    {
        PackedTexts packed;
        for (const QString& original : originals)
            texts << packed.text(original.toUtf8());
        EXPECT_TRUE(packed.text(QByteArrayView()).isNull());
    }
    ASSERT_EQ(texts, originals);
    for (const QString& text : texts)
        EXPECT_EQ(text.utf16()[text.size()], 0);

    // Shared with the rest of its block, then alone in it: either way its neighbours keep
    // their characters.
    QString& first = texts[0];
    first.append(QStringLiteral(" and more"));
    first.prepend(u'>');
    EXPECT_EQ(first, QStringLiteral(">\uFEFFZelda and more"));
    texts.removeAt(1);
    texts.removeAt(1);
    QString& last = texts.last();
    last.append(QString(100, u'y'));
    EXPECT_EQ(texts[0], QStringLiteral(">\uFEFFZelda and more"));
    EXPECT_EQ(texts[1], QString(40000, u'x'));
    EXPECT_EQ(last, QStringLiteral("last") + QString(100, u'y'));
}
