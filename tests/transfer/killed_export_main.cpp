// Writes a backup package holding one image, to be killed by the test while it copies
// the image: what an export killed midway leaves behind.
//   transfer_killed_export DESTINATION IMAGE
#include "transfer/backup_package_writer.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const BrindleBackupDocument document{QStringLiteral("\"Title\"\n"),
                                         {{QStringLiteral("big.png"), QString::fromLocal8Bit(argv[2])}}};
    return writeBackupPackage(document, QString::fromLocal8Bit(argv[1])).saved ? 0 : 1;
}
