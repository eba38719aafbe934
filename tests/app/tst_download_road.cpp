// The whole road behind "转换下载": convert, the tool chain (stand-in tools
// that leave a HEX file), and the download to the simulated board over a
// pseudo-terminal, as the dialog drives it with timer 1 and the serial
// control's notifications.
#include "app_test_support.h"
#include "board_sim.h"
#include "dialog_layout.h"
#include "main_dialog.h"
#include "settings_file.h"
#include "texts.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <thread>

using namespace vorel::app;

namespace {

// Intel HEX of `image` from address 0, 16 data bytes a record.
QByteArray HexOf(const QByteArray& image) {
    QByteArray text;
    for (int address = 0; address < image.size(); address += 16) {
        const QByteArray data = image.mid(address, 16);
        QByteArray record;
        record.append(char(data.size())).append(char(address >> 8)).append(char(address & 0xFF)).append('\0');
        record.append(data);
        unsigned sum = 0;
        for (const char byte : record) sum += static_cast<unsigned char>(byte);
        record.append(char((0x100 - (sum & 0xFF)) & 0xFF));
        text += ':' + record.toHex().toUpper() + "\r\n";
    }
    return text + ":00000001FF\r\n";
}

// 300 bytes: two full blocks and a partial one.
QByteArray TestImage() {
    QByteArray image;
    for (int i = 0; i < 300; ++i) image.append(char((i * 7 + 3) & 0xFF));
    return image;
}

// Stand-in tools that "build" by copying image.HEX from their own folder.
bool WriteBuildingTools(const QString& toolDir, const QByteArray& hex = HexOf(TestImage())) {
    return WriteFile(toolDir + "image.HEX", hex) && WriteScript(toolDir + "C51.exe", "exit 0\n") &&
           WriteScript(toolDir + "BL51.exe", "exit 0\n") &&
           WriteScript(toolDir + "OH51.exe", "cp \"$(dirname \"$0\")/image.HEX\" \"$1.HEX\"\n");
}

// Plays the board on its own thread for as long as the dialog downloads.
class BoardThread {
public:
    explicit BoardThread(vorel::board::BoardOptions options) : m_sim(std::move(options)) {
        m_thread = std::thread([this] { m_report = m_sim.Run(); });
    }
    ~BoardThread() {
        m_sim.Stop();
        if (m_thread.joinable()) m_thread.join();
    }
    const std::string& SlavePath() const { return m_sim.SlavePath(); }
    // Waits for the board to end by itself (its own reply time-out bounds this).
    const vorel::board::BoardReport& Wait() {
        if (m_thread.joinable()) m_thread.join();
        return m_report;
    }

private:
    vorel::board::BoardSim m_sim;
    vorel::board::BoardReport m_report;
    std::thread m_thread;
};

QPushButton* Button(const CMainDialog& dialog, int id) { return dialog.findChild<QPushButton*>(QString::number(id)); }

QString Hint(const CMainDialog& dialog) {
    return dialog.findChild<QPlainTextEdit*>(QString::number(kIdEditHint))->toPlainText();
}

const QString kFailedAdvice = QStringLiteral("下载没有完成：请检查串口和连线，重启设备后再点“转换下载”。");
const QString kRebuildAdvice =
    QStringLiteral("这不是通讯的问题：请点“转换下载”重新编译，生成新的 HEX 文件后再下载。");

enum Slip { kCloseBox, kEsc, kEnterInField, kConvertAgain, kBrowse, kCompilerDir, kPort };

}  // namespace

class TestDownloadRoad : public QObject {
    Q_OBJECT
private slots:
    void convertBuildAndDownload_data();
    void convertBuildAndDownload();
    void newRunEndsTheRunningDownload();
    void failedDownloadLeavesItsHint_data();
    void failedDownloadLeavesItsHint();
    void slipDuringDownloadAsksFirst_data();
    void slipDuringDownloadAsksFirst();
    void portInUseNamesItsHolder();
};

void TestDownloadRoad::convertBuildAndDownload_data() {
    QTest::addColumn<bool>("boardAnswers");
    QTest::addColumn<bool>("portFromEnvironment");  // else from the stored port choice
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("board takes the image") << true << false << QStringLiteral("成功完成!") << QStringList();
    QTest::newRow("no rate accepted") << false << true << QStringLiteral("无法建立正常的串行通讯，下载失败！\n") + kFailedAdvice
                                      << QStringList{QStringLiteral("无法建立正常的串行通讯，下载失败！")};
}

