// Writes the sample library of N games in five columns to a store file, for the
// start-up measurements of bench/startup-side-by-side.
// Run: ./build/bench/make_sample_store STORE N
#include "model/process_time_zone.h"
#include "store/model_context.h"
#include "support/sample_library.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s STORE GAMES\n", argv[0]);
        return 2;
    }
    std::unique_ptr<ModelContext> context = openSampleLibrary(QString::fromLocal8Bit(argv[1]), std::atoi(argv[2]));
    if (!context) {
        std::fprintf(stderr, "could not open %s\n", argv[1]);
        return 1;
    }
    context->processPendingChanges();
    return context->save() ? 0 : 1;
}
