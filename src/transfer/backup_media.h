#pragma once

#include "transfer/brindle_backup_document.h"

#include <QHash>
#include <QStringList>

// The user's own image files that a backup carries, and the names they get in the
// package's "Media" folder.
class BackupMedia
{
public:
    // The files that the URL texts name: "file://" URLs once every "#custom" is removed.
    // Only readable regular files that lie inside one of `allowedFolders`, with links
    // and ".." resolved, are taken; web addresses, empty texts and everything else are
    // passed over, so a hand-edited reference cannot carry a file from elsewhere into a
    // package. A file keeps the name its reference gives it unless a file with other
    // bytes took it first, or an import would refuse it; it then gets a fresh one. Files
    // with equal bytes share one entry. Reads no file except to compare two that share a
    // name.
    static BackupMedia collect(const QStringList& urlTexts, const QStringList& allowedFolders);

    const QList<BackupMediaFile>& files() const { return m_files; }
    // The URL text as the package's table holds it: pointing at the fresh name when its
    // file was renamed, otherwise unchanged.
    QString packagedURL(const QString& urlText) const;

private:
    QList<BackupMediaFile> m_files;
    QHash<QString, QString> m_renamed; // path as referenced → name in the package
};

// "cover.png" with the number 2 gives "cover-2.png": the names an image gets when a
// different file already has its own.
QString numberedMediaName(const QString& name, int n);

// The local file that an image URL text names, with "#custom" removed wherever it stands;
// nothing for a text that is not a well-formed "file://" URL.
std::optional<QString> localImagePath(const QString& urlText);
