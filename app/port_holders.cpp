#include "port_holders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vorel::app {

QStringList PortHolders(const QString& device) {
    QStringList holders;
#ifdef Q_OS_LINUX
    const QString target = QFileInfo(device).canonicalFilePath();
    if (target.isEmpty()) return holders;
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid == self || pid.toLongLong() <= 0) continue;
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        // A process whose files one may not see is passed over.
        for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
            if (fd.symLinkTarget() != target) continue;
            QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
            const QString name = comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed()
                                                                : QString();
            holders << QStringLiteral("%1，进程 %2").arg(name, pid);
            break;
        }
    }
#else
    Q_UNUSED(device);
#endif
    return holders;
}

}  // namespace vorel::app
