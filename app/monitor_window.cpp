#include "monitor_window.h"

#include "fx_serial_link.h"
#include "ladder_canvas.h"
#include "ladder_view/power_flow.h"
#include "monitor/program_devices.h"
#include "simulated_board.h"
#include "texts.h"
#include "translator/listing.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>

namespace vorel::app {
namespace {

using ladder_view::ContactStyle;
using ladder_view::LadderInstruction;
using ladder_view::Role;

QString Text(const char* text) { return QString::fromUtf8(text); }

QString Name(const fxport::Device& device) { return QString::fromStdString(fxport::DeviceName(device)); }

bool IsContact(const LadderInstruction& instruction) {
    return instruction.role == Role::Load || instruction.role == Role::And || instruction.role == Role::Or;
}

// The relation of a compare contact, by its symbol without the 32-bit "D".
bool Compare(std::string_view relation, long a, long b) {
    if (relation.starts_with('D')) relation.remove_prefix(1);
    if (relation == "=") return a == b;
    if (relation == ">") return a > b;
    if (relation == "<") return a < b;
    if (relation == "<>") return a != b;
    if (relation == "<=") return a <= b;
    return relation == ">=" && a >= b;
}

}  // namespace

MonitorWindow::MonitorWindow(MonitorOptions options, QWidget* parent)
    : QWidget(parent, Qt::Window), m_options(std::move(options)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(Text(kMonitorCaption) + QStringLiteral(" - ") + QFileInfo(m_options.program).fileName());
    Load();
    BuildControls();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &MonitorWindow::Tick);
    timer->start(MonitorPoller::kPeriod);
    if (!m_loadError.isEmpty()) return;
    if (m_options.simulate)
        StartSimulation();
    else
        StartPort();
}

MonitorWindow::~MonitorWindow() {
    m_build.Stop();
    m_poller.reset();
}

void MonitorWindow::closeEvent(QCloseEvent* event) {
    // The port is free for the dialog's download as soon as the window goes.
    m_build.Stop();
    m_poller.reset();
    QWidget::closeEvent(event);
}

void MonitorWindow::Load() {
    const ProgramBodyRead read = ReadProgramBody(m_options.program.toStdString());
    if (!read.ok) {
        m_loadError = QString::fromStdString(read.message);
        return;
    }
    const ProgramListing listing = ListProgramBody(read.body);
    m_layout = ladder_view::LayOut(listing);
    std::vector<std::uint16_t> bytes;
    for (const InstructionRecord& record : listing.instructions) {
        m_instructionDevices.push_back(monitor::DevicesInText(ListingText(record.cText)));
        for (const fxport::Device& device : m_instructionDevices.back()) {
            if (std::find(m_devices.begin(), m_devices.end(), device) != m_devices.end()) continue;
            m_devices.push_back(device);
            for (std::uint16_t byte : monitor::BytesOf(device)) bytes.push_back(byte);
        }
    }
    std::sort(bytes.begin(), bytes.end());
    bytes.erase(std::unique(bytes.begin(), bytes.end()), bytes.end());
    m_plan = monitor::PlanReads(bytes);
}

void MonitorWindow::BuildControls() {
    auto* top = new QHBoxLayout;
    m_simulate = new QToolButton(this);
    m_simulate->setText(Text(kMonitorSimulate));
    m_simulate->setCheckable(true);
    m_simulate->setChecked(m_options.simulate);
    connect(m_simulate, &QToolButton::clicked, this, [this](bool on) { on ? StartSimulation() : StartPort(); });
    top->addWidget(m_simulate);
    for (int x = 0; x < 8; ++x) {
        auto* input = new QToolButton(this);
        input->setText(QStringLiteral("X%1").arg(x));
        input->setCheckable(true);
        connect(input, &QToolButton::clicked, this, [this, x] { ToggleInput(x); });
        m_inputs.push_back(input);
        top->addWidget(input);
    }
    top->addStretch();
    m_hex = new QCheckBox(Text(kMonitorHex), this);
    top->addWidget(m_hex);
    auto* zoomOut = new QToolButton(this);
    zoomOut->setText(Text(kMonitorZoomOut));
    auto* zoomIn = new QToolButton(this);
    zoomIn->setText(Text(kMonitorZoomIn));
    top->addWidget(zoomOut);
    top->addWidget(zoomIn);

    m_canvas = new LadderCanvas(m_layout, this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_canvas);
    connect(zoomIn, &QToolButton::clicked, this, [this] { m_canvas->SetZoom(m_canvas->Zoom() * 1.25); });
    connect(zoomOut, &QToolButton::clicked, this, [this] { m_canvas->SetZoom(m_canvas->Zoom() / 1.25); });
    connect(m_canvas, &LadderCanvas::instructionActivated, this, &MonitorWindow::Activate);
    connect(m_canvas, &LadderCanvas::instructionMenu, this, [this](int instruction, QPoint at) {
        Menu(m_instructionDevices[static_cast<std::size_t>(instruction)], at);
    });

    m_table = new QTableWidget(static_cast<int>(m_devices.size()), 4, this);
    m_table->setHorizontalHeaderLabels(
        {Text(kMonitorDevice), Text(kMonitorState), Text(kMonitorValue), Text(kMonitorSetValue)});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    for (std::size_t row = 0; row < m_devices.size(); ++row) {
        for (int column = 0; column < 4; ++column) m_table->setItem(static_cast<int>(row), column, new QTableWidgetItem);
        m_table->item(static_cast<int>(row), 0)->setText(Name(m_devices[row]));
    }
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        const fxport::Device& device = m_devices[static_cast<std::size_t>(row)];
        if (monitor::HasBit(device) && !monitor::HasWord(device)) {
            if (device.letter == 'X' && Board()) return ToggleInput(device.number);
            SetBit(device, !Bit(device).value_or(false));
        } else {
            AskWrite(device);
        }
    });
    connect(m_table, &QTableWidget::customContextMenuRequested, this, [this](QPoint at) {
        const int row = m_table->rowAt(at.y());
        if (row >= 0) Menu({m_devices[static_cast<std::size_t>(row)]}, m_table->viewport()->mapToGlobal(at));
    });

    auto* splitter = new QSplitter(this);
    splitter->addWidget(scroll);
    splitter->addWidget(m_table);
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({760, 340});
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_status = new QLabel(this);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_status);
    resize(1100, 640);
    if (!m_loadError.isEmpty()) m_status->setText(m_loadError);
}

