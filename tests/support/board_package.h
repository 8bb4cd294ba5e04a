#pragma once

#include "store/app_paths.h"
#include "support/hang_guard.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"
#include "transfer/library_export.h"

#include <QTest>

#include <gtest/gtest.h>

// A backup package of a board the exchange table alone can't bring back, in board
// order: "Wishlist" (purple, one game), "Backlog" (recoloured #112233, three games), "On
// Hold" (empty, orange, sorted by name) and "Dropped" (empty, collapsed, abandoned).
// Written into `folder` as "Board.brindlebackup"; returns its path.
inline QString writeBoardPackage(const TempDir& folder)
{
    const AppPaths paths(folder.filePath(QStringLiteral("source")));
    auto source = openLibrary(folder.filePath(QStringLiteral("source.store")));
    BoardColumn* wishlist = addColumn(*source, QStringLiteral("Wishlist"), 0, ColumnCategory::Wishlist);
    wishlist->setColorHex(QStringLiteral("#BF5AF2"));
    addGame(*source, wishlist, QStringLiteral("Hollow Knight: Silksong"))
        ->setCoverURL(QStringLiteral("https://images.example/silksong.jpg"));
    BoardColumn* backlog = addColumn(*source, QStringLiteral("Backlog"), 1, ColumnCategory::Backlog);
    backlog->setColorHex(QStringLiteral("#112233"));
    for (const char* title : {"Celeste", "Hades", "Outer Wilds"})
        addGame(*source, backlog, QString::fromLatin1(title), backlog->games().size())
            ->setCoverURL(QStringLiteral("https://images.example/cover.jpg"));
    BoardColumn* onHold = addColumn(*source, QStringLiteral("On Hold"), 2);
    onHold->setColorHex(QStringLiteral("#FF9F0A"));
    onHold->setSortOption(SortOption::Name);
    BoardColumn* dropped = addColumn(*source, QStringLiteral("Dropped"), 3, ColumnCategory::Abandoned);
    dropped->setColorHex(QStringLiteral("#8E8E93"));
    dropped->setIsCollapsed(true);
    source->processPendingChanges();

    LibraryExport exporter(*source, paths);
    EXPECT_TRUE(exporter.prepare());
    const QString package = folder.filePath(QStringLiteral("Board.brindlebackup"));
    EXPECT_TRUE(exporter.save(package));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !exporter.isWriting(); }, HangGuardMs));
    return package;
}
