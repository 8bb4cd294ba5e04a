// Starts a transfer that copies one image and stops for good in the copy, to be killed by
// a test: what an export or an import killed midway leaves behind.
//   transfer_killed export DESTINATION IMAGE   writes a package holding IMAGE
//   transfer_killed import PACKAGE DOCUMENTS   imports PACKAGE, copying its images into DOCUMENTS
// It says "ready" once the copy's file is made and waits there, however fast the file
// system would have copied.
#include "transfer/backup_package_writer.h"
#include "transfer/import_source.h"

#include <QCoreApplication>
#include <QTextStream>

#include <unistd.h>

// Takes the place of the C library's for this program's copies (copyIntoNewFile), which
// ask for it only once the new file is open.
extern "C" ssize_t copy_file_range(int, off64_t*, int, off64_t*, size_t, unsigned int) noexcept
{
    QTextStream(stdout) << "ready" << Qt::endl;
    for (;;)
        ::pause();
}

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
