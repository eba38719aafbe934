// The main dialog as its users know it: start-up, the two choices, the
// conversion command, the system commands, keys and font.
#include "about_dialog.h"
#include "app_test_support.h"
#include "application.h"
#include "dialog_layout.h"
#include "dialog_units.h"
#include "main_dialog.h"
#include "monitor_window.h"
#include "port_dialog.h"
#include "settings_file.h"
#include "texts.h"

#include <QClipboard>
#include <QComboBox>
#include <QScreen>
#include <QScrollBar>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QtTest>

using namespace vorel::app;

namespace {

const QByteArray kHeader = "/* test prologue */\r\nvoid main(void)\r\n{\r\n";
const QByteArray kEndText = "\t\t_END\r\n}\r\n";

// A ladder program whose body is just the END word.
QByteArray EndOnlyProgram() { return QByteArray(348, '\0') + QByteArray("\x0F\x00", 2); }

QString CompilerSettings() { return QString::fromStdString(vorel::CompilerDirSettingsPath().string()); }
QString PortSettings() { return QString::fromStdString(vorel::PortSettingsPath().string()); }

QString Shown(const CMainDialog& dialog, int id) {
    const QString name = QString::number(id);
    if (auto* multi = dialog.findChild<QPlainTextEdit*>(name)) return multi->toPlainText();
    return dialog.findChild<QLineEdit*>(name)->text();
}

QPushButton* Button(const CMainDialog& dialog, int id) {
    return dialog.findChild<QPushButton*>(QString::number(id));
}

}  // namespace

class TestMainDialog : public QObject {
    Q_OBJECT
private slots:
    void startUpShowsStoredCompilerDir_data();
    void startUpShowsStoredCompilerDir();
    void compilerDirChoice_data();
    void compilerDirChoice();
    void compilerDirLacksTools_data();
    void compilerDirLacksTools();
    void compilerDirKeptWhenItCannotBeStored();
    void browse_data();
    void browse();
    void convertWithoutProgramAsksFirst();
    void convert_data();
    void convert();
    void compileErrorNamesTheStep_data();
    void compileErrorNamesTheStep();
    void toolThatCannotStartIsSaidInTheBox();
    void qtTextsInChinese();
    void toolsRunBesideTheEventLoop();
    void doubleClickBuildsOnce();
    void closingDuringTheBuildAsksFirst_data();
    void closingDuringTheBuildAsksFirst();
    void secondConvertSkipsTheFileDialog();
    void cutOffInstructionIsReported();
    void systemCommands_data();
    void systemCommands();
    void portChoice_data();
    void portChoice();
    void keys_data();
    void keys();
    void focusedChildGoesSafely();
    void longTextsStayReadable();
    void fieldsOnlyShow();
    void contextMenuFromKeyboard_data();
    void contextMenuFromKeyboard();
    void monitorOpensOnChosenProgramAndPort();
    void downloadMethodIsRemembered();
    void secondWindowIsNotOnTheFirst();
    void controlsFollowTemplate();
    void chineseGlyphsInDialogFont();
    void dialogUnits_data();
    void dialogUnits();
};

void TestMainDialog::startUpShowsStoredCompilerDir_data() {
    QTest::addColumn<std::optional<QByteArray>>("stored");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("unreadable");  // a folder stands where the file would be
    QTest::newRow("no settings file") << std::optional<QByteArray>() << QString() << false << false;
    QTest::newRow("empty file") << std::optional<QByteArray>("") << QString() << false << false;
    QTest::newRow("directory") << std::optional<QByteArray>("/opt/keil/c51/bin/") << "/opt/keil/c51/bin/" << false << false;
    QTest::newRow("line end kept") << std::optional<QByteArray>("/opt/k/\r\n") << "/opt/k/\r\n" << false << false;
    QTest::newRow("Chinese folder") << std::optional<QByteArray>("/home/用户/工具/") << "/home/用户/工具/" << false << false;
    QTest::newRow("text ends at zero byte") << std::optional<QByteArray>(QByteArray("/a/\0junk", 8)) << "/a/" << false << false;
    // Longer than the 255 bytes a directory may have: not used, and said so.
    QTest::newRow("too long") << std::optional<QByteArray>("/" + QByteArray(300, 'k') + "/") << QString() << true << false;
    // A file that cannot be read leaves the directory empty without a word.
    QTest::newRow("unreadable") << std::optional<QByteArray>() << QString() << false << true;
}

void TestMainDialog::startUpShowsStoredCompilerDir() {
    QFETCH(std::optional<QByteArray>, stored);
    QFETCH(QString, expected);
    QFETCH(bool, reported);
    QFETCH(bool, unreadable);
    FakeUser user;
    if (stored) QVERIFY(WriteFile(CompilerSettings(), *stored));
    if (unreadable) QVERIFY(QDir().mkpath(CompilerSettings()));

    CMainDialog dialog;
    QCOMPARE(dialog.GetCompilerDir(), expected);
    QCOMPARE(Shown(dialog, kIdEditCompilerDir), expected);
    QCOMPARE(user.messages.size(), reported ? 1 : 0);
}

