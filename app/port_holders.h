#pragma once

#include <QStringList>

namespace vorel::app {

// The other programs that hold `device` open, each as "name，进程 pid", as
// far as the system tells: the serial lock file's owner (the lock that Qt's
// serial ports and other serial programs take), else, on Linux, the
// processes whose open files under /proc one may look into. Empty when
// none is found.
QStringList PortHolders(const QString& device);

}  // namespace vorel::app
