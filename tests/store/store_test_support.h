/*
 * Opens a store file at the path as a library model context.
 */
#pragma once

#include "support/library_fixture.h"
#include "support/temp_dir.h"

inline std::unique_ptr<ModelContext> openStore(const QString& path)
{
    return openLibrary(path);
}
