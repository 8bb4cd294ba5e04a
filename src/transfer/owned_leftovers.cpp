#include "transfer/owned_leftovers.h"

#include "transfer/folder_entries.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>

#include <signal.h>
#include <unistd.h>

// A leftover's name: ".<destination>.<kind>-<process id>-<machine>-<random>".

namespace {

QLatin1String kindName(LeftoverKind kind)
{
    return kind == LeftoverKind::Partial ? QLatin1String("partial") : QLatin1String("replaced");
}

// Tells this machine from others that share a folder over the network, where a process
// id of ours means nothing.
const QString& machineTag()
{
    static const QString tag = [] {
        QByteArray machine = QSysInfo::machineUniqueId();
        if (machine.isEmpty())
            machine = QSysInfo::machineHostName().toUtf8();
        return QString::fromLatin1(QCryptographicHash::hash(machine, QCryptographicHash::Sha256).left(4).toHex());
    }();
    return tag;
}

// A process that is gone: a process id that is not in use. One that was reused since
// counts as running, which only keeps a leftover longer.
bool isGone(const QString& processID)
{
    bool valid = false;
    const qlonglong pid = processID.toLongLong(&valid);
    if (!valid || pid <= 0 || pid != qlonglong(pid_t(pid)))
        return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

bool exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString ownedLeftoverName(const QString& destinationName, LeftoverKind kind)
{
    // In one go: a "%3" in the destination's name stays as it is.
    return QStringLiteral(".%1.%2-%3-%4-%5")
        .arg(destinationName, kindName(kind), QString::number(QCoreApplication::applicationPid()), machineTag(),
             QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
}

void removeAbandonedLeftovers(const QString& folder)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+)\\.(partial|replaced)-(\\d+)-([0-9a-f]{8})-[0-9a-f]{16}$"));
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList({QStringLiteral(".*.partial-*"), QStringLiteral(".*.replaced-*")},
                                                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QRegularExpressionMatch match = pattern.match(entry.fileName());
        if (!match.hasMatch() || entry.isSymLink() || match.captured(4) != machineTag() || !isGone(match.captured(3)))
            continue;
        const QString destination = dir.filePath(match.captured(1));
        if (match.captured(2) == kindName(LeftoverKind::Replaced) && !exists(destination)) {
            // The old package is all there is: it goes back, or stays for another try.
            moveEntry(entry.filePath(), destination);
            continue;
        }
        removeEntry(entry.filePath());
    }
}
