#pragma once

#include "monitor_window.h"

#include <QApplication>
#include <QString>

namespace vorel::app {

// Qt's own texts (file dialogs, buttons of boxes) in Chinese, like the rest
// of the dialog, whatever the system's language. Returns false when Qt's
// Chinese catalogue was found neither beside the program nor in Qt's folder.
bool InstallQtTranslations(QCoreApplication& app);

// The application object: runs the main dialog modally; the program ends
// when the dialog ends.
class CApplication : public QApplication {
    Q_OBJECT
public:
    CApplication(int& argc, char** argv);

    // Runs the dialog, with `program` already chosen when not empty (as if
    // with "浏览"). With a screenshot path, shows the dialog, saves its
    // picture as PNG and ends instead; returns false if that failed.
    bool InitInstance(const QString& screenshotPath = {}, const QString& program = {});
    // Runs the monitor window alone for `options.program`, its port and
    // compiler directory those the dialog stored unless given. With a
    // screenshot path, saves its picture after 2 s of live updates (or what
    // it shows after five minutes without any) and ends; returns false if
    // nothing live could be pictured or the picture not saved.
    bool RunMonitor(MonitorOptions options, const QString& screenshotPath = {});
};

}  // namespace vorel::app
