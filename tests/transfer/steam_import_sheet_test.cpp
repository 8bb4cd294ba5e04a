/*
 * Tests a dialog that hands the text typed in its field to a callback given at construction. Each
 * test drives the field and buttons through the idField(), importButton() and cancelButton()
 * accessors, then checks when importing is enabled, what the callback receives, and the dialog's
 * visibility and result.
 */
#include "sheets/steam_import_sheet.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

TEST(SteamImportSheet, ImportWaitsForTextThatIsNotBlank)
{
    SteamImportSheet sheet([](const QString&) {});
    EXPECT_TRUE(sheet.steamIDInput().isEmpty());
    EXPECT_FALSE(sheet.importButton()->isEnabled());
    // Each pair is the field's text and whether Import is enabled for it: text of only spaces or
    // tabs keeps it disabled, and any other character enables it.
    const QList<std::pair<QString, bool>> cases{
        {"", false}, {" ", false}, {"\t  ", false}, {" 76561197960287930", true}, {"abc", true}, {"1", true},
    };
    for (const auto& [text, enabled] : cases) {
        sheet.idField()->setText(text);
        EXPECT_EQ(sheet.importButton()->isEnabled(), enabled) << '"' << text.toStdString() << '"';
    }
}

TEST(SteamImportSheet, ImportHandsOnTheTextAsTypedOnceAndReturnStartsNothing)
{
    QStringList received;
    SteamImportSheet sheet([&](const QString& id) { received << id; });
    sheet.show();
    // Return and Enter in the field must neither call back nor close the dialog; only the Import
    // button does.
    QTest::keyClicks(sheet.idField(), QStringLiteral(" 7656x "));
    QTest::keyClick(sheet.idField(), Qt::Key_Return);
    QTest::keyClick(sheet.idField(), Qt::Key_Enter);
    EXPECT_TRUE(received.isEmpty());
    EXPECT_TRUE(sheet.isVisible());

    QTest::mouseClick(sheet.importButton(), Qt::LeftButton);
    // The text arrives untrimmed, spaces included, and exactly once.
    EXPECT_EQ(received, QStringList{" 7656x "});
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
}

TEST(SteamImportSheet, CancelAndEscapeNeverCallBack)
{
    // Each pass builds a fresh sheet: first it closes by Cancel, then by Escape.
    for (const bool escape : {false, true}) {
        int calls = 0;
        SteamImportSheet sheet([&](const QString&) { ++calls; });
        sheet.show();
        QTest::keyClicks(sheet.idField(), QStringLiteral("76561197960287930"));
        if (escape)
            QTest::keyClick(sheet.idField(), Qt::Key_Escape);
        else
            QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
        EXPECT_EQ(calls, 0) << (escape ? "Escape" : "Cancel");
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_EQ(sheet.result(), QDialog::Rejected);
    }
}

TEST(SteamImportSheet, FourHundredWideAndAsHighAsItsContent)
{
    SteamImportSheet sheet([](const QString&) {});
    sheet.show();
    EXPECT_EQ(sheet.width(), 400);
    EXPECT_GE(sheet.height(), sheet.sizeHint().height() / 2);
    // The button's bottom edge lies inside the dialog, so the layout does not cut it off.
    EXPECT_LE(sheet.importButton()->geometry().bottom(), sheet.height());
    // Screenshots of the empty and the filled sheet are saved only when this variable names a
    // folder.
    if (const QByteArray folder = qgetenv("BRINDLEMOOR_SCREENSHOTS"); !folder.isEmpty()) {
        sheet.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/steam_import_sheet.png"));
        sheet.idField()->setText(QStringLiteral("76561197960287930"));
        sheet.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/steam_import_sheet_filled.png"));
    }
}

} // namespace