void TestDownloadRoad::convertBuildAndDownload() {
    QFETCH(bool, boardAnswers);
    QFETCH(bool, portFromEnvironment);
    QFETCH(QString, hint);
    QFETCH(QStringList, messages);
    FakeUser user;
    const QString programDir = user.Path("程序 1");
    const QString toolDir = user.Path("工具") + "/";
    QVERIFY(WriteFile(programDir + "/灯.pmw", QByteArray(348, '\0') + QByteArray("\x0F\x00", 2)));
    QVERIFY(WriteFile(programDir + "/PLC_S1.H", "void main(void)\r\n{\r\n"));
    QVERIFY(WriteBuildingTools(toolDir));
    QVERIFY(WriteFile(QString::fromStdString(vorel::CompilerDirSettingsPath().string()), toolDir.toUtf8()));

    vorel::board::BoardOptions options;
    options.replyTimeoutMs = 5000;
    if (!boardAnswers)
        for (std::size_t row = 0; row < 9; ++row) options.faults.mismatchRows.insert(row);
    BoardThread board(options);
    // VOREL_PORT wins over the stored choice: a stored port that does not exist shows it.
    const QByteArray storedPort = portFromEnvironment ? user.Path("no-such-port").toUtf8()
                                                      : QByteArray::fromStdString(board.SlavePath());
    QVERIFY(WriteFile(QString::fromStdString(vorel::PortSettingsPath().string()), storedPort));
    if (portFromEnvironment) qputenv("VOREL_PORT", QByteArray::fromStdString(board.SlavePath()));

    CMainDialog dialog;
    QCOMPARE(dialog.GetCompilerDir(), toolDir);
    user.fileAnswers << programDir + "/灯.pmw";
    auto* hintField = dialog.findChild<QPlainTextEdit*>(QString::number(kIdEditHint));
    QStringList hints;
    connect(hintField, &QPlainTextEdit::textChanged, [&] { hints << hintField->toPlainText(); });
    dialog.findChild<QPushButton*>(QString::number(kIdConvertDownload))->click();

    if (boardAnswers) {
        QTRY_COMPARE_WITH_TIMEOUT(hintField->toPlainText(), hint, 30000);
        const vorel::board::BoardReport& report = board.Wait();
        QVERIFY2(report.complete, report.end.c_str());
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(report.image.data()), qsizetype(report.image.size())),
                 TestImage());
        QCOMPARE(report.verifiedBlocks, std::size_t(3));
        // The blocks were counted as they went: three sent, then three verified.
        QVERIFY(hints.contains(QStringLiteral("下载中...\n已发送 1/3 块，已校验 0/3 块（32%）")));
        QVERIFY(hints.contains(QStringLiteral("下载中...\n已发送 3/3 块，已校验 0/3 块（96%）")));
        QVERIFY(hints.contains(QStringLiteral("下载中...\n已发送 3/3 块，已校验 2/3 块（98%）")));

        // A new run starts afresh, not from the last run's "成功完成!".
        Button(dialog, kIdConvertDownload)->click();
        QCOMPARE(hintField->toPlainText(), QStringLiteral("正在编译..."));
        QVERIFY(WaitForTools(dialog));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.DownloadRunning(), 30000);
        // So does choosing another program: "成功完成!" no longer speaks of it.
        hintField->setPlainText(QStringLiteral("成功完成!"));
        user.fileAnswers << programDir + "/其他.pmw";
        user.messages.clear();
        Button(dialog, kIdBrowse)->click();
        QCOMPARE(hintField->toPlainText(), QString());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(user.messages.size(), qsizetype(1), 30000);
        QCOMPARE(hintField->toPlainText(), hint);
    }
    QCOMPARE(user.messages, messages);
    QVERIFY(!dialog.GetDownload().HoldsImage());
}