void TestMainDialog::compilerDirChoice_data() {
    QTest::addColumn<QString>("stored");       // settings file at start; empty = none
    QTest::addColumn<QString>("chosen");       // empty = cancelled
    QTest::addColumn<QString>("expectedDir");
    QTest::addColumn<bool>("written");
    QTest::newRow("first choice") << "" << "/opt/keil/c51/bin/C51.exe" << "/opt/keil/c51/bin/" << true;
    QTest::newRow("other file, same folder") << "/opt/k/" << "/opt/k/BL51.exe" << "/opt/k/" << false;
    QTest::newRow("other folder") << "/opt/k/" << "/usr/keil/C51.exe" << "/usr/keil/" << true;
    QTest::newRow("case-only change") << "/opt/k/" << "/opt/K/C51.exe" << "/opt/K/" << true;
    QTest::newRow("cancelled") << "/opt/k/" << "" << "/opt/k/" << false;
    QTest::newRow("Chinese folder") << "" << "/工具/编译器/C51.exe" << "/工具/编译器/" << true;
}

void TestMainDialog::compilerDirChoice() {
    QFETCH(QString, stored);
    QFETCH(QString, chosen);
    QFETCH(QString, expectedDir);
    QFETCH(bool, written);
    FakeUser user;
    if (!stored.isEmpty()) QVERIFY(WriteFile(CompilerSettings(), stored.toUtf8()));
    CMainDialog dialog;
    // Whatever is written from now on is the choice's doing.
    QFile::remove(CompilerSettings());
    if (!chosen.isEmpty()) user.fileAnswers << chosen;

    Button(dialog, kIdCompilerDir)->click();

    QCOMPARE(user.fileRequests.size(), 1);
    QCOMPARE(user.fileRequests[0].initialPath, stored + "C51.exe");
    QCOMPARE(user.fileRequests[0].filter, QStringLiteral("可执行文件(*.exe)"));
    QCOMPARE(dialog.GetCompilerDir(), expectedDir);
    QCOMPARE(Shown(dialog, kIdEditCompilerDir), expectedDir);
    QCOMPARE(ReadFile(CompilerSettings()), written ? std::optional(expectedDir.toUtf8()) : std::nullopt);
    // None of these folders holds the tools: a choice says so at once.
    QCOMPARE(user.messages.size(), chosen.isEmpty() ? 0 : 1);
}

void TestMainDialog::compilerDirLacksTools_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("missing");  // empty: no message
    QTest::newRow("all three") << QStringList{"C51.exe", "BL51.exe", "OH51.exe"} << QString();
    QTest::newRow("compiler only") << QStringList{"C51.exe"} << QStringLiteral("BL51.exe、OH51.exe");
    QTest::newRow("none") << QStringList() << QStringLiteral("C51.exe、BL51.exe、OH51.exe");
    QTest::newRow("a folder named like a tool") << QStringList{"C51.exe", "BL51.exe", "OH51.exe/"}
                                                << QStringLiteral("OH51.exe");
}

void TestMainDialog::compilerDirLacksTools() {
    QFETCH(QStringList, present);
    QFETCH(QString, missing);
    FakeUser user;
    const QString dir = user.Path("keil") + "/";
    QVERIFY(QDir().mkpath(dir));
    for (const QString& name : present)
        QVERIFY(name.endsWith('/') ? QDir().mkpath(dir + name) : WriteScript(dir + name, "exit 0\n"));
    CMainDialog dialog;
    user.fileAnswers << dir + "readme.txt";

    Button(dialog, kIdCompilerDir)->click();

    // The choice is stored all the same.
    QCOMPARE(ReadFile(CompilerSettings()), std::optional(dir.toUtf8()));
    if (missing.isEmpty()) {
        QCOMPARE(user.messages, QStringList());
    } else {
        QCOMPARE(user.messages.size(), 1);
        QVERIFY2(user.messages[0].contains(dir) && user.messages[0].contains("缺少 " + missing + "。"),
                 qPrintable(user.messages[0]));
    }
}

void TestMainDialog::compilerDirKeptWhenItCannotBeStored() {
    FakeUser user;
    // A file where the settings folder should be: the settings cannot be written.
    const QString folder = QString::fromStdString(vorel::CompilerDirSettingsPath().parent_path().string());
    QVERIFY(WriteFile(folder, "not a folder"));
    CMainDialog dialog;
    user.fileAnswers << "/opt/keil/C51.exe";

    Button(dialog, kIdCompilerDir)->click();

    QCOMPARE(dialog.GetCompilerDir(), QStringLiteral("/opt/keil/"));
    // That it was not stored, then that the folder lacks the tools.
    QCOMPARE(user.messages.size(), 2);
    QVERIFY(user.messages[0].contains(folder));
}

void TestMainDialog::browse_data() {
    QTest::addColumn<QString>("chosen");  // empty = cancelled
    QTest::addColumn<QString>("expected");
    QTest::newRow("chosen") << "/work/梯形图/灯 1.pmw" << "/work/梯形图/灯 1.pmw";
    QTest::newRow("cancelled") << "" << "";
}

void TestMainDialog::browse() {
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    FakeUser user;
    CMainDialog dialog;
    if (!chosen.isEmpty()) user.fileAnswers << chosen;

    Button(dialog, kIdBrowse)->click();
    Button(dialog, kIdBrowse)->click();

    QCOMPARE(user.fileRequests.size(), 2);
    QCOMPARE(user.fileRequests[0].filter, QStringLiteral("梯形图文件 (*.pmw);;所有文件 (*.*)"));
    QCOMPARE(user.fileRequests[0].defaultSuffix, QStringLiteral("pmw"));
    QCOMPARE(user.fileRequests[0].initialPath, QString());
    // The next choice starts at the program chosen, in its folder.
    QCOMPARE(user.fileRequests[1].initialPath, expected);
    QCOMPARE(dialog.GetPmwPath(), expected);
    QCOMPARE(Shown(dialog, kIdEditPmwPath), expected);
}

