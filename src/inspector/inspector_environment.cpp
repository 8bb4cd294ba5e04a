#include "inspector/inspector_environment.h"

#include "model/game.h"

#include <QFileDialog>
#include <QImageReader>

namespace {

// Every picture format the application can show, in either letter case.
QString imageNameFilter()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString extension = QString::fromLatin1(format);
        patterns << QStringLiteral("*.") + extension.toLower() << QStringLiteral("*.") + extension.toUpper();
    }
    patterns.removeDuplicates();
    return QStringLiteral("Images (%1)").arg(patterns.join(u' '));
}

} // namespace

QStringList pickImageFiles(QWidget* parent)
{
    return QFileDialog::getOpenFileNames(parent, QStringLiteral("Choose Images"), QString(), imageNameFilter());
}

void addCustomMedia(Game* game, CustomMediaType kind, ModelContext* undoManager,
                    const InspectorEnvironment& environment, QWidget* parent)
{
    if (!game)
        return;
    const QPointer<Game> target(game);
    const QStringList picked = environment.pickImages(parent);
    // The panel is modal: the game may have gone while it was open.
    if (!target || !target->isLive())
        return;
    environment.media.addCustomMedia(*target, kind, picked, undoManager, environment.services.fetchIGDBVerticalCover);
}