QString MonitorWindow::Where() const {
    if (m_options.simulate) return Text(kMonitorSimulate);
    // No choice: the port the link takes, $VOREL_PORT or the system's first.
    return m_options.port.isEmpty() ? qEnvironmentVariable("VOREL_PORT", Text(kPortCaption)) : m_options.port;
}

void MonitorWindow::Start(MonitorPoller::OpenLink open) {
    m_poller = std::make_unique<MonitorPoller>(m_plan, std::move(open));
    m_phase.clear();
}

void MonitorWindow::StartPort() {
    m_build.Stop();
    m_poller.reset();
    m_options.simulate = false;
    m_simulate->setChecked(false);
    if (m_paused) return;
    Start([port = m_options.port](std::string& error) -> std::unique_ptr<fxport::IFxLink> {
        auto link = std::make_unique<FxSerialLink>(port.toStdString());
        if (link->Open()) return link;
        error = link->Error();
        return nullptr;
    });
}

void MonitorWindow::StartSimulation() {
    m_build.Stop();
    m_poller.reset();
    m_options.simulate = true;
    m_simulate->setChecked(true);
    for (QToolButton* input : m_inputs) input->setChecked(false);
    if (m_options.compilerDir.isEmpty()) {
        m_phase = Text(kMonitorNoCompiler);
        return;
    }
    m_phase = Text(kMonitorBuilding);
    const QString header =
        m_options.header.isEmpty() ? QFileInfo(m_options.program).dir().filePath(QStringLiteral("PLC_S1.H")) : m_options.header;
    const BuildRequest request{m_options.program.toStdString(), m_options.header.toStdString(),
                               QDir::toNativeSeparators(m_options.compilerDir).toStdString()};
    m_build.Start(request, {}, [this, header](const BuildOutcome& outcome) {
        if (!outcome.hexBuilt) {
            m_phase = Text(kMonitorBuildFailed).arg(QString::fromStdString(outcome.message));
            return;
        }
        QFile map(header);
        const std::string mapText = map.open(QIODevice::ReadOnly) ? map.readAll().toStdString() : std::string();
        Start([hex = outcome.hexPath, mapText](std::string& error) -> std::unique_ptr<fxport::IFxLink> {
            return SimulatedBoard::Start(hex, mapText, error);
        });
    });
}

void MonitorWindow::PausePort(bool paused) {
    if (m_options.simulate || paused == m_paused) return;
    m_paused = paused;
    if (paused) {
        m_poller.reset();
        m_phase = Text(kMonitorPaused);
    } else {
        StartPort();
    }
}

SimulatedBoard* MonitorWindow::Board() const {
    return m_poller && m_options.simulate ? dynamic_cast<SimulatedBoard*>(m_poller->Link()) : nullptr;
}

void MonitorWindow::SetBit(const fxport::Device& device, bool on) {
    const auto address = fxport::BitAddress({device.letter, device.number, false});
    if (!m_poller || !address) return;
    m_poller->Force(*address, on, Text(on ? kMonitorSet : kMonitorReset).arg(Name(device)).toStdString());
}

