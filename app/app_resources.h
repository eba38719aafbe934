#pragma once

#include <QIcon>
#include <QString>

namespace vorel::app {

// Icon 128: a ladder rung on a chip.
QIcon AppIcon();

// The About box's second line.
QString AboutLine();

}  // namespace vorel::app
