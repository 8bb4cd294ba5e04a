/*
 * Writes sounds into one folder per run under the system temporary directory and sweeps away
 * folders of the same prefix left by earlier runs. The RunTemporaryFolder is made on first use and
 * held for the run's life. It is removed through a Qt post routine that is registered on the first
 * write.
 */
#include "widgets/sound_folder.h"

#include "widgets/run_temporary_folder.h"
#include "widgets/wav_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

namespace {

const QString SoundFolderPrefix = QStringLiteral("Brindlemoor-sounds");

RunTemporaryFolder& soundFolder()
{
    // A function-local static is built once, thread-safely, on the first call; if the folder can't
    // be made, it stays invalid for the whole run.
    static RunTemporaryFolder folder(QDir::tempPath(), SoundFolderPrefix);
    return folder;
}

} // namespace

QString writeTemporarySoundFile(const QString& name, std::span<const float> samples, int sampleRate, int channels)
{
    RunTemporaryFolder& folder = soundFolder();
    // The process ends without the statics' teardown, so the folder goes with the
    // application instead.
    static const bool removedAtQuit = [] {
        qAddPostRoutine([] { soundFolder().remove(); });
        return true;
    }();
    Q_UNUSED(removedAtQuit);
    if (!folder.isValid())
        return QString();
    QSaveFile file(folder.filePath(name));
    // QSaveFile writes to a temporary file and moves it into place only on commit, so a failed
    // write leaves no partial WAV under `name`.
    if (!file.open(QIODevice::WriteOnly) || file.write(wavFromSamples(samples, sampleRate, channels)) < 0 || !file.commit())
        return QString();
    return file.fileName();
}

void removeLeftoverSoundFolders()
{
    RunTemporaryFolder::removeLeftovers(QDir::tempPath(), SoundFolderPrefix);
}
