#include "application.h"

#include "main_dialog.h"

#include <QPixmap>
#include <QTimer>

namespace vorel::app {

CApplication::CApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool CApplication::InitInstance(const QString& screenshotPath) {
    CMainDialog dialog;
    if (screenshotPath.isEmpty()) {
        dialog.exec();
        return true;
    }
    bool saved = false;
    dialog.show();
    // Active, as a user sees it: the focused button 1000 is drawn as the default.
    dialog.activateWindow();
    // Grab once the window has been laid out and painted.
    QTimer::singleShot(500, &dialog, [&] {
        saved = dialog.grab().save(screenshotPath, "PNG");
        dialog.done(QDialog::Rejected);
    });
    dialog.exec();
    return saved;
}

}  // namespace vorel::app
