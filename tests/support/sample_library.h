#pragma once

#include <QString>

#include <memory>

class ModelContext;

// Fills a context with a deterministic library for tests, benchmarks and screenshots:
// five categorised columns and `gameCount` games with realistic genres, platforms,
// dates, prices, ratings and play times, including the awkward values (absent,
// zero and negative times, no release date, no platforms, unrated games).
struct SampleLibraryOptions
{
    int gameCount = 200;
    unsigned seed = 1;
    // When set, the first few games get small local cover images written here
    // (as "file://" URLs); otherwise every cover is a remote address.
    QString mediaFolder;
    int localCoverCount = 4;
};

class SampleLibrary
{
public:
    static void build(ModelContext& context, const SampleLibraryOptions& options = {});
};

// A new store at `storePath` holding the sample library; null when the store cannot be
// opened.
std::unique_ptr<ModelContext> openSampleLibrary(const QString& storePath, const SampleLibraryOptions& options);
std::unique_ptr<ModelContext> openSampleLibrary(const QString& storePath, int gameCount);