void TestMainDialog::convertWithoutProgramAsksFirst() {
    FakeUser user;
    CMainDialog dialog;
    // Typed text is only shown, never taken as the program to convert.
    dialog.findChild<QLineEdit*>(QString::number(kIdEditPmwPath))->setText(user.Path("typed.pmw"));
    QVERIFY(WriteFile(user.Path("typed.pmw"), EndOnlyProgram()));
    QVERIFY(WriteFile(user.Path("PLC_S1.H"), kHeader));
    QDir::setCurrent(user.Dir());

    Button(dialog, kIdConvertDownload)->click();

    QCOMPARE(user.fileRequests.size(), 1);
    QCOMPARE(user.messages, QStringList{QStringLiteral("请先选择梯形图文件再运行！")});
    QCOMPARE(dialog.GetPmwPath(), QString());
    QCOMPARE(dialog.GetCFilePath(), QString());
    QVERIFY(!QFile::exists(user.Path("typed.C")));
}

// Stand-in tools of the chain: each records its argv and ends with the
// status given; the converter writes a HEX file of four bytes.
enum class Tools { None, CompilerFails, LinkerWarns, AllSucceed };

static bool WriteTools(const QString& dir, Tools tools) {
    const QByteArray log = "printf '%s|' \"$0\" \"$@\" >> \"$(dirname \"$0\")/calls.log\"; echo >> \"$(dirname \"$0\")/calls.log\"\n";
    const QByteArray compiler = tools == Tools::CompilerFails ? "echo 'lamp.C(2): error C141: syntax error'\nexit 1\n"
                                                              : "exit 0\n";
    const QByteArray linker = tools == Tools::LinkerWarns ? "exit 1\n" : "exit 0\n";
    const QByteArray converter = "printf ':0400000001020304F2\\r\\n:00000001FF\\r\\n' > \"$1.HEX\"\nexit 0\n";
    return WriteScript(dir + "/C51.exe", log + compiler) && WriteScript(dir + "/BL51.exe", log + linker) &&
           WriteScript(dir + "/OH51.exe", log + converter);
}

void TestMainDialog::convert_data() {
    QTest::addColumn<bool>("withHeader");
    QTest::addColumn<int>("tools");
    QTest::addColumn<QString>("message");  // the box's first line; empty: none
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("toolsRun");
    QTest::addColumn<QString>("hint");  // the hint's first line, after the box
    QTest::addColumn<QString>("advice");  // the second line, <dir> standing for the program's folder
    QTest::newRow("no compiler directory")
        << true << int(Tools::None) << QStringLiteral("转换成功完成！请自行编译！") << int(MessageKind::Information) << 0
        << QStringLiteral("转换成功完成！请自行编译！")
        << QStringLiteral("C 文件已写好：<dir>/灯.C。要在这里编译和下载，请点“编译器目录”选择 C51.exe 所在文件夹中的文件。");
    QTest::newRow("no header") << false << int(Tools::AllSucceed) << QStringLiteral("PLC_S1.H文件没找到，无法正常打开！")
                               << int(MessageKind::Error) << 0 << QStringLiteral("PLC_S1.H文件没找到，无法正常打开！")
                               << QStringLiteral("请把 PLC_S1.H 放在梯形图文件所在的文件夹 <dir>/ 中，再点“转换下载”。");
    QTest::newRow("compiler fails") << true << int(Tools::CompilerFails)
                                    << QStringLiteral("编译出现错误或者是报警，请检查！") << int(MessageKind::Error) << 1
                                    << QStringLiteral("编译出现错误或者是报警，请检查！")
                                    << QStringLiteral("编译器的输出：lamp.C(2): error C141: syntax error");
    // Linker status 1 goes on; the download then starts and meets a missing port.
    QTest::newRow("linker warns, download starts")
        << true << int(Tools::LinkerWarns) << QStringLiteral("串口 <port> 不存在。") << int(MessageKind::Error) << 3
        << QStringLiteral("串口 <port> 不存在。（系统：")
        << QStringLiteral("请在右键菜单的“串口...”中选择设备所连的串口，再点“转换下载”。");
}

