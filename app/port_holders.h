#pragma once

#include <QStringList>

namespace vorel::app {

// The other programs that hold `device` open, each as "name，进程 pid", as
// far as the system tells (on Linux, the open files listed under /proc of
// the processes one may look into). Empty elsewhere or when none is found.
QStringList PortHolders(const QString& device);

}  // namespace vorel::app
