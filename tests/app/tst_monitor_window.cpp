// The monitor window: on the simulator a rung lights once its input is
// toggled, a timer's value rises, and a bit set from the window reaches the
// program; a port that is not there, or a board that does not answer, is
// said in the status line while the window goes on answering the user.
#include "ladder_canvas.h"
#include "monitor_window.h"
#include "translator/assembler.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <functional>

using namespace vorel;
using namespace vorel::app;

namespace {

// Y0 holds itself after X0 until X1; T0 counts from the start; Y1 follows M0; D6 copies D5.
constexpr const char* kProgram =
    "LD X0\nOR Y0\nANI X1\nOUT Y0\n"
    "LD M8000\nOUT T0 K30000\n"
    "LD M0\nMPS\nAND M8000\nOUT Y1\nMPP\nOUT M1\n"
    "LD M8000\nMOV D5 D6\n"
    "END\n";

// The instruction with this listing text.
int InstructionOf(const MonitorWindow& window, const char* text) {
    const auto& instructions = window.Layout().instructions;
    for (std::size_t i = 0; i < instructions.size(); ++i)
        if (instructions[i].text == text) return static_cast<int>(i);
    return -1;
}

// Waits, the event loop running, until `done`; the longest the loop was held
// between two turns goes to `longestStall`.
bool WaitFor(const std::function<bool()>& done, int timeoutMs, qint64* longestStall = nullptr) {
    QElapsedTimer total;
    total.start();
    QElapsedTimer turn;
    turn.start();
    while (!done()) {
        if (total.elapsed() > timeoutMs) return false;
        QTest::qWait(20);
        if (longestStall) *longestStall = std::max(*longestStall, turn.restart() - 20);
    }
    return true;
}

MonitorOptions OnPort(const QString& program, const QString& port) {
    MonitorOptions options;
    options.program = program;
    options.port = port;
    return options;
}

QString WriteProgram(const QTemporaryDir& dir) {
    const Assembly assembly = AssembleInstructionList(kProgram);
    const std::vector<std::uint8_t> bytes = ProgramFileBytes(assembly.words);
    const QString path = dir.filePath(QStringLiteral("program.pmw"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
}

}  // namespace

class TestMonitorWindow : public QObject {
    Q_OBJECT
private slots:
    void rungLightsTimerRisesAndSetBitReachesProgramOnSimulator();
    void missingPortSaidAndWindowAnswers();
    void silentBoardSaidAndWindowAnswers();
    void notALadderShownAsItsList();
};

void TestMonitorWindow::rungLightsTimerRisesAndSetBitReachesProgramOnSimulator() {
#ifndef VOREL_HAS_S51
    QSKIP("needs SDCC and s51 (sdcc, sdcc-ucsim)");
#endif
    QTemporaryDir dir;
    const QString program = WriteProgram(dir);
    QVERIFY(!program.isEmpty());
    MonitorOptions options;
    options.program = program;
    options.compilerDir = QStringLiteral(STANDIN_DIR);
    options.header = QStringLiteral(RUNTIME_HEADER);
    options.simulate = true;
    MonitorWindow window(options);
    window.show();
    QVERIFY(window.Layout().drawn);
    // The build and s51's start come first.
    const QString buildFailed = QStringLiteral("编译没有完成");
    WaitFor([&] { return window.Refreshes() > 0 || window.StatusText().contains(buildFailed); }, 240000);
    QVERIFY2(window.Refreshes() > 0, qPrintable(window.StatusText()));

    const int x0 = InstructionOf(window, "_LD (_X0_)");
    const int y0 = InstructionOf(window, "_OUT (_Y0_)");
    const int m0 = InstructionOf(window, "_LD (_M0_)");
    QVERIFY(x0 >= 0 && y0 >= 0 && m0 >= 0);
    const auto& live = [&window]() -> const LadderLive& { return window.Canvas()->Live(); };
    QVERIFY(WaitFor([&] { return window.Bit({'Y', 0, false}) == false; }, 5000));
    QCOMPARE(live().closed[static_cast<std::size_t>(y0)], std::uint8_t{0});

    // X0 by a double click on its contact: the rung conducts and its coil fills.
    QTest::mouseDClick(window.Canvas(), Qt::LeftButton, {}, window.Canvas()->InstructionRect(x0).center());
    QVERIFY2(WaitFor([&] { return live().closed[static_cast<std::size_t>(y0)] != 0; }, 10000),
             qPrintable(window.StatusText()));
    const auto& rung = window.Layout().rungs.front();
    QVERIFY(live().power.front()[rung.Index(0, rung.columns)] != 0);
    QCOMPARE(window.Bit({'Y', 0, false}), std::optional<bool>(true));
    // Toggled back, Y0 holds itself through its own contact.
    window.ToggleInput(0);
    QTest::qWait(500);
    QCOMPARE(window.Bit({'Y', 0, false}), std::optional<bool>(true));

    // T0 counts while the window looks.
    const auto first = window.Word({'T', 0, true});
    QVERIFY(first.has_value());
    QVERIFY2(WaitFor([&] { return window.Word({'T', 0, true}).value_or(0) >= *first + 5; }, 5000),
             qPrintable(window.StatusText()));

    // M0 set from the window (a double click on its contact): the program drives Y1 from it.
    QCOMPARE(window.Bit({'Y', 1, false}), std::optional<bool>(false));
    QTest::mouseDClick(window.Canvas(), Qt::LeftButton, {}, window.Canvas()->InstructionRect(m0).center());
    QVERIFY2(WaitFor([&] { return window.Bit({'Y', 1, false}) == true; }, 10000), qPrintable(window.StatusText()));
    QVERIFY(window.StatusText().contains(QStringLiteral("置位 M0：完成")));

    // A word written from the window: the program copies it on.
    window.WriteWord({'D', 5, false}, QStringLiteral("1234"));
    QVERIFY2(WaitFor([&] { return window.Word({'D', 6, false}) == 1234L; }, 10000), qPrintable(window.StatusText()));
    window.WriteWord({'D', 5, false}, QStringLiteral("12x"));
    QVERIFY(WaitFor([&] { return !window.StatusText().contains(QStringLiteral("D5 = 1234")); }, 2000));
    QVERIFY2(window.StatusText().contains(QStringLiteral("12x")), qPrintable(window.StatusText()));
    qInfo("refreshes a second on the simulator: %s", qPrintable(window.StatusText()));
}

void TestMonitorWindow::missingPortSaidAndWindowAnswers() {
    QTemporaryDir dir;
    const QString program = WriteProgram(dir);
    const QString port = QStringLiteral("/dev/ttyVORELNONE");
    QElapsedTimer opening;
    opening.start();
    auto window = std::make_unique<MonitorWindow>(OnPort(program, port));
    window->show();
    QVERIFY(opening.elapsed() < 1000);
    qint64 stall = 0;
    QVERIFY2(WaitFor([&] { return window->StatusText().contains(QStringLiteral("无法连接")); }, 5000, &stall),
             qPrintable(window->StatusText()));
    QVERIFY(window->StatusText().startsWith(port));
    QTest::qWait(1500);  // tried again meanwhile; still said, still answering
    QVERIFY(WaitFor([] { return true; }, 0, &stall));
    QVERIFY2(stall < 300, qPrintable(QString::number(stall)));
    QVERIFY(window->StatusText().contains(QStringLiteral("无法连接")));
    QElapsedTimer closing;
    closing.start();
    window.reset();
    QVERIFY(closing.elapsed() < 1500);
}

void TestMonitorWindow::silentBoardSaidAndWindowAnswers() {
    // A pseudo-terminal with nothing behind it: the port opens, no board answers.
    int master = -1;
    int slave = -1;
    char name[256] = {};
    QVERIFY(openpty(&master, &slave, name, nullptr, nullptr) == 0);
    QTemporaryDir dir;
    const QString program = WriteProgram(dir);
    auto window = std::make_unique<MonitorWindow>(OnPort(program, QString::fromLatin1(name)));
    window->show();
    qint64 stall = 0;
    QVERIFY2(WaitFor([&] { return window->StatusText().contains(QStringLiteral("设备没有应答")); }, 5000, &stall),
             qPrintable(window->StatusText()));
    QTest::qWait(1000);
    QVERIFY(WaitFor([] { return true; }, 0, &stall));
    QVERIFY2(stall < 300, qPrintable(QString::number(stall)));
    QCOMPARE(window->Bit({'Y', 0, false}), std::optional<bool>());  // nothing shown as if live
    QElapsedTimer closing;
    closing.start();
    window.reset();
    QVERIFY(closing.elapsed() < 1500);
    close(slave);
    close(master);
}

void TestMonitorWindow::notALadderShownAsItsList() {
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("anb.pmw"));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(348, '\0') + QByteArray::fromHex("0024" "f8ff" "00c5" "0f00"));  // LD X0, ANB, OUT Y0, END
    file.close();
    MonitorWindow window(OnPort(program, QStringLiteral("/dev/ttyVORELNONE")));
    window.show();
    QVERIFY(!window.Layout().drawn);
    QVERIFY(WaitFor([&] { return window.StatusText().contains(QStringLiteral("无法连接")); }, 5000));
    QVERIFY2(window.StatusText().contains(QStringLiteral("无法画成梯形图（第1步 ANB：前面没有可连接的块），以指令表显示")),
             qPrintable(window.StatusText()));
    // The list is drawn with the refused step's line in red.
    const QImage picture = window.Canvas()->grab().toImage();
    bool red = false;
    for (int y = 0; y < picture.height() && !red; ++y)
        for (int x = 0; x < picture.width() && !red; ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            red = pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60;
        }
    QVERIFY(red);
}

QTEST_MAIN(TestMonitorWindow)
#include "tst_monitor_window.moc"
