#include "port_holders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace vorel::app {
namespace {

QString Holder(const QString& name, qint64 pid) { return QStringLiteral("%1，进程 %2").arg(name).arg(pid); }

// The owner of the device's lock file, "LCK.." and its name below /dev with
// '/' as '_', in the folders serial programs keep such locks in.
QStringList LockOwner(const QString& device) {
    const QString prefix = QStringLiteral("/dev/");
    if (!device.startsWith(prefix)) return {};
    const QString lockName = QStringLiteral("LCK..") + device.mid(prefix.size()).replace(QLatin1Char('/'), QLatin1Char('_'));
    for (const QString& folder : {QStringLiteral("/var/lock"), QStringLiteral("/run/lock"), QStringLiteral("/etc/locks"),
                                  QStringLiteral("/var/spool/locks"), QStringLiteral("/var/spool/uucp"), QDir::tempPath()}) {
        const QString path = QDir(folder).filePath(lockName);
        if (!QFileInfo::exists(path)) continue;
        qint64 pid = 0;
        QString host, name;
        // A lock left by a program that has ended holds nothing.
        if (QLockFile(path).getLockInfo(&pid, &host, &name) && pid > 0 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)))
            return {Holder(name, pid)};
    }
    return {};
}

// Processes with the device among their open files.
QStringList OpenedBy(const QString& device) {
    QStringList holders;
    const QString target = QFileInfo(device).canonicalFilePath();
    if (target.isEmpty()) return holders;
    const qint64 self = QCoreApplication::applicationPid();
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const qint64 pid = entry.toLongLong();
        if (pid <= 0 || pid == self) continue;
        // A process whose files one may not see is passed over.
        const QDir fds(proc.filePath(entry + QStringLiteral("/fd")));
        for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
            if (fd.symLinkTarget() != target) continue;
            QFile comm(proc.filePath(entry + QStringLiteral("/comm")));
            holders << Holder(comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString(), pid);
            break;
        }
    }
    return holders;
}

}  // namespace

QStringList PortHolders(const QString& device) {
#ifdef Q_OS_LINUX
    const QStringList owner = LockOwner(device);
    return owner.isEmpty() ? OpenedBy(device) : owner;
#else
    Q_UNUSED(device);
    return {};
#endif
}

}  // namespace vorel::app
