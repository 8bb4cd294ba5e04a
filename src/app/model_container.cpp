/*
 * Opens the library with up to three calls to `open`. An open that succeeds returns at once, and a
 * foreign log is set aside before a retry. An unreachable store gives the fatal message and is
 * left as it is. Any other failure is recovered before a last try.
 */
#include "app/model_container.h"

#include "app/store_recovery.h"
#include "store/app_paths.h"

namespace {

ModelContainerResult fatal(const StoreError& error)
{
    return {nullptr, QStringLiteral("Brindlemoor can't open your game library: ") + error.message};
}

} // namespace

ModelContainerResult makeModelContainer(const AppPaths& paths, QSettings& settings, const StoreOpener& open)
{
    const QString storePath = paths.storeFile();
    ModelContext::OpenResult first = open(storePath);
    if (first.context)
        return {std::move(first.context), {}};
    if (first.error && first.error->kind == StoreError::Kind::ForeignLog) {
        // Opening with that log would turn the library into the other one.
        if (!setAsideForeignLog(storePath, paths.recoveryFolder(), settings).cleared)
            return fatal(*first.error);
        first = open(storePath);
        if (first.context)
            return {std::move(first.context), {}};
    }
    if (first.error && first.error->kind == StoreError::Kind::Unreachable)
        return fatal(*first.error);

    // This is reached also when the open after setting the log aside failed in another way, or
    // when an open gave neither a context nor an error.
    recoverCorruptStore(storePath, paths.recoveryFolder(), settings);

    ModelContext::OpenResult second = open(storePath);
    if (second.context)
        return {std::move(second.context), {}};
    return fatal(second.error.value_or(StoreError{StoreError::Kind::Unreadable, QStringLiteral("The cause is unknown.")}));
}
