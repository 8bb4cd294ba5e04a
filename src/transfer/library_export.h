#pragma once

#include "store/app_paths.h"
#include "transfer/backup_package_writer.h"
#include "transfer/brindle_backup_document.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QLocale>
#include <QObject>

#include <optional>

class ModelContext;

// "Export Backup Package": the library leaves as a backup package holding the board's
// exchange table, its columns and every image file of the user's own that the library
// points to.
// Every image the application stores lies in its media folder or its Documents folder,
// and only files there are packed. The main window keeps one and asks where to save
// between `prepare` and `save`.
class LibraryExport : public QObject
{
    Q_OBJECT

public:
    LibraryExport(const ModelContext& context, const AppPaths& paths, QObject* parent = nullptr);
    ~LibraryExport() override;

    // "Brindlemoor_Backup_" and the date and time in the user's locale, for example
    // "Brindlemoor_Backup_2024-03-07_3-05_PM": the same for every export of one minute.
    static QString defaultFileName(const QDateTime& now, const QLocale& locale = QLocale());

    // Proposes the dated name and builds the package of the library as it is now: the
    // board's table and the image files its games name. Images are only looked at, not
    // read (except two that share a name, to compare them). Refused (false, nothing
    // changed) while a package is being written.
    bool prepare(const QDateTime& now = QDateTime::currentDateTime());
    // The default name of the save dialog: "Brindlemoor_Backup" until the first export.
    QString exportFilename() const { return m_exportFilename; }
    const std::optional<BrindleBackupDocument>& generatedBackupDocument() const { return m_document; }

    // Writes the prepared package to `destination` on a worker thread and announces the
    // outcome with `saveFinished`. Refused (false) while another package is being
    // written, or when nothing is prepared.
    bool save(const QString& destination);
    bool isWriting() const { return m_writing; }

Q_SIGNALS:
    void saveFinished(const QString& destination, const PackageWriteResult& result);

private:
    const ModelContext& m_context;
    const QStringList m_mediaFolders;
    QString m_exportFilename = QStringLiteral("Brindlemoor_Backup");
    std::optional<BrindleBackupDocument> m_document;
    QString m_destination;
    bool m_writing = false;
    QFutureWatcher<PackageWriteResult> m_writer;
};

// The path with the package extension, added when the user left it out.
QString withBackupExtension(const QString& path);
