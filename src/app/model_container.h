#pragma once

#include "store/model_context.h"

#include <functional>
#include <memory>

class AppPaths;
class QSettings;

struct ModelContainerResult
{
    std::unique_ptr<ModelContext> context;
    // Set when the library can't be opened; the program then ends with this message.
    QString fatalMessage;
};

using StoreOpener = std::function<ModelContext::OpenResult(const QString& storePath)>;

// Opens the library. A store that can't be read as ours is recovered (set aside with a
// message for the user) and a fresh one opened in its place; a write-ahead log that
// belongs to another library is set aside the same way and the library opened without
// it; a store that can't be reached (in use by another running copy, no permission,
// disk full) is left exactly as it is. `open` is ModelContext::open except in tests.
ModelContainerResult makeModelContainer(const AppPaths& paths, QSettings& settings,
                                        const StoreOpener& open = &ModelContext::open);