void TestDownloadRoad::failedDownloadLeavesItsHint_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("slowOk");     // every box is held open past the board's time-out
    QTest::addColumn<QString>("firstLine");  // how the hint's first line starts
    QTest::addColumn<QString>("advice");     // the hint's second line
    enum { kHangUp, kSilent, kBadHex, kBadSum };
    QTest::newRow("board unplugged after a block") << int(kHangUp) << false << QStringLiteral("串口 ") << kFailedAdvice;
    QTest::newRow("board silent after a block") << int(kSilent) << false << QStringLiteral("通讯超时退出！")
                                                << kFailedAdvice;
    // Nothing went wrong on the line: the advice is to build again, not to check it.
    QTest::newRow("HEX file broken") << int(kBadHex) << false << QStringLiteral("HEX文件校验错误，请重新生成文件！")
                                     << kRebuildAdvice;
    QTest::newRow("HEX file broken, slow 确定") << int(kBadHex) << true
                                              << QStringLiteral("HEX文件校验错误，请重新生成文件！") << kRebuildAdvice;
    // Every block went over, but one was not verified: no success is claimed.
    QTest::newRow("a block's sum wrong") << int(kBadSum) << false << QStringLiteral("下载的数据校验出错！请重新下载！")
                                         << kFailedAdvice;
    // The board answered every block; a user slow to close the box must not
    // be told of a time-out and a cable.
    QTest::newRow("a block's sum wrong, slow 确定") << int(kBadSum) << true
                                                 << QStringLiteral("下载的数据校验出错！请重新下载！") << kFailedAdvice;
}

void TestDownloadRoad::failedDownloadLeavesItsHint() {
    QFETCH(int, fault);
    QFETCH(bool, slowOk);
    QFETCH(QString, firstLine);
    QFETCH(QString, advice);
    FakeUser user;
    const QString toolDir = user.Path("tools") + "/";
    QVERIFY(WriteBuildingTools(toolDir, fault == 2 ? QByteArray(":0400000001020304FF\r\n:00000001FF\r\n")
                                                         : HexOf(TestImage())));
    QVERIFY(WriteFile(QString::fromStdString(vorel::CompilerDirSettingsPath().string()), toolDir.toUtf8()));
    QVERIFY(WriteFile(user.Path("lamp.pmw"), QByteArray(348, '\0') + QByteArray("\x0F\x00", 2)));
    QVERIFY(WriteFile(user.Path("PLC_S1.H"), "void main(void)\r\n{\r\n"));
    vorel::board::BoardOptions options;
    if (fault == 0) options.faults.hangUpAfterBlocks = 1;
    if (fault == 1) options.faults.silentAfterBlocks = 1;
    if (fault == 3) options.faults.badSumBlock = 0;
    BoardThread board(options);
    qputenv("VOREL_PORT", QByteArray::fromStdString(board.SlavePath()));
    CMainDialog dialog;
    user.fileAnswers << user.Path("lamp.pmw");
    // 1.5 s: past the 1 s the download waits for the board, within the 3 s the board waits for us.
    if (slowOk) user.onMessage = [](const QString&) { QTest::qWait(1500); };

    Button(dialog, kIdConvertDownload)->click();
    QVERIFY(WaitForTools(dialog));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.DownloadRunning(), 30000);

    const QStringList hint = Hint(dialog).split('\n');
    QCOMPARE(hint.size(), 2);
    QVERIFY2(hint[0].startsWith(firstLine), qPrintable(hint[0]));
    QCOMPARE(hint[1], advice);
    // The system's own words come after the sentence, in brackets.
    if (fault == 0) QVERIFY2(hint[0].contains(QStringLiteral("（系统：")), qPrintable(hint[0]));
    if (fault == 3) QVERIFY(user.messages.contains(QStringLiteral("下载的数据校验出错！确定后继续校验！")));
    if (fault == 3) QCOMPARE(board.Wait().verifiedBlocks, std::size_t(3));
}

void TestDownloadRoad::slipDuringDownloadAsksFirst_data() {
    QTest::addColumn<int>("slip");
    QTest::addColumn<bool>("yes");
    const QString end = QStringLiteral("正在下载程序到设备，现在退出会中断下载，设备中的程序将不完整。\n确定要中断下载并退出吗？");
    const auto breakOff = [](const char* what) {
        return QStringLiteral("正在下载程序到设备，%1会中断这次下载，设备中的程序将不完整。\n确定要中断这次下载吗？")
            .arg(QString::fromUtf8(what));
    };
    QTest::addColumn<QString>("question");
    QTest::newRow("close box, No") << int(kCloseBox) << false << end;
    QTest::newRow("close box, Yes") << int(kCloseBox) << true << end;
    QTest::newRow("Esc, No") << int(kEsc) << false << end;
    QTest::newRow("Enter in the program path, No") << int(kEnterInField) << false << end;
    QTest::newRow("Enter in the program path, Yes") << int(kEnterInField) << true << end;
    QTest::newRow("转换下载 again, No") << int(kConvertAgain) << false << breakOff("重新转换下载");
    QTest::newRow("转换下载 again, Yes") << int(kConvertAgain) << true << breakOff("重新转换下载");
    // A choice made during a download must not leave the window naming a
    // program, tools or port other than those of the download.
    QTest::newRow("浏览, No") << int(kBrowse) << false << breakOff("选择别的程序");
    QTest::newRow("浏览, Yes") << int(kBrowse) << true << breakOff("选择别的程序");
    QTest::newRow("编译器目录, No") << int(kCompilerDir) << false << breakOff("更改编译器目录");
    QTest::newRow("编译器目录, Yes") << int(kCompilerDir) << true << breakOff("更改编译器目录");
    QTest::newRow("串口..., No") << int(kPort) << false << breakOff("更改串口");
    QTest::newRow("串口..., Yes") << int(kPort) << true << breakOff("更改串口");
}