void TestMainDialog::convert() {
    QFETCH(bool, withHeader);
    QFETCH(int, tools);
    QFETCH(QString, message);
    QFETCH(int, kind);
    QFETCH(int, toolsRun);
    QFETCH(QString, hint);
    QFETCH(QString, advice);
    FakeUser user;
    // Unicode and spaces in every path the tools and files see.
    const QString programDir = user.Path("程序 1");
    const QString toolDir = user.Path("工具 (c51)") + "/";
    const QString port = user.Path("no-such-port");
    QVERIFY(WriteFile(programDir + "/灯.pmw", EndOnlyProgram()));
    if (withHeader) QVERIFY(WriteFile(programDir + "/PLC_S1.H", kHeader));
    if (Tools(tools) != Tools::None) {
        QVERIFY(QDir().mkpath(toolDir));
        QVERIFY(WriteTools(toolDir, Tools(tools)));
        QVERIFY(WriteFile(CompilerSettings(), toolDir.toUtf8()));
    }
    qputenv("VOREL_PORT", port.toLocal8Bit());
    CMainDialog dialog;
    user.fileAnswers << programDir + "/灯.pmw";

    Button(dialog, kIdConvertDownload)->click();
    QVERIFY(WaitForTools(dialog));

    QCOMPARE(dialog.GetPmwPath(), programDir + "/灯.pmw");
    QCOMPARE(Shown(dialog, kIdEditPmwPath), programDir + "/灯.pmw");
    QCOMPARE(dialog.GetCFilePath(), programDir + "/灯.C");
    QCOMPARE(QDir::currentPath(), programDir);
    const QByteArray calls = ReadFile(toolDir + "calls.log").value_or(QByteArray());
    QCOMPARE(calls.count('\n'), toolsRun);
    if (toolsRun == 3) {
        const QString base = programDir + "/灯";
        QCOMPARE(QString::fromUtf8(calls), toolDir + "C51.exe|" + base + ".C|\n" + toolDir + "BL51.exe|" + base +
                                               ".obj|to|" + base + "|RAMSIZE(256)|\n" + toolDir + "OH51.exe|" + base +
                                               "|\n");
    }
    // The box says what failed and, where it is not plain, what to do;
    // once it is closed the hint keeps both.
    QCOMPARE(user.messages.size(), 1);
    QCOMPARE(user.kinds, QList<MessageKind>{MessageKind(kind)});
    QVERIFY2(user.messages[0].startsWith(QString(message).replace("<port>", port)), qPrintable(user.messages[0]));
    const QStringList shown = Shown(dialog, kIdEditHint).split('\n');
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[0].startsWith(QString(hint).replace("<port>", port)), qPrintable(shown[0]));
    QCOMPARE(shown[1], QString(advice).replace("<dir>", programDir));
    if (!withHeader) QCOMPARE(user.messages[0], shown.join('\n'));
    if (Tools(tools) == Tools::CompilerFails)
        QVERIFY2(user.details.value(0).contains("error C141"), qPrintable(user.details.value(0)));
    QCOMPARE(ReadFile(programDir + "/灯.C"), withHeader ? std::optional(kHeader + kEndText) : std::nullopt);
}

void TestMainDialog::compileErrorNamesTheStep_data() {
    QTest::addColumn<QByteArray>("message");  // what the compiler prints about the C file
    QTest::addColumn<QString>("step");
    // The header takes lines 1 to 3; LD X0 is line 4, OUT Y0 line 5.
    QTest::newRow("SDCC") << QByteArray("$(basename \"$1\"):5: error 20: Undefined identifier '_Y0_'")
                          << QStringLiteral("梯形图第 1 步：_OUT (_Y0_)");
    QTest::newRow("Keil") << QByteArray("*** ERROR C141 IN LINE 4 OF $1: syntax error")
                          << QStringLiteral("梯形图第 0 步：_LD (_X0_)");
}

void TestMainDialog::compileErrorNamesTheStep() {
    QFETCH(QByteArray, message);
    QFETCH(QString, step);
    FakeUser user;
    const QString toolDir = user.Path("工具") + "/";
    QVERIFY(WriteFile(user.Path("灯.pmw"), QByteArray(348, '\0') + QByteArray("\x00\x24\x00\xC5\x0F\x00", 6)));
    QVERIFY(WriteFile(user.Path("PLC_S1.H"), kHeader));
    QVERIFY(WriteScript(toolDir + "C51.exe", "echo \"" + message + "\"\nexit 2\n"));
    QVERIFY(WriteFile(CompilerSettings(), toolDir.toUtf8()));
    CMainDialog dialog;
    user.fileAnswers << user.Path("灯.pmw");

    Button(dialog, kIdConvertDownload)->click();
    QVERIFY(WaitForTools(dialog));

    QCOMPARE(user.messages, QStringList{QStringLiteral("编译出现错误或者是报警，请检查！")});
    const QStringList details = user.details.value(0).split('\n');
    QCOMPARE(details.size(), 3);  // the message, its step, the empty end
    QCOMPARE(details[1], "    " + step);
    // Once the box is closed, the hint still names the step to mend.
    QCOMPARE(Shown(dialog, kIdEditHint), QStringLiteral("编译出现错误或者是报警，请检查！\n第一个错误在") + step +
                                             QStringLiteral("，请改正后再点“转换下载”。"));
}

void TestMainDialog::toolThatCannotStartIsSaidInTheBox() {
    FakeUser user;
    const QString toolDir = user.Path("empty") + "/";
    QVERIFY(QDir().mkpath(toolDir));
    QVERIFY(WriteFile(user.Path("lamp.pmw"), EndOnlyProgram()));
    QVERIFY(WriteFile(user.Path("PLC_S1.H"), kHeader));
    QVERIFY(WriteFile(CompilerSettings(), toolDir.toUtf8()));
    CMainDialog dialog;
    user.fileAnswers << user.Path("lamp.pmw");

    Button(dialog, kIdConvertDownload)->click();
    QVERIFY(WaitForTools(dialog));

    QCOMPARE(user.messages.size(), 1);
    const QStringList lines = user.messages[0].split('\n');
    QCOMPARE(lines.value(0), QStringLiteral("编译出现错误或者是报警，请检查！"));
    QCOMPARE(lines.value(1), "无法启动 " + toolDir + "C51.exe：文件不存在。请检查编译器目录。");
}

