#include "transfer/backup_media.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include <vector>

namespace {

const QString kCustomSuffix = QStringLiteral("#custom");

struct Source
{
    QString path; // as the reference names it
    QString file; // the file itself, links resolved: what is read
    QString name;
    qint64 size = 0;
};

bool sameBytes(const Source& a, const Source& b)
{
    if (a.size != b.size)
        return false;
    QFile fa(a.file), fb(b.file);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 chunk = 256 * 1024;
    while (true) {
        const QByteArray x = fa.read(chunk);
        const QByteArray y = fb.read(chunk);
        if (x != y)
            return false;
        if (x.isEmpty())
            return fa.error() == QFile::NoError && fb.error() == QFile::NoError;
    }
}

// The name itself when no file has taken it, else the first free numbered name.
QString freshName(const QString& name, const QSet<QString>& taken)
{
    QString usable = name;
    usable.replace(u'\\', u'_');
    if (isAcceptedMediaName(usable) && !taken.contains(usable))
        return usable;
    for (int n = 2;; ++n) {
        const QString candidate = numberedMediaName(usable, n);
        if (!taken.contains(candidate))
            return candidate;
    }
}

// The folders as they lie on disk, links resolved; folders that do not exist are left out.
QStringList canonicalFolders(const QStringList& folders)
{
    QStringList canonical;
    for (const QString& folder : folders) {
        const QString path = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
        if (!path.isEmpty())
            canonical << (path.endsWith(u'/') ? path : path + u'/');
    }
    return canonical;
}

bool liesInside(const QString& canonicalFile, const QStringList& canonicalFolders)
{
    for (const QString& folder : canonicalFolders)
        if (canonicalFile.startsWith(folder))
            return true;
    return false;
}

} // namespace

QString numberedMediaName(const QString& name, int n)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    return QStringLiteral("%1-%2%3").arg(base).arg(n).arg(extension);
}

bool isAcceptedMediaName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\');
}

std::optional<QString> localImagePath(const QString& urlText)
{
    QString text = urlText;
    text.remove(kCustomSuffix);
    if (!text.startsWith(QLatin1String("file://")))
        return std::nullopt;
    // Strict: a malformed escape makes no path, and the path is decoded exactly once.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile() || url.toLocalFile().isEmpty())
        return std::nullopt;
    return QDir::cleanPath(url.toLocalFile());
}

BackupMedia BackupMedia::collect(const QStringList& urlTexts, const QStringList& allowedFolders)
{
    const QStringList folders = canonicalFolders(allowedFolders);
    std::vector<Source> sources;
    QSet<QString> seenPaths;
    for (const QString& text : urlTexts) {
        const auto path = localImagePath(text);
        if (!path || seenPaths.contains(*path))
            continue;
        seenPaths.insert(*path);
        // Only regular files in the allowed folders, once every link and ".." is resolved:
        // a folder, a pipe or a file elsewhere is passed over like an unreadable file.
        const QFileInfo referenced(*path);
        const QString file = referenced.canonicalFilePath();
        const QFileInfo info(file);
        if (!file.isEmpty() && liesInside(file, folders) && info.isFile() && info.isReadable())
            sources.push_back({*path, file, referenced.fileName(), info.size()});
    }

    BackupMedia media;
    QSet<QString> taken;
    // Every source already packed, by its own name, to find equal bytes among them.
    QHash<QString, std::vector<std::pair<const Source*, QString>>> packedByOwnName;
    auto pack = [&](const Source& source, const QString& name) {
        media.m_files.append({name, source.file});
        taken.insert(name);
        packedByOwnName[source.name].push_back({&source, name});
        if (name != source.name)
            media.m_renamed.insert(source.path, name);
    };
    auto shareEqual = [&](const Source& source) {
        for (const auto& [packed, name] : packedByOwnName.value(source.name)) {
            if (sameBytes(source, *packed)) {
                if (name != source.name)
                    media.m_renamed.insert(source.path, name);
                return true;
            }
        }
        return false;
    };

    // First every file that can keep its name, so a file never loses its own name to
    // another's fresh one; then the rest.
    std::vector<const Source*> renamedLater;
    for (const Source& source : sources) {
        if (isAcceptedMediaName(source.name) && !taken.contains(source.name))
            pack(source, source.name);
        else
            renamedLater.push_back(&source);
    }
    for (const Source* source : renamedLater)
        if (!shareEqual(*source))
            pack(*source, freshName(source->name, taken));
    return media;
}

QString BackupMedia::packagedURL(const QString& urlText) const
{
    const auto path = localImagePath(urlText);
    const auto renamed = path ? m_renamed.constFind(*path) : m_renamed.constEnd();
    if (renamed == m_renamed.constEnd())
        return urlText;

    QString text = urlText;
    text.remove(kCustomSuffix);
    QUrl url(text);
    const QString oldPath = url.path();
    url.setPath(oldPath.left(oldPath.lastIndexOf(u'/') + 1) + *renamed);
    return url.toString(QUrl::FullyEncoded) + (urlText.endsWith(kCustomSuffix) ? kCustomSuffix : QString());
}
