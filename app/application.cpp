#include "application.h"

#include "main_dialog.h"
#include "settings_file.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>

namespace vorel::app {

bool InstallQtTranslations(QCoreApplication& app) {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    // Beside the program first (a Windows installation), then Qt's own folder.
    const QStringList folders{QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    bool base = false;
    for (const char* catalogue : {"qtbase", "qtserialport"}) {
        auto* translator = new QTranslator(&app);
        bool loaded = false;
        for (const QString& folder : folders)
            if ((loaded = translator->load(chinese, QString::fromLatin1(catalogue), QStringLiteral("_"), folder))) break;
        if (loaded) {
            QCoreApplication::installTranslator(translator);
            base |= QLatin1String(catalogue) == QLatin1String("qtbase");
        } else {
            delete translator;
        }
    }
    return base;
}

CApplication::CApplication(int& argc, char** argv) : QApplication(argc, argv) { InstallQtTranslations(*this); }

bool CApplication::InitInstance(const QString& screenshotPath, const QString& program) {
    CMainDialog dialog;
    if (!program.isEmpty()) dialog.ChooseProgram(QFileInfo(program).absoluteFilePath());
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

bool CApplication::RunMonitor(MonitorOptions options, const QString& screenshotPath) {
    if (options.compilerDir.isEmpty())
        options.compilerDir = QString::fromStdString(LoadSetting(CompilerDirSettingsPath()).text);
    if (options.port.isEmpty()) options.port = QString::fromStdString(LoadSetting(PortSettingsPath()).text);
    options.program = QFileInfo(options.program).absoluteFilePath();
    MonitorWindow window(options);
    window.show();
    if (screenshotPath.isEmpty()) {
        exec();
        return true;
    }
    // A build and s51's start come first: the 2 s of live updates count from the first refresh.
    constexpr int kShotLimitMs = 300000;
    bool live = false;
    bool saved = false;
    auto shoot = [&] {
        saved = window.grab().save(screenshotPath, "PNG");
        quit();
    };
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &window, [&] {
        if (live || window.Refreshes() == 0) return;
        live = true;
        QTimer::singleShot(2000, &window, shoot);
    });
    watch.start(100);
    QTimer::singleShot(kShotLimitMs, &window, shoot);
    exec();
    return saved && live;
}

}  // namespace vorel::app