void TestMainDialog::qtTextsInChinese() {
    QVERIFY(InstallQtTranslations(*qApp));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("是(&Y)"));
    QVERIFY(!QCoreApplication::translate("QMessageBox", "Show Details...").contains("Details"));
    QVERIFY(!QCoreApplication::translate("QFileDialog", "Look in:").contains("Look"));
    // Boxes and file dialogs open over the main window.
    FakeUser user;
    CMainDialog dialog;
    QCOMPARE(DialogParent(), &dialog);
}

// A program and a compiler directory whose compiler takes its time and counts
// its runs in tools/runs.log; the download then meets a port that is not there.
static bool PrepareSlowRun(FakeUser& user) {
    const QString dir = user.Path("tools") + "/";
    qputenv("VOREL_PORT", user.Path("no-such-port").toLocal8Bit());
    user.fileAnswers << user.Path("lamp.pmw");
    return WriteScript(dir + "C51.exe", "echo run >> \"$(dirname \"$0\")/runs.log\"; sleep 1\n") &&
           WriteScript(dir + "BL51.exe", "exit 0\n") &&
           WriteScript(dir + "OH51.exe", "printf ':0400000001020304F2\\r\\n:00000001FF\\r\\n' > \"$1.HEX\"\n") &&
           WriteFile(user.Path("lamp.pmw"), EndOnlyProgram()) && WriteFile(user.Path("PLC_S1.H"), kHeader) &&
           WriteFile(CompilerSettings(), dir.toUtf8());
}

void TestMainDialog::toolsRunBesideTheEventLoop() {
    FakeUser user;
    QVERIFY(PrepareSlowRun(user));
    CMainDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    bool tickedWhileRunning = false;
    QTimer::singleShot(200, &dialog, [&] { tickedWhileRunning = dialog.ToolsRunning(); });

    Button(dialog, kIdConvertDownload)->click();

    // Busy, and no command taken, while the tools run.
    QVERIFY(dialog.ToolsRunning());
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        QVERIFY2(!button->isEnabled(), qPrintable(button->text()));
    QVERIFY(dialog.OnSysCommand(kIdmSerialPort));
    QCOMPARE(user.modalTitles, QStringList());
    QTRY_COMPARE(Shown(dialog, kIdEditHint).section('\n', 0, 0), QStringLiteral("正在编译..."));
    QVERIFY(QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::BusyCursor);
    QVERIFY(WaitForTools(dialog));
    QVERIFY(tickedWhileRunning);
    // The run went on to the download once the tools had ended.
    QCOMPARE(user.messages.size(), 1);
    QVERIFY2(user.messages[0].startsWith(QStringLiteral("串口 ")), qPrintable(user.messages[0]));
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) QVERIFY(button->isEnabled());
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(dialog.focusWidget(), Button(dialog, kIdConvertDownload));
}

void TestMainDialog::doubleClickBuildsOnce() {
    FakeUser user;
    QVERIFY(PrepareSlowRun(user));
    CMainDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTest::mouseDClick(Button(dialog, kIdConvertDownload), Qt::LeftButton);
    QTest::mouseClick(Button(dialog, kIdConvertDownload), Qt::LeftButton);
    QVERIFY(WaitForTools(dialog));
    QTest::qWait(100);  // any click still queued would start a run now

    QVERIFY(!dialog.ToolsRunning());
    QCOMPARE(ReadFile(user.Path("tools/runs.log")), std::optional<QByteArray>("run\n"));
}

void TestMainDialog::closingDuringTheBuildAsksFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("No: the build goes on") << false;
    QTest::newRow("Yes: the tool is stopped") << true;
}

void TestMainDialog::closingDuringTheBuildAsksFirst() {
    QFETCH(bool, yes);
    FakeUser user;
    QVERIFY(PrepareSlowRun(user));
    CMainDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Button(dialog, kIdConvertDownload)->click();
    QVERIFY(dialog.ToolsRunning());
    user.answers << yes;

    dialog.close();

    QCOMPARE(user.questions, QStringList{QString::fromUtf8(kAskEndBuild)});
    QCOMPARE(dialog.isVisible(), !yes);
    QCOMPARE(dialog.ToolsRunning(), !yes);
    QVERIFY(WaitForTools(dialog));
    QTest::qWait(100);
    // Stopped, the run ends without a word; let run on, it reaches the download.
    QCOMPARE(user.messages.size(), yes ? 0 : 1);
}

void TestMainDialog::secondConvertSkipsTheFileDialog() {
    FakeUser user;
    QVERIFY(WriteFile(user.Path("a/lamp.pmw"), EndOnlyProgram()));
    QVERIFY(WriteFile(user.Path("a/PLC_S1.H"), kHeader));
    CMainDialog dialog;
    user.fileAnswers << user.Path("a/lamp.pmw");
    Button(dialog, kIdConvertDownload)->click();
    QVERIFY(WaitForTools(dialog));
    // Elsewhere between the runs; the second run makes the program's folder current again.
    QDir::setCurrent(user.Dir());
    QVERIFY(WriteFile(user.Path("a/lamp.C"), "stale text that is longer than the new file ........................"));

    Button(dialog, kIdConvertDownload)->click();
    QVERIFY(WaitForTools(dialog));

    QCOMPARE(user.fileRequests.size(), 1);
    QCOMPARE(user.messages.size(), 2);
    for (const QString& message : user.messages)
        QCOMPARE(message.section('\n', 0, 0), QStringLiteral("转换成功完成！请自行编译！"));
    QCOMPARE(ReadFile(user.Path("a/lamp.C")), std::optional(kHeader + kEndText));
}

