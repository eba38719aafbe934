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

const QString kFailedAdvice = QString::fromUtf8(kDownloadFailedAdvice);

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

        // A new run starts from an empty hint, not the last run's "成功完成!".
        Button(dialog, kIdConvertDownload)->click();
        QCOMPARE(hintField->toPlainText(), QString());
        QVERIFY(WaitForTools(dialog));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(user.messages.size(), qsizetype(1), 30000);
        QCOMPARE(hintField->toPlainText(), hint);
    }
    QCOMPARE(user.messages, messages);
    QVERIFY(!dialog.GetDownload().HoldsImage());
}

void TestDownloadRoad::failedDownloadLeavesItsHint_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("firstLine");  // how the hint's first line starts
    enum { kHangUp, kSilent, kBadHex, kBadSum };
    QTest::newRow("board unplugged after a block") << int(kHangUp) << QStringLiteral("串口 ");
    QTest::newRow("board silent after a block") << int(kSilent) << QStringLiteral("通讯超时退出！");
    QTest::newRow("HEX file broken") << int(kBadHex) << QStringLiteral("HEX文件转换过程中出现错误");
    // Every block went over, but one was not verified: no success is claimed.
    QTest::newRow("a block's sum wrong") << int(kBadSum) << QStringLiteral("下载的数据校验出错！请重新下载！");
}

void TestDownloadRoad::failedDownloadLeavesItsHint() {
    QFETCH(int, fault);
    QFETCH(QString, firstLine);
    FakeUser user;
    const QString toolDir = user.Path("tools") + "/";
    QVERIFY(WriteBuildingTools(toolDir, fault == 2 ? QByteArray(":0400000001020304FF\r\n") : HexOf(TestImage())));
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

    Button(dialog, kIdConvertDownload)->click();
    QVERIFY(WaitForTools(dialog));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.DownloadRunning(), 30000);

    const QStringList hint = Hint(dialog).split('\n');
    QCOMPARE(hint.size(), 2);
    QVERIFY2(hint[0].startsWith(firstLine), qPrintable(hint[0]));
    QCOMPARE(hint[1], kFailedAdvice);
    // What a box said is what the hint keeps (the box of a wrong sum lets the download go on).
    if (fault != 3 && !user.messages.isEmpty()) QCOMPARE(hint[0], user.messages.constLast().section('\n', 0, 0));
}

void TestDownloadRoad::slipDuringDownloadAsksFirst_data() {
    QTest::addColumn<int>("slip");
    QTest::addColumn<bool>("yes");
    enum { kCloseBox, kEsc, kEnterInField, kConvertAgain };
    QTest::newRow("close box, No") << int(kCloseBox) << false;
    QTest::newRow("close box, Yes") << int(kCloseBox) << true;
    QTest::newRow("Esc, No") << int(kEsc) << false;
    QTest::newRow("Enter in the program path, No") << int(kEnterInField) << false;
    QTest::newRow("Enter in the program path, Yes") << int(kEnterInField) << true;
    QTest::newRow("转换下载 again, No") << int(kConvertAgain) << false;
    QTest::newRow("转换下载 again, Yes") << int(kConvertAgain) << true;
}

void TestDownloadRoad::slipDuringDownloadAsksFirst() {
    QFETCH(int, slip);
    QFETCH(bool, yes);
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

    switch (slip) {
        case 0: dialog.close(); break;
        case 1: QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape); break;
        case 2: {
            auto* field = dialog.findChild<QLineEdit*>(QString::number(kIdEditPmwPath));
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            break;
        }
        case 3: Button(dialog, kIdConvertDownload)->click(); break;
    }

    QCOMPARE(user.questions.size(), 1);
    QCOMPARE(user.questions[0], QString::fromUtf8(slip == 3 ? kAskRestartDownload : kAskEndDownload));
    if (!yes) {
        // No: the download goes on, the window stays.
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.DownloadRunning());
        QCOMPARE(Hint(dialog), QStringLiteral("请重启设备！"));
        QVERIFY(!dialog.ToolsRunning());
    } else if (slip == 3) {
        // Yes to a new run: it builds and starts a download of its own.
        QVERIFY(WaitForTools(dialog));
        QVERIFY(dialog.DownloadRunning());
        QCOMPARE(Hint(dialog), QStringLiteral("请重启设备！"));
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
    const QByteArray endOnly = QByteArray(348, '\0') + QByteArray("\x0F\x00", 2);
    QVERIFY(WriteFile(user.Path("a/lamp.pmw"), endOnly));
    QVERIFY(WriteFile(user.Path("a/PLC_S1.H"), "void main(void)\r\n{\r\n"));
    // Program b cannot be converted (no header beside it), but an old HEX file lies there.
    QVERIFY(WriteFile(user.Path("b/lamp.pmw"), endOnly));
    QVERIFY(WriteFile(user.Path("b/lamp.HEX"), HexOf("stale image of another program")));
    vorel::board::BoardOptions options;
    options.faults.neverWakes = true;
    BoardThread board(options);
    qputenv("VOREL_PORT", QByteArray::fromStdString(board.SlavePath()));

    CMainDialog dialog;
    auto* comm = dialog.findChild<vorel::CMSComm*>(QString::number(kIdComm));
    user.fileAnswers << user.Path("a/lamp.pmw");
    dialog.findChild<QPushButton*>(QString::number(kIdConvertDownload))->click();
    QVERIFY(WaitForTools(dialog));
    QVERIFY(comm->GetPortOpen());  // waiting for the board

    user.fileAnswers << user.Path("b/lamp.pmw");
    dialog.findChild<QPushButton*>(QString::number(kIdBrowse))->click();
    user.answers << true;  // yes, break off the download
    dialog.findChild<QPushButton*>(QString::number(kIdConvertDownload))->click();

    QCOMPARE(user.messages, QStringList{QStringLiteral("PLC_S1.H文件没找到，无法正常打开！")});
    // The download of a is over: it must not go on to load b's stale HEX file.
    QVERIFY(!comm->GetPortOpen());
    QVERIFY(!dialog.GetDownload().HoldsImage());
    QCOMPARE(Hint(dialog), QString());
}

QTEST_MAIN(TestDownloadRoad)
#include "tst_download_road.moc"
