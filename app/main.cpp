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
    parser.addPositionalArgument(QStringLiteral("PROGRAM"), QStringLiteral("Ladder program file (.pmw) to start with"),
                                 QStringLiteral("[PROGRAM]"));
    parser.process(app);

    if (!app.InitInstance(parser.value(screenshot), parser.positionalArguments().value(0))) {
        std::fprintf(stderr, "vorel-gui: could not save the screenshot to %s\n",
                     parser.value(screenshot).toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