void TestMainDialog::cutOffInstructionIsReported() {
    FakeUser user;
    // A two-word contact instruction whose second word is missing.
    QVERIFY(WriteFile(user.Path("cut.pmw"), QByteArray(348, '\0') + QByteArray("\xC2\x01", 2)));
    QVERIFY(WriteFile(user.Path("PLC_S1.H"), kHeader));
    CMainDialog dialog;
    user.fileAnswers << user.Path("cut.pmw");

    Button(dialog, kIdConvertDownload)->click();
    QVERIFY(WaitForTools(dialog));

    // The warning first, then the usual end of the command.
    QCOMPARE(user.messages.size(), 2);
    QVERIFY(!user.messages[0].isEmpty());
    QCOMPARE(user.messages[1].section('\n', 0, 0), QStringLiteral("转换成功完成！请自行编译！"));
}

void TestMainDialog::systemCommands_data() {
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("about 0x10") << 0x10u << true << QStringList{QStringLiteral("关于 Vorel")};
    QTest::newRow("about 0x1F") << 0x1Fu << true << QStringList{QStringLiteral("关于 Vorel")};
    QTest::newRow("serial port 0x20") << 0x20u << true << QStringList{QStringLiteral("串口")};
    QTest::newRow("close 0xF060 left to the platform") << 0xF060u << false << QStringList();
    QTest::newRow("0x0F is not the about item") << 0x0Fu << false << QStringList();
}

void TestMainDialog::systemCommands() {
    QFETCH(unsigned, command);
    QFETCH(bool, handled);
    QFETCH(QStringList, opened);
    FakeUser user;
    CMainDialog dialog;
    QStringList aboutTexts;
    user.onModal = [&](QDialog& box) {
        if (qobject_cast<CAboutDialog*>(&box))
            for (const QLabel* label : box.findChildren<QLabel*>()) aboutTexts << label->text();
        return int(QDialog::Rejected);
    };

    QCOMPARE(dialog.OnSysCommand(command), handled);

    QCOMPARE(user.modalTitles, opened);
    if (opened.value(0) == QStringLiteral("关于 Vorel")) QVERIFY(aboutTexts.contains(QStringLiteral("Vorel 1.0 版")));
}

void TestMainDialog::portChoice_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<std::optional<QByteArray>>("stored");
    QTest::newRow("device typed") << " /dev/ttyUSB7 " << true << std::optional<QByteArray>("/dev/ttyUSB7");
    QTest::newRow("cancelled") << "/dev/ttyUSB7" << false << std::optional<QByteArray>();
}

void TestMainDialog::portChoice() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(std::optional<QByteArray>, stored);
    FakeUser user;
    CMainDialog dialog;
    QString offered;
    user.onModal = [&](QDialog& box) {
        auto& ports = static_cast<CPortDialog&>(box).PortField();
        offered = ports.currentText();
        ports.setCurrentText(typed);
        return int(accepted ? QDialog::Accepted : QDialog::Rejected);
    };

    QVERIFY(dialog.OnSysCommand(kIdmSerialPort));

    QCOMPARE(offered, vorel::CMSComm::DefaultPortName(1));
    QCOMPARE(ReadFile(PortSettings()), stored);
    // The choice holds for the next start as well.
    CMainDialog next;
    QCOMPARE(next.GetPortChoice(), QString::fromUtf8(stored.value_or(QByteArray())));
}

void TestMainDialog::keys_data() {
    QTest::addColumn<int>("focus");  // control id that gets the key; 0 = where the focus is at start
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<int>("result");
    QTest::newRow("Esc") << 0 << int(Qt::Key_Escape) << true << int(QDialog::Rejected);
    QTest::newRow("Enter in program path") << kIdEditPmwPath << int(Qt::Key_Return) << true << int(QDialog::Accepted);
    QTest::newRow("Enter in hint") << kIdEditHint << int(Qt::Key_Enter) << true << int(QDialog::Accepted);
    QTest::newRow("Enter in compiler dir") << kIdEditCompilerDir << int(Qt::Key_Return) << true
                                           << int(QDialog::Accepted);
    QTest::newRow("Enter at start clicks 1000") << 0 << int(Qt::Key_Return) << false << -1;
}

void TestMainDialog::keys() {
    QFETCH(int, focus);
    QFETCH(int, key);
    QFETCH(bool, ends);
    QFETCH(int, result);
    FakeUser user;
    CMainDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWidget* target = focus ? dialog.findChild<QWidget*>(QString::number(focus)) : dialog.focusWidget();
    QVERIFY(target);
    if (!focus) {
        QCOMPARE(target, Button(dialog, kIdConvertDownload));
        QVERIFY(Button(dialog, kIdConvertDownload)->isDefault());  // drawn so: Enter clicks it
    }
    target->setFocus();
    // While an edit field has the focus no button may look like the default
    // one: Enter there ends the dialog.
    if (focus)
        for (const QPushButton* button : dialog.findChildren<QPushButton*>())
            QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));

    QTest::keyClick(target, Qt::Key(key));

    QCOMPARE(dialog.isVisible(), !ends);
    if (ends) {
        QCOMPARE(dialog.result(), result);
    } else {
        // Button 1000 ran the conversion command: it asked for a program.
        QCOMPARE(user.fileRequests.size(), 1);
        QCOMPARE(user.messages, QStringList{QStringLiteral("请先选择梯形图文件再运行！")});
    }
}

