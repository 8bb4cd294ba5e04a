// Starts a transfer that copies one large image, to be killed by a test while it copies:
// what an export or an import killed midway leaves behind.
//   transfer_killed export DESTINATION IMAGE   writes a package holding IMAGE
//   transfer_killed import PACKAGE DOCUMENTS   imports PACKAGE, copying its images into DOCUMENTS
#include "transfer/backup_package_writer.h"
#include "transfer/import_source.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    if (args[1] == u"export") {
        const BrindleBackupDocument document{QStringLiteral("\"Title\"\n"), {{QStringLiteral("big.png"), args[3]}}};
        return writeBackupPackage(document, args[2]).saved ? 0 : 1;
    }
    if (args[1] == u"import")
        return readImportSource(args[2], args[3]).problem ? 1 : 0;
    return 2;
}