void TestDownloadRoad::slipDuringDownloadAsksFirst() {
    QFETCH(int, slip);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    FakeUser user;
    const QString toolDir = user.Path("tools") + "/";
    QVERIFY(WriteBuildingTools(toolDir));
    QVERIFY(WriteFile(QString::fromStdString(vorel::CompilerDirSettingsPath().string()), toolDir.toUtf8()));
    QVERIFY(WriteFile(user.Path("lamp.pmw"), QByteArray(348, '\0') + QByteArray("\x0F\x00", 2)));
    QVERIFY(WriteFile(user.Path("PLC_S1.H"), "void main(void)\r\n{\r\n"));
    vorel::board::BoardOptions options;
    options.faults.neverWakes = true;
    BoardThread board(options);
    qputenv("VOREL_PORT", QByteArray::fromStdString(board.SlavePath()));
    CMainDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    user.fileAnswers << user.Path("lamp.pmw");
    Button(dialog, kIdConvertDownload)->click();
    QVERIFY(WaitForTools(dialog));
    QVERIFY(dialog.DownloadRunning());
    user.answers << yes;
    // The choice is made first; breaking off is asked only of one made.
    const QString other = user.Path("other/灯.pmw");
    user.fileAnswers << other;
    user.onModal = [](QDialog&) { return int(QDialog::Accepted); };

    switch (slip) {
        case kCloseBox: dialog.close(); break;
        case kEsc: QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape); break;
        case kEnterInField: {
            auto* field = dialog.findChild<QLineEdit*>(QString::number(kIdEditPmwPath));
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            break;
        }
        case kConvertAgain: Button(dialog, kIdConvertDownload)->click(); break;
        case kBrowse: Button(dialog, kIdBrowse)->click(); break;
        case kCompilerDir: Button(dialog, kIdCompilerDir)->click(); break;
        case kPort: dialog.OnSysCommand(kIdmSerialPort); break;
    }

    QCOMPARE(user.questions, QStringList{question});
    const bool choice = slip == kBrowse || slip == kCompilerDir || slip == kPort;
    if (!yes) {
        // No: the download goes on, the window stays, nothing chosen is taken.
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.DownloadRunning());
        QCOMPARE(Hint(dialog), QStringLiteral("请重启设备！"));
        QVERIFY(!dialog.ToolsRunning());
        QCOMPARE(dialog.GetPmwPath(), user.Path("lamp.pmw"));
        QCOMPARE(dialog.GetCompilerDir(), toolDir);
        QCOMPARE(dialog.GetPortChoice(), QString());
    } else if (slip == kConvertAgain) {
        // Yes to a new run: it builds and starts a download of its own.
        QVERIFY(WaitForTools(dialog));
        QVERIFY(dialog.DownloadRunning());
        QCOMPARE(Hint(dialog), QStringLiteral("请重启设备！"));
    } else if (choice) {
        // Yes: the download is broken off first, then the choice is made.
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.DownloadRunning());
        QCOMPARE(Hint(dialog), QString());
        if (slip == kBrowse) QCOMPARE(dialog.GetPmwPath(), other);
        if (slip == kCompilerDir) QCOMPARE(dialog.GetCompilerDir(), user.Path("other") + "/");
        if (slip == kPort) QCOMPARE(dialog.GetPortChoice(), vorel::CMSComm::DefaultPortName(1));
    } else {
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.DownloadRunning());
    }
}

