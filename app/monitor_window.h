// The window "监视": the program drawn as a ladder diagram beside a table of
// its devices, live over the serial port or over the simulator ("仿真",
// which builds the program and runs it in s51). Double click or the context
// menu sets and resets a bit, writes a word, toggles an input X of the
// simulator. The reads run on a thread of their own: a board that stops
// answering is said in the status line, and the window goes on.
#pragma once

#include "build_job.h"
#include "fxport/fx_address_map.h"
#include "ladder_view/ladder_layout.h"
#include "monitor/read_plan.h"
#include "monitor_poller.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QTableWidget;
class QToolButton;

namespace vorel::app {

class LadderCanvas;
class SimulatedBoard;

struct MonitorOptions {
    QString program;      // the .pmw file
    QString port;         // as the dialog chose it: empty means $VOREL_PORT, else the system's first port
    QString compilerDir;  // for the simulator's build
    QString header;       // empty: PLC_S1.H beside the program
    bool simulate = false;
};

class MonitorWindow : public QWidget {
    Q_OBJECT
public:
    explicit MonitorWindow(MonitorOptions options, QWidget* parent = nullptr);
    ~MonitorWindow() override;

    // The program could not be read: the reason, shown in the window too.
    const QString& LoadError() const { return m_loadError; }

    // The live source: the port, or the program built and run in the simulator.
    void StartPort();
    void StartSimulation();
    bool Simulating() const { return m_options.simulate; }
    // Reads the port (not the simulator) now; the dialog's download needs it.
    bool UsesPort() const { return !m_options.simulate && m_poller != nullptr; }
    // The dialog's download takes the port while paused; the monitor reads it again after.
    void PausePort(bool paused);

    void SetBit(const fxport::Device& device, bool on);
    void WriteWord(const fxport::Device& device, const QString& decimal);
    void ToggleInput(int x);  // X0-X7 of the simulator

    QString StatusText() const;
    const ladder_view::LadderLayout& Layout() const { return m_layout; }
    LadderCanvas* Canvas() const { return m_canvas; }
    QTableWidget* Table() const { return m_table; }
    // From the last refresh: empty before it or while the board does not answer.
    std::optional<bool> Bit(const fxport::Device& device) const;
    std::optional<long> Word(const fxport::Device& device) const;
    std::uint64_t Refreshes() const { return m_snapshot.reads; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Load();
    void BuildControls();
    void Start(MonitorPoller::OpenLink open);
    void Tick();
    void ShowLive();
    void ShowTable();
    void Activate(int instruction);
    void Menu(const std::vector<fxport::Device>& devices, QPoint globalPos);
    void AskWrite(const fxport::Device& device);
    bool ContactClosed(int instruction) const;
    std::optional<long> OperandValue(const std::string& operand) const;
    QString WordText(long value, const fxport::Device& device) const;
    QString SetValueText(const fxport::Device& device) const;
    SimulatedBoard* Board() const;
    QString Where() const;

    MonitorOptions m_options;
    QString m_loadError;
    ladder_view::LadderLayout m_layout;
    std::vector<std::vector<fxport::Device>> m_instructionDevices;  // per instruction
    std::vector<fxport::Device> m_devices;                          // the table's rows
    std::vector<monitor::ByteRange> m_plan;
    std::unique_ptr<MonitorPoller> m_poller;
    MonitorPoller::Snapshot m_snapshot;
    BuildJob m_build;
    QString m_phase;  // building or its failure; empty once the poller runs
    bool m_paused = false;

    LadderCanvas* m_canvas = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_status = nullptr;
    QToolButton* m_simulate = nullptr;
    QCheckBox* m_hex = nullptr;
    std::vector<QToolButton*> m_inputs;  // X0-X7, in the simulator
};

}  // namespace vorel::app