void MonitorWindow::WriteWord(const fxport::Device& device, const QString& decimal) {
    if (!m_poller) return;
    std::string error;
    const auto write = monitor::WordWriteOf(device, decimal.trimmed().toStdString(), error);
    if (!write) {
        m_poller->Note(error);
        return;
    }
    m_poller->Write(write->address, write->bytes,
                    (Name(monitor::WordOf(device)) + QStringLiteral(" = ") + decimal.trimmed()).toStdString());
}

void MonitorWindow::ToggleInput(int x) {
    SimulatedBoard* board = Board();
    if (!board || x < 0 || x > 7) return;
    board->SetInputs(board->Inputs() ^ (1u << x));
    m_inputs[static_cast<std::size_t>(x)]->setChecked((board->Inputs() >> x & 1) != 0);
}

void MonitorWindow::Activate(int instruction) {
    const auto& devices = m_instructionDevices[static_cast<std::size_t>(instruction)];
    if (devices.empty()) return;
    const fxport::Device& device = devices.front();
    if (device.letter == 'X' && Board()) return ToggleInput(device.number);
    // A contact or a bit's coil flips its bit; a timer's coil or a box writes the word it names.
    const bool contact = IsContact(m_layout.instructions[static_cast<std::size_t>(instruction)]);
    if (monitor::HasBit(device) && (contact || !monitor::HasWord(device)))
        return SetBit(device, !Bit(device).value_or(false));
    AskWrite(device);
}

void MonitorWindow::AskWrite(const fxport::Device& device) {
    if (!monitor::HasWord(device)) return;
    bool ok = false;
    const QString value = QInputDialog::getText(this, Text(kMonitorCaption),
                                                Text(kMonitorWriteAsk).arg(Name(monitor::WordOf(device))),
                                                QLineEdit::Normal, QString(), &ok);
    if (ok) WriteWord(device, value);
}

void MonitorWindow::Menu(const std::vector<fxport::Device>& devices, QPoint globalPos) {
    if (devices.empty()) return;
    QMenu menu(this);
    for (const fxport::Device& device : devices) {
        if (device.letter == 'X' && Board()) {
            menu.addAction(Text(kMonitorToggleInput).arg(Name(device)), this,
                           [this, device] { ToggleInput(device.number); });
        } else if (monitor::HasBit(device)) {
            menu.addAction(Text(kMonitorSet).arg(Name(device)), this, [this, device] { SetBit(device, true); });
            menu.addAction(Text(kMonitorReset).arg(Name(device)), this, [this, device] { SetBit(device, false); });
        }
        if (monitor::HasWord(device))
            menu.addAction(Text(kMonitorWrite).arg(Name(monitor::WordOf(device))), this, [this, device] { AskWrite(device); });
    }
    menu.exec(globalPos);
}

std::optional<bool> MonitorWindow::Bit(const fxport::Device& device) const { return m_snapshot.image.Bit(device); }

std::optional<long> MonitorWindow::Word(const fxport::Device& device) const { return m_snapshot.image.Word(device); }

std::optional<long> MonitorWindow::OperandValue(const std::string& operand) const {
    if (operand.empty()) return std::nullopt;
    long value = 0;
    const char* first = operand.data() + 1;
    const char* last = operand.data() + operand.size();
    if (operand[0] == 'K' && std::from_chars(first, last, value).ec == std::errc()) return value;
    if (operand[0] == 'H' && std::from_chars(first, last, value, 16).ec == std::errc()) return value;
    const auto device = fxport::ParseDevice(operand, true);
    return device ? Word(*device) : std::nullopt;
}

bool MonitorWindow::ContactClosed(int instruction) const {
    const LadderInstruction& contact = m_layout.instructions[static_cast<std::size_t>(instruction)];
    if (contact.contact == ContactStyle::Compare) {
        if (contact.operands.size() < 2) return false;
        const auto a = OperandValue(contact.operands[0]);
        const auto b = OperandValue(contact.operands[1]);
        return a && b && Compare(contact.name, *a, *b);
    }
    const auto& devices = m_instructionDevices[static_cast<std::size_t>(instruction)];
    if (devices.empty()) return false;
    const auto bit = Bit(devices.front());
    if (!bit) return false;
    return contact.contact == ContactStyle::Negated ? !*bit : *bit;
}

QString MonitorWindow::WordText(long value, const fxport::Device& device) const {
    if (!m_hex->isChecked()) return QString::number(value);
    const int digits = 2 * fxport::AreaOf(monitor::WordOf(device))->bytesEach;
    const unsigned long mask = digits >= 8 ? 0xFFFFFFFFUL : 0xFFFFUL;
    return QStringLiteral("H%1").arg(static_cast<qulonglong>(static_cast<unsigned long>(value) & mask), digits, 16, QChar('0')).toUpper();
}

