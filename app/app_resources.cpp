#include "app_resources.h"

#include <QFile>

// Resources linked from a static library must be registered by hand, and the
// macro only works outside any namespace.
static void RegisterResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(vorel);
        return true;
    }();
    (void)registered;
}

namespace vorel::app {

QIcon AppIcon() {
    RegisterResources();
    QIcon icon;
    for (const int size : {16, 32, 64}) icon.addFile(QStringLiteral(":/vorel/icon128_%1.png").arg(size));
    return icon;
}

QString AboutLine() {
    RegisterResources();
    QFile file(QStringLiteral(":/vorel/about.txt"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

}  // namespace vorel::app
