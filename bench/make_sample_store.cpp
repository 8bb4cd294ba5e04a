// Writes the sample library of N games in five columns to a store file, for the
// start-up measurements of bench/startup-side-by-side. With a media folder, the first
// LOCAL_COVERS games get small cover pictures of their own there ("file://" covers).
// Run: ./build/bench/make_sample_store STORE N [MEDIA_FOLDER LOCAL_COVERS]
#include "model/process_time_zone.h"
#include "store/model_context.h"
#include "support/sample_library.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    pinLocalTimeZone();
    // The cover pictures are drawn with text, which needs fonts, so a GUI application
    // without a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: %s STORE GAMES [MEDIA_FOLDER LOCAL_COVERS]\n", argv[0]);
        return 2;
    }
    SampleLibraryOptions options;
    options.gameCount = std::atoi(argv[2]);
    if (argc == 5) {
        options.mediaFolder = QString::fromLocal8Bit(argv[3]);
        options.localCoverCount = std::atoi(argv[4]);
    }
    std::unique_ptr<ModelContext> context = openSampleLibrary(QString::fromLocal8Bit(argv[1]), options);
    if (!context) {
        std::fprintf(stderr, "could not open %s\n", argv[1]);
        return 1;
    }
    context->processPendingChanges();
    return context->save() ? 0 : 1;
}