void TestMainDialog::focusedChildGoesSafely() {
    // A file dialog opened over the main window is its child. When it is
    // destroyed while one of its fields still has the focus (the window
    // manager moves the focus later), the focus moves in the middle of the
    // destruction; following it must not walk the half-destroyed children.
    FakeUser user;
    CMainDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* child = new QWidget(&dialog);
    auto* field = new QLineEdit(new QWidget(child));
    child->show();
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());

    delete child;

    QVERIFY(dialog.isVisible());
}

void TestMainDialog::longTextsStayReadable() {
    FakeUser user;
    // A program deep in a user's folders, converted without a compiler directory.
    const QString program = user.Path(QStringLiteral("我的 程序/") + QString(60, QChar(u'长')) + QStringLiteral("/灯 1.pmw"));
    QVERIFY(WriteFile(program, EndOnlyProgram()));
    QVERIFY(WriteFile(QFileInfo(program).absolutePath() + "/PLC_S1.H", kHeader));
    CMainDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    user.fileAnswers << program;
    Button(dialog, kIdConvertDownload)->click();
    QVERIFY(WaitForTools(dialog));

    // The path keeps its start and its file name, the middle elided; the whole path is its tooltip.
    auto* path = dialog.findChild<QLineEdit*>(QString::number(kIdEditPmwPath));
    const QString shown = path->displayText();
    QVERIFY2(shown.startsWith(user.Dir().left(5)) && shown.endsWith(QStringLiteral("/灯 1.pmw")) &&
                 shown.contains(QChar(0x2026)),
             qPrintable(shown));
    QVERIFY(path->fontMetrics().horizontalAdvance(shown) <= path->contentsRect().width());
    QCOMPARE(path->toolTip(), program);
    // The hint wraps its long lines and scrolls to what does not fit.
    auto* hint = dialog.findChild<QPlainTextEdit*>(QString::number(kIdEditHint));
    QVERIFY(Shown(dialog, kIdEditHint).contains(QStringLiteral("/灯 1.C")));
    QVERIFY(hint->document()->size().width() <= hint->viewport()->width());
    QTRY_VERIFY(hint->verticalScrollBar()->isVisible());
    hint->verticalScrollBar()->setValue(hint->verticalScrollBar()->maximum());
}

void TestMainDialog::fieldsOnlyShow() {
    // Nothing typed is ever read back: the fields take no typing, but their
    // text can still be selected and copied.
    FakeUser user;
    QVERIFY(WriteFile(user.Path("lamp.pmw"), EndOnlyProgram()));
    QVERIFY(WriteFile(CompilerSettings(), "/opt/keil/"));
    CMainDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A run that fails (no header) leaves a text in every field.
    user.fileAnswers << user.Path("lamp.pmw");
    Button(dialog, kIdConvertDownload)->click();
    QVERIFY(WaitForTools(dialog));
    for (const int id : {kIdEditPmwPath, kIdEditHint, kIdEditCompilerDir}) {
        const QString before = Shown(dialog, id);
        QVERIFY(!before.isEmpty());
        QGuiApplication::clipboard()->clear();
        QWidget* field = dialog.findChild<QWidget*>(QString::number(id));
        field->setFocus();
        QTest::keyClicks(field, "typed");
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(Shown(dialog, id), before);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), before);
    }
}

// The STC download's item turns the method on and off, and a new window
// finds the choice where the last one left it.
void TestMainDialog::downloadMethodIsRemembered() {
    FakeUser user;
    const QString stored = QString::fromStdString(vorel::DownloadMethodSettingsPath().string());
    for (const char* expected : {"stc", "loader"}) {
        CMainDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        user.menuChoices << QString::fromUtf8(kStcDownloadItem);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
        QFile file(stored);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().trimmed(), QByteArray(expected));
    }
}

void TestMainDialog::contextMenuFromKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    QTest::newRow("Menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
}

void TestMainDialog::monitorOpensOnChosenProgramAndPort() {
    FakeUser user;
    CMainDialog dialog;
    dialog.show();
    Button(dialog, kIdMonitor)->click();
    QCOMPARE(user.messages, QStringList{QString::fromUtf8(kChooseProgramFirst)});
    QVERIFY(!dialog.findChild<MonitorWindow*>());

    const QString program = user.Path(QStringLiteral("开关.pmw"));
    QVERIFY(WriteFile(program, QByteArray(348, '\0') + QByteArray::fromHex("0024" "00c5" "0f00")));  // LD X0, OUT Y0, END
    dialog.ChooseProgram(program);
    for (int open = 0; open < 2; ++open) {  // a second opening replaces the first window
        Button(dialog, kIdMonitor)->click();
        QCOMPARE(dialog.findChildren<MonitorWindow*>().size(), 1);
    }
    auto* monitor = dialog.findChild<MonitorWindow*>();
    QVERIFY(monitor->isVisible());
    QCOMPARE(monitor->windowTitle(), QStringLiteral("监视 - 开关.pmw"));
    QVERIFY(monitor->Layout().drawn);
    QVERIFY(monitor->UsesPort());
    monitor->close();
    QTRY_VERIFY(!dialog.findChild<MonitorWindow*>());
}

