// Writes a sound file the way the application does, prints the folder it went into,
// then waits for its input to close, so the test can kill it while its folder is in use.
#include "widgets/sound_folder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <vector>

#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::vector<float> samples(64, 0.25f);
    const QString file = writeTemporarySoundFile(QStringLiteral("Probe.wav"), samples, 44100);
    if (file.isEmpty())
        return 2;
    QTextStream(stdout) << QFileInfo(file).absolutePath() << Qt::endl;
    char byte;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
    return 0;
}