void TestDownloadRoad::newRunEndsTheRunningDownload() {
    FakeUser user;
    const QString toolDir = user.Path("tools") + "/";
    QVERIFY(WriteBuildingTools(toolDir));
    QVERIFY(WriteFile(QString::fromStdString(vorel::CompilerDirSettingsPath().string()), toolDir.toUtf8()));
    QVERIFY(WriteFile(user.Path("a/lamp.pmw"), QByteArray(348, '\0') + QByteArray("\x0F\x00", 2)));
    QVERIFY(WriteFile(user.Path("a/PLC_S1.H"), "void main(void)\r\n{\r\n"));
    vorel::board::BoardOptions options;
    options.faults.neverWakes = true;
    BoardThread board(options);
    qputenv("VOREL_PORT", QByteArray::fromStdString(board.SlavePath()));

    CMainDialog dialog;
    auto* comm = dialog.findChild<vorel::CMSComm*>(QString::number(kIdComm));
    user.fileAnswers << user.Path("a/lamp.pmw");
    Button(dialog, kIdConvertDownload)->click();
    QVERIFY(WaitForTools(dialog));
    QVERIFY(comm->GetPortOpen());  // waiting for the board

    // The next run cannot be converted (the header is gone), and the HEX
    // file beside the program is now another program's.
    QVERIFY(QFile::remove(user.Path("a/PLC_S1.H")));
    QVERIFY(WriteFile(user.Path("a/lamp.HEX"), HexOf("stale image of another program")));
    user.answers << true;  // yes, break off the download
    Button(dialog, kIdConvertDownload)->click();
    QVERIFY(WaitForTools(dialog));

    QCOMPARE(user.messages.size(), 1);
    QCOMPARE(user.messages[0].section('\n', 0, 0), QStringLiteral("PLC_S1.H文件没找到，无法正常打开！"));
    // The download of the old image is over: it must not go on to load the stale HEX file.
    QVERIFY(!comm->GetPortOpen());
    QVERIFY(!dialog.GetDownload().HoldsImage());
    QCOMPARE(Hint(dialog).section('\n', 0, 0), QStringLiteral("PLC_S1.H文件没找到，无法正常打开！"));
}

void TestDownloadRoad::portInUseNamesItsHolder() {
    FakeUser user;
    const QString toolDir = user.Path("tools") + "/";
    QVERIFY(WriteBuildingTools(toolDir));
    QVERIFY(WriteFile(QString::fromStdString(vorel::CompilerDirSettingsPath().string()), toolDir.toUtf8()));
    QVERIFY(WriteFile(user.Path("lamp.pmw"), QByteArray(348, '\0') + QByteArray("\x0F\x00", 2)));
    QVERIFY(WriteFile(user.Path("PLC_S1.H"), "void main(void)\r\n{\r\n"));
    BoardThread board(vorel::board::BoardOptions{});
    const QString port = QString::fromStdString(board.SlavePath());
    qputenv("VOREL_PORT", port.toUtf8());
    // Another program downloads through the port.
    QProcess holder;
    holder.start(QStringLiteral(PORT_HOLDER), {port});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine(), QByteArray("held\n"));
    CMainDialog dialog;
    auto* hintField = dialog.findChild<QPlainTextEdit*>(QString::number(kIdEditHint));
    QStringList hints;
    connect(hintField, &QPlainTextEdit::textChanged, [&] { hints << hintField->toPlainText(); });
    user.fileAnswers << user.Path("lamp.pmw");

    Button(dialog, kIdConvertDownload)->click();
    QVERIFY(WaitForTools(dialog));

    QVERIFY(!dialog.DownloadRunning());
    // In use, by whom; never "请重启设备！" for a port that was not opened.
    const QString inUse = QStringLiteral("串口 %1 正被其他程序占用（port_holder，进程 %2）。").arg(port).arg(holder.processId());
    QCOMPARE(user.messages.size(), 1);
    QVERIFY2(user.messages[0].startsWith(inUse), qPrintable(user.messages[0]));
    const QStringList hint = Hint(dialog).split('\n');
    QCOMPARE(hint.size(), 2);
    QVERIFY2(hint[0].startsWith(inUse + QStringLiteral("（系统：")), qPrintable(hint[0]));
    QCOMPARE(hint[1], QStringLiteral("请先关闭占用它的程序，或等它用完，再点“转换下载”。"));
    for (const QString& shown : hints) QVERIFY2(!shown.contains(QStringLiteral("请重启设备！")), qPrintable(shown));
    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(10000));
}

QTEST_MAIN(TestDownloadRoad)
#include "tst_download_road.moc"
