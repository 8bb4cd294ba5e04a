#pragma once

#include "services/lookup_test_support.h"
#include "services/service_records.h"
#include "support/library_fixture.h"
#include "support/temp_dir.h"

#include <QStringList>

// A search result with the fields a test names; the rest absent.
inline RAWGGameItem searchResult(qint64 id, const QString& name, const QStringList& platforms = {})
{
    RAWGGameItem item;
    item.id = id;
    item.name = name;
    if (!platforms.isEmpty()) {
        item.platforms = QList<PlatformContainer>();
        for (const QString& platform : platforms)
            item.platforms->append(PlatformContainer{PlatformInfo{platform}});
    }
    return item;
}

// Halo as a search lists it, with every field a match may take from a result.
inline RAWGGameItem haloResult(const QString& platform)
{
    RAWGGameItem result = searchResult(-74, "Halo", {platform});
    result.backgroundImage = "https://img.example/result.jpg";
    result.metacritic = 80;
    result.released = "2001-11-15";
    result.playtime = 9;
    return result;
}

// The fake services of a lookup test (IGDB ready, no RAWG key) and a library of the
// test's own in a fresh folder.
class SheetTest : public LookupTest
{
protected:
    TempDir dir;
    std::unique_ptr<ModelContext> library = openLibrary(dir.filePath(QStringLiteral("default.store")));
};
