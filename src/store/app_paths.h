#pragma once

#include <QString>
#include <QStringList>

// Where the application keeps its files, all below one application-support folder
// (the XDG data home), so tests can point everything at a temporary folder.
class AppPaths
{
public:
    explicit AppPaths(QString applicationSupport);
    // The user's real folders.
    static AppPaths standard();

    // Empty when the system has no such folder.
    QString applicationSupport() const { return m_applicationSupport; }
    QString storeFile() const;
    // Each recovery saves its copies in a folder of its own below this one.
    QString recoveryFolder() const;
    QString mediaFolder() const;
    QString documentsFolder() const;
    // The folders the user's own pictures may be read from: the media folder, and the
    // documents folder, where an imported backup's pictures wait until they are used.
    QStringList ownPictureFolders() const { return {mediaFolder(), documentsFolder()}; }

private:
    QString below(const QString& relativePath) const;

    QString m_applicationSupport;
};