// A timer's or counter's set value: from its coil in the program.
QString MonitorWindow::SetValueText(const fxport::Device& device) const {
    if (device.letter != 'T' && device.letter != 'C') return {};
    for (std::size_t i = 0; i < m_layout.instructions.size(); ++i) {
        const LadderInstruction& coil = m_layout.instructions[i];
        if (!coil.coil || coil.operands.size() < 2 || m_instructionDevices[i].empty() ||
            !(m_instructionDevices[i].front() == device))
            continue;
        const auto value = OperandValue(coil.operands[1]);
        return value ? QString::number(*value) : QStringLiteral("?");
    }
    return {};
}

void MonitorWindow::Tick() {
    if (m_poller) m_snapshot = m_poller->Take();
    ShowLive();
    ShowTable();
    m_status->setText(StatusText());
}

QString MonitorWindow::StatusText() const {
    if (!m_loadError.isEmpty()) return m_loadError;
    QString text;
    if (!m_poller)
        text = m_phase;
    else if (!m_snapshot.linkOpen)
        text = m_snapshot.problem.empty() ? Text(kMonitorOpening).arg(Where())
                                          : Text(kMonitorNoLink).arg(Where(), QString::fromStdString(m_snapshot.problem));
    else if (!m_snapshot.answering)
        text = m_snapshot.problem.empty() ? Text(kMonitorOpening).arg(Where())
                                          : Text(kMonitorNoAnswer).arg(Where(), QString::fromStdString(m_snapshot.problem));
    else
        text = Text(kMonitorRunning).arg(Where()).arg(m_snapshot.readsPerSecond);
    if (!m_layout.drawn) text += QStringLiteral("；") + Text(kMonitorNotLadder).arg(QString::fromStdString(m_layout.failure));
    if (!m_snapshot.lastWrite.empty()) text += QStringLiteral("；") + QString::fromStdString(m_snapshot.lastWrite);
    return text;
}

void MonitorWindow::ShowLive() {
    for (QToolButton* input : m_inputs) input->setVisible(m_options.simulate);
    if (!m_layout.drawn) return;
    LadderLive live;
    const std::size_t count = m_layout.instructions.size();
    live.closed.assign(count, 0);
    live.notes.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        if (IsContact(m_layout.instructions[i])) live.closed[i] = ContactClosed(static_cast<int>(i)) ? 1 : 0;
    for (const ladder_view::Rung& rung : m_layout.rungs) {
        live.power.push_back(ladder_view::PowerFlow(m_layout, rung, [&live](int i) {
            return live.closed[static_cast<std::size_t>(i)] != 0;
        }));
        for (std::size_t cell = 0; cell < rung.cells.size(); ++cell) {
            const ladder_view::Cell& output = rung.cells[cell];
            if (output.kind != ladder_view::CellKind::Output) continue;
            const auto i = static_cast<std::size_t>(output.instruction);
            // A coil of Y, M or S shows its device; a timer's or counter's coil and a box, the power that reaches them.
            const auto& devices = m_instructionDevices[i];
            const bool bitCoil = m_layout.instructions[i].coil && !devices.empty() && !monitor::HasWord(devices.front());
            live.closed[i] = bitCoil ? Bit(devices.front()).value_or(false) : live.power.back()[cell];
            if (m_layout.instructions[i].coil && !devices.empty() && monitor::HasWord(devices.front())) {
                const auto value = Word(devices.front());
                live.notes[i] = (value ? WordText(*value, devices.front()) : QStringLiteral("?")) + '/' +
                                SetValueText(devices.front());
            } else if (!m_layout.instructions[i].coil) {
                // An applied instruction: the registers it names, "D10=123".
                QStringList values;
                for (const fxport::Device& device : devices) {
                    if (device.letter != 'D') continue;
                    const auto value = Word(device);
                    values << Name(device) + '=' + (value ? WordText(*value, device) : QStringLiteral("?"));
                }
                live.notes[i] = values.join(QStringLiteral("  "));
            }
        }
    }
    m_canvas->SetLive(std::move(live));
}

void MonitorWindow::ShowTable() {
    for (std::size_t row = 0; row < m_devices.size(); ++row) {
        const fxport::Device& device = m_devices[row];
        const int r = static_cast<int>(row);
        if (monitor::HasBit(device)) {
            const auto bit = Bit(device);
            m_table->item(r, 1)->setText(bit ? (*bit ? QStringLiteral("ON") : QStringLiteral("OFF")) : QStringLiteral("?"));
            m_table->item(r, 1)->setBackground(bit && *bit ? QColor(190, 210, 250) : QColor(Qt::white));
        }
        if (monitor::HasWord(device)) {
            const auto value = Word(device);
            m_table->item(r, 2)->setText(value ? WordText(*value, device) : QStringLiteral("?"));
            m_table->item(r, 3)->setText(SetValueText(device));
        }
    }
}

}  // namespace vorel::app