void TestMainDialog::contextMenuFromKeyboard() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    FakeUser user;
    CMainDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    user.menuChoices << QStringLiteral("串口...");

    QTest::keyClick(dialog.focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    const QStringList items{QStringLiteral("关于 Vorel(&A)..."), QStringLiteral("串口..."),
                            QString::fromUtf8(kStcDownloadItem), QStringLiteral("监视...")};
    QCOMPARE(user.menus, QList<QStringList>{items});
    QCOMPARE(user.modalTitles, QStringList{QStringLiteral("串口")});
}

void TestMainDialog::secondWindowIsNotOnTheFirst() {
    FakeUser user;
    CMainDialog first;
    first.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    CMainDialog second;
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    const QPoint shift = second.frameGeometry().topLeft() - first.frameGeometry().topLeft();
    QVERIFY2(shift.x() > 0 && shift.y() > 0, qPrintable(QStringLiteral("%1, %2").arg(shift.x()).arg(shift.y())));
    QVERIFY(first.screen()->availableGeometry().contains(second.frameGeometry()));
}

void TestMainDialog::controlsFollowTemplate() {
    FakeUser user;
    CMainDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vorel"));
    QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Qt passes the hints on to the window manager only when told to.
    QVERIFY(dialog.windowFlags() & Qt::CustomizeWindowHint);
    // An application window with a taskbar button of its own, not a dialog
    // that window managers attach to another window.
    QCOMPARE(dialog.windowType(), Qt::Window);
    // Fields only show: nothing typed is read back.
    for (const int id : {kIdEditCompilerDir, kIdEditPmwPath})
        QVERIFY(dialog.findChild<QLineEdit*>(QString::number(id))->isReadOnly());
    QVERIFY(dialog.findChild<QPlainTextEdit*>(QString::number(kIdEditHint))->isReadOnly());
    // One font family in every control.
    for (const QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(control->font().family() == dialog.font().family(), qPrintable(control->objectName()));
    // The serial control is there, without a window of its own.
    QVERIFY(dialog.findChild<vorel::CMSComm*>(QString::number(kIdComm)));
    QVERIFY(!dialog.findChild<QWidget*>(QString::number(kIdComm)));

    // Tab order is template order.
    QWidget* control = Button(dialog, kIdConvertDownload);
    for (const int next : {kIdMonitor, kIdCompilerDir, kIdEditCompilerDir, kIdEditHint, kIdEditPmwPath, kIdBrowse}) {
        control = control->nextInFocusChain();
        while (control->focusPolicy() == Qt::NoFocus || control->objectName().isEmpty())
            control = control->nextInFocusChain();
        QCOMPARE(control->objectName(), QString::number(next));
    }
    // Every control lies inside the dialog, and the static text reads "提示：".
    for (const QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(dialog.rect().contains(child->geometry()), qPrintable(child->objectName()));
    bool hintLabel = false;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) hintLabel |= label->text() == QStringLiteral("提示：");
    QVERIFY(hintLabel);
}

void TestMainDialog::chineseGlyphsInDialogFont() {
    QString texts;
    for (const ControlTemplate& control : kMainDialogControls) texts += QString::fromUtf8(control.text);
    for (const ControlTemplate& control : kAboutDialogControls) texts += QString::fromUtf8(control.text);
    texts += QString::fromUtf8(kAboutItem) + QString::fromUtf8(kPortItem) + QString::fromUtf8(kChooseProgramFirst);
    const QFont font = DialogFont();
    const QFontMetrics metrics(font);
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
    QVERIFY(raw.isValid());
    for (const QChar c : texts) {
        if (c.unicode() < 0x80) continue;
        QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
        QVERIFY2(raw.supportsCharacter(c), qPrintable(QString(c) + " in " + raw.familyName()));
    }
}

void TestMainDialog::dialogUnits_data() {
    QTest::addColumn<int>("baseX");
    QTest::addColumn<int>("baseY");
    QTest::addColumn<QRect>("units");
    QTest::addColumn<QRect>("pixels");
    // SimSun 9 pt at 96 dpi: 6 x 12 pixels per character.
    QTest::newRow("button 1000, SimSun") << 6 << 12 << QRect(235, 31, 55, 51) << QRect(353, 47, 83, 77);
    QTest::newRow("dialog 102, SimSun") << 6 << 12 << QRect(0, 0, 317, 123) << QRect(0, 0, 476, 185);
    QTest::newRow("static text, larger font") << 7 << 17 << QRect(7, 32, 24, 8) << QRect(12, 68, 42, 17);
}

void TestMainDialog::dialogUnits() {
    QFETCH(int, baseX);
    QFETCH(int, baseY);
    QFETCH(QRect, units);
    QFETCH(QRect, pixels);
    QCOMPARE(ToPixels({baseX, baseY}, units.x(), units.y(), units.width(), units.height()), pixels);
}

QTEST_MAIN(TestMainDialog)
#include "tst_main_dialog.moc"
