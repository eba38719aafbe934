#include "application.h"

#include <QCommandLineParser>

#include <cstdio>

int main(int argc, char** argv) {
    vorel::app::CApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vorel: convert a ladder program, build it and download it to the board"));
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Show the dialog, save its picture to FILE (PNG) and end."),
                                        QStringLiteral("FILE"));
    parser.addOption(screenshot);
    const QCommandLineOption monitor(QStringLiteral("monitor"),
                                     QStringLiteral("Open the monitor window (监视) on PROGRAM alone, live over the "
                                                    "stored serial port."),
                                     QStringLiteral("PROGRAM"));
    const QCommandLineOption simulate(QStringLiteral("simulate"),
                                      QStringLiteral("With --monitor: build the program and run it in the s51 simulator."));
    const QCommandLineOption compilerDir(QStringLiteral("compiler-dir"),
                                         QStringLiteral("With --simulate: the folder of C51.exe, BL51.exe and OH51.exe "
                                                        "(default: the stored compiler directory)."),
                                         QStringLiteral("DIR"));
    parser.addOptions({monitor, simulate, compilerDir});
    parser.addPositionalArgument(QStringLiteral("PROGRAM"), QStringLiteral("Ladder program file (.pmw) to start with"),
                                 QStringLiteral("[PROGRAM]"));
    parser.process(app);
    if (parser.isSet(monitor)) {
        vorel::app::MonitorOptions options;
        options.program = parser.value(monitor);
        options.simulate = parser.isSet(simulate);
        options.compilerDir = parser.value(compilerDir);
        if (!app.RunMonitor(options, parser.value(screenshot))) {
            std::fprintf(stderr, "vorel-gui: could not picture the live monitor in %s\n",
                         parser.value(screenshot).toLocal8Bit().constData());
            return 1;
        }
        return 0;
    }

    if (!app.InitInstance(parser.value(screenshot), parser.positionalArguments().value(0))) {
        std::fprintf(stderr, "vorel-gui: could not save the screenshot to %s\n",
                     parser.value(screenshot).toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
