#include "main_dialog.h"

#include "monitor_window.h"

#include "about_dialog.h"
#include "app_resources.h"
#include "dialog_layout.h"
#include "dialog_units.h"
#include "hex_loader.h"
#include "path_field.h"
#include "port_dialog.h"
#include "port_holders.h"
#include "settings_file.h"
#include "texts.h"
#include "tool_chain.h"
#include "translator/c_line_steps.h"
#include "translator/conversion.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#ifdef Q_OS_WIN
#include <QSerialPortInfo>
#define NOMINMAX
#include <windows.h>
#endif

#include <algorithm>
#include <utility>

namespace vorel::app {
namespace {

// Paths as the user's platform writes them (Qt's file dialog gives '/').
QString NativePath(const QString& path) { return QDir::toNativeSeparators(path); }

std::string Utf8(const QString& text) { return text.toStdString(); }

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

std::filesystem::path FsPath(const QString& text) { return std::filesystem::path(text.toStdU16String()); }

QString FirstLine(const QString& text) { return text.section(QLatin1Char('\n'), 0, 0); }

// The items of the context menu (on Windows, of the system menu), in order.
// An item is one row here and one case in OnSysCommand.
struct MenuItem {
    unsigned command;
    const char* text;
};
constexpr MenuItem kMenuItems[] = {
    {kIdmAboutBox, kAboutItem},
    {kIdmSerialPort, kPortItem},
    {kIdmStcDownload, kStcDownloadItem},
    {kIdmMonitor, kMonitorItem},
};

// What to do after a download that ended for a reason other than the port.
struct EndAdvice {
    DownloadEnd end;
    const char* advice;
};
constexpr EndAdvice kEndAdvice[] = {
    {DownloadEnd::TimedOut, kDownloadFailedAdvice},      {DownloadEnd::VerifyFailed, kDownloadFailedAdvice},
    {DownloadEnd::NoRate, kDownloadFailedAdvice},        {DownloadEnd::ImageLoadFailed, kAdviceRebuild},
    {DownloadEnd::ImageTooLarge, kAdviceTooLarge},
};

QString AdviceAfter(DownloadEnd end) {
    for (const EndAdvice& row : kEndAdvice)
        if (row.end == end) return Text(row.advice);
    return Text(kDownloadFailedAdvice);
}

// Windows whose positions cascade by this much, so a second one is seen.
constexpr int kCascadeStep = 32;

bool PortExists(const QString& port) {
#ifdef Q_OS_WIN
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        if (info.portName().compare(port, Qt::CaseInsensitive) == 0) return true;
    return false;
#else
    return QFileInfo::exists(port);
#endif
}

// The ladder step behind the first compiler message about the C file, as
// "梯形图第 N 步：text"; empty when no message points at a step.
QString FirstFailedStep(const std::string& toolOutput, const QString& pmwPath, const QString& cFilePath) {
    const CLineSteps steps = CLineSteps::Load(FsPath(pmwPath), FsPath(cFilePath));
    const std::string cFileName = Utf8(QFileInfo(cFilePath).fileName());
    std::size_t begin = 0;
    while (begin < toolOutput.size()) {
        const std::size_t end = std::min(toolOutput.find('\n', begin), toolOutput.size());
        const std::string_view line(toolOutput.data() + begin, end - begin);
        if (const CLineStep* step = steps.At(CLineOfMessage(line, cFileName)))
            return Text(kStepName).arg(step->wordIndex).arg(QString::fromStdString(step->text));
        begin = end + 1;
    }
    return {};
}

QString FirstOutputLine(const std::string& toolOutput) {
    for (const QString& line : QString::fromStdString(toolOutput).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) return line.trimmed();
    return {};
}

// Holds timer 1 while a box of the download is open.
class TimerHold {
public:
    explicit TimerHold(HeldDownloadTimer& timer) : m_timer(timer) { m_timer.Hold(); }
    ~TimerHold() { m_timer.Release(); }
    TimerHold(const TimerHold&) = delete;
    TimerHold& operator=(const TimerHold&) = delete;

private:
    HeldDownloadTimer& m_timer;
};

}  // namespace

CMainDialog::CMainDialog(QWidget* parent)
    : QDialog(parent),
      m_comm(this),
      m_hIcon(AppIcon()),
      m_timer1([this] { OnTimer(kDownloadTimerId); }),
      m_download(m_comm, m_timer1, *this),
      m_stcDownload(m_comm, m_timer1, *this) {
    CreateControls();
    PlaceBesideOtherWindows();
    OnInitDialog();
    SetDialogParent(this);
}

CMainDialog::~CMainDialog() {
    // Focus moves while the controls are destroyed: stop following it first.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    if (ToolsRunning()) SetToolsRunning(false);  // gives the cursor back
}

void CMainDialog::CreateControls() {
    setWindowTitle(Text(kCaption));
    // Caption and close box; no minimise or maximise box, fixed size. An
    // application window, so it has a taskbar button (a parentless Qt::Dialog
    // is made transient for the application and loses it on X11). Without
    // CustomizeWindowHint Qt ignores these hints and the window manager draws
    // its usual minimise and maximise boxes.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(DialogFont());
    const DialogBaseUnits units = BaseUnitsOf(font());
    setFixedSize(ToPixels(units, 0, 0, kMainDialogWidth, kMainDialogHeight).size());

    // Template order is creation order, and creation order is the tab order.
    for (const ControlTemplate& entry : kMainDialogControls) {
        const QString text = Text(entry.text);
        switch (entry.kind) {
        case ControlKind::PushButton: {
            auto* button = new QPushButton(text, this);
            // Only a focused button is drawn as the default one (see the
            // focus handler below): Qt would otherwise keep one of these as
            // the default while an edit field has the focus, where Enter ends
            // the dialog. keyPressEvent clicks the focused button.
            button->setAutoDefault(false);
            PlaceControl(*button, entry, units);
            m_buttons.push_back(button);
            if (entry.id == kIdConvertDownload)
                connect(button, &QPushButton::clicked, this, &CMainDialog::OnConvertDownload);
            else if (entry.id == kIdCompilerDir)
                connect(button, &QPushButton::clicked, this, &CMainDialog::OnCompilerDir);
            else if (entry.id == kIdBrowse)
                connect(button, &QPushButton::clicked, this, &CMainDialog::OnBrowse);
            else if (entry.id == kIdMonitor)
                connect(button, &QPushButton::clicked, this, &CMainDialog::OnMonitor);
            break;
        }
        case ControlKind::SerialControl:
            // The serial control has no window at run time.
            m_comm.setObjectName(QString::number(entry.id));
            connect(&m_comm, &CMSComm::OnComm, this, &CMainDialog::OnCommEvent);
            break;
        case ControlKind::EditField:
            if (entry.id == kIdEditHint) {
                // Long lines wrap and what does not fit scrolls; it shows what
                // runs, or what failed and what to do. Read-only, since
                // nothing typed is ever read back, but it can be copied.
                m_controlHint = new QPlainTextEdit(this);
                m_controlHint->setReadOnly(true);
                m_controlHint->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
                m_controlHint->setLineWrapMode(QPlainTextEdit::WidgetWidth);
                m_controlHint->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                m_controlHint->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
                m_controlHint->setTabChangesFocus(true);
                m_controlHint->document()->setDocumentMargin(1);
                // Enter in it ends the dialog as in the other fields, never a new line.
                m_controlHint->installEventFilter(this);
                PlaceControl(*m_controlHint, entry, units);
            } else {
                auto* field = new PathField(this);
                PlaceControl(*field, entry, units);
                (entry.id == kIdEditCompilerDir ? m_controlCompilerDir : m_controlPmwPath) = field;
            }
            break;
        case ControlKind::StaticText: {
            auto* label = new QLabel(text, this);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            PlaceControl(*label, entry, units);
            break;
        }
        default:
            break;
        }
    }
    // The buttons are held, not searched for: the focus also moves while a
    // child window (a file dialog) is half destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (QPushButton* button : m_buttons) button->setDefault(button == now);
    });
#ifndef Q_OS_WIN
    // The context menu from the keyboard too, below the focused control.
    for (const QKeySequence& keys : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this] {
            const QWidget* at = focusWidget() ? focusWidget() : this;
            ShowContextMenu(at->mapToGlobal(at->rect().bottomLeft()));
        });
    }
#endif
    // At start the focus is on the first tab stop, button 1000.
    m_buttons.front()->setFocus();
}

void CMainDialog::PlaceBesideOtherWindows() {
    // The first window goes where the platform puts it; each further one
    // lies a step down and to the right of the middle of the screen.
    const int slot = m_windowSlot.Index();
    if (slot == 0 || !screen()) return;
    const QRect screenArea = screen()->availableGeometry();
    const QPoint middle = screenArea.center() - QPoint(width() / 2, height() / 2);
    const QPoint place = middle + QPoint(slot, slot) * kCascadeStep;
    move(std::min(place.x(), screenArea.right() - width()), std::min(place.y(), screenArea.bottom() - height()));
}

void CMainDialog::OnInitDialog() {
    UpdateData(false);
    AddSystemMenuItems();
    setWindowIcon(m_hIcon);
    LoadSettings();
}

void CMainDialog::LoadSettings() {
    // A missing or unreadable file leaves the directory empty without a word;
    // one refused for its length is said, since the user wrote something there.
    const SettingLoadResult compiler = LoadSetting(CompilerDirSettingsPath());
    if (compiler.tooLong) Message(MessageKind::Warning, QString::fromStdString(compiler.error));
    m_compilerDir = QString::fromStdString(compiler.text);
    m_editCompilerDir = m_compilerDir;
    UpdateData(false);

    const SettingLoadResult port = LoadSetting(PortSettingsPath());
    if (port.tooLong) Message(MessageKind::Warning, QString::fromStdString(port.error));
    m_portChoice = QString::fromStdString(port.text);
    ApplyPortChoice();
    m_downloadMethod = ParseDownloadMethod(LoadSetting(DownloadMethodSettingsPath()).text).value_or(DownloadMethod::Loader);
}

void CMainDialog::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) {
        m_editCompilerDir = m_controlCompilerDir->Path();
        m_editHint = m_controlHint->toPlainText();
        m_editPmwPath = m_controlPmwPath->Path();
        return;
    }
    m_controlCompilerDir->SetPath(m_editCompilerDir);
    if (m_controlHint->toPlainText() != m_editHint) m_controlHint->setPlainText(m_editHint);
    m_controlPmwPath->SetPath(m_editPmwPath);
}

void CMainDialog::accept() {
    if (!MayEnd()) return;
    UpdateData(true);
    QDialog::accept();
}

void CMainDialog::reject() {
    // Esc and the close box come here.
    if (!MayEnd()) return;
    QDialog::reject();
}

bool CMainDialog::MayEnd() {
    // Ending the dialog breaks off a build or a download: only when the user says so.
    if (ToolsRunning()) {
        if (!Hooks().askYesNo(Text(kAskEndBuild))) return false;
        m_build.Stop();
        SetToolsRunning(false);
    }
    if (DownloadRunning()) {
        if (!Hooks().askYesNo(Text(kAskEndDownload))) return false;
        m_download.Cancel();
        m_stcDownload.Cancel();
    }
    return true;
}

bool CMainDialog::MayBreakDownload(const char* action) {
    // A choice or a new run during a download would leave the window naming a
    // program, tools or port other than those of the image on its way.
    if (!DownloadRunning()) return true;
    if (!Hooks().askYesNo(Text(kAskBreakDownload).arg(Text(action)))) return false;
    m_download.Cancel();
    return true;
}

void CMainDialog::keyPressEvent(QKeyEvent* event) {
    // Enter clicks a focused button; from an edit field it ends the dialog as OK.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CMainDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_controlHint && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- system menu -----------------------------------------------------------

bool CMainDialog::OnSysCommand(unsigned id) {
    if ((id & 0xFFF0) == kIdmAboutBox) {
        CAboutDialog about(this);
        Hooks().runModal(about);
        return true;
    }
    if ((id & 0xFFF0) == kIdmSerialPort) {
        OnChooseSerialPort();
        return true;
    }
    if ((id & 0xFFF0) == kIdmStcDownload) {
        OnToggleStcDownload();
        return true;
    }
    if ((id & 0xFFF0) == kIdmMonitor) {
        OnMonitor();
        return true;
    }
    return false;
}

// The download method's item is checked while the STC download is chosen.
bool CMainDialog::MenuItemChecked(unsigned id) const {
    return id == kIdmStcDownload && m_downloadMethod == DownloadMethod::StcIsp;
}

bool CMainDialog::CommandEnabled(unsigned id) const {
    // The port waits, like the buttons, until the tools have ended; the
    // monitor also until the download has let go of the port.
    if (id == kIdmMonitor) return !ToolsRunning() && !DownloadRunning();
    return id != kIdmSerialPort || !ToolsRunning();
}

void CMainDialog::OnMonitor() {
    UpdateData(true);
    if (m_pmwPath.isEmpty()) {
        Message(MessageKind::Warning, Text(kChooseProgramFirst));
        return;
    }
    // One monitor at a time: a new program or port replaces the one open.
    delete m_monitor;
    MonitorOptions options;
    options.program = m_pmwPath;
    options.port = m_portChoice;
    options.compilerDir = m_compilerDir;
    m_monitor = new MonitorWindow(options, this);
    m_monitor->setAttribute(Qt::WA_DeleteOnClose);
    m_monitor->show();
}

#ifdef Q_OS_WIN
void CMainDialog::AddSystemMenuItems() {
    HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE);
    if (!menu) return;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (const MenuItem& item : kMenuItems)
        AppendMenuW(menu, MF_STRING | (MenuItemChecked(item.command) ? MF_CHECKED : MF_UNCHECKED), item.command,
                    reinterpret_cast<LPCWSTR>(Text(item.text).utf16()));
}

bool CMainDialog::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_SYSCOMMAND && OnSysCommand(static_cast<unsigned>(msg->wParam))) {
        *result = 0;
        return true;
    }
    return QDialog::nativeEvent(eventType, message, result);
}
#else
void CMainDialog::AddSystemMenuItems() {}  // the context menu carries the items

void CMainDialog::contextMenuEvent(QContextMenuEvent* event) { ShowContextMenu(event->globalPos()); }
#endif

void CMainDialog::ShowContextMenu(const QPoint& globalPos) {
    // Where the platform gives no system menu, its items live in the dialog's context menu.
    QMenu menu(this);
    for (const MenuItem& item : kMenuItems) {
        QAction* action = menu.addAction(Text(item.text), this, [this, id = item.command] { OnSysCommand(id); });
        action->setEnabled(CommandEnabled(item.command));
        action->setCheckable(item.command == kIdmStcDownload);
        action->setChecked(MenuItemChecked(item.command));
    }
    Hooks().runMenu(menu, globalPos);
}

// ---- file choices ----------------------------------------------------------

void CMainDialog::OnBrowse() {
    // Opens at the program chosen last, in its folder.
    const std::optional<QString> chosen =
        Hooks().chooseOpenFile({Text(kProgramFilter), Text(kProgramDefaultSuffix), m_pmwPath});
    if (chosen && MayBreakDownload(kActionBrowse)) ChooseProgram(*chosen);
}

void CMainDialog::ChooseProgram(const QString& path) {
    m_pmwPath = NativePath(path);
    m_editPmwPath = m_pmwPath;
    // The last run's end spoke of the program before.
    m_editHint.clear();
    UpdateData(false);
}

void CMainDialog::OnCompilerDir() {
    const QString oldDir = m_compilerDir;
    const std::optional<QString> chosen = Hooks().chooseOpenFile(
        {Text(kCompilerFilter), Text(kCompilerDefaultSuffix), m_compilerDir + Text(kCompilerFileName)});
    if (!chosen || !MayBreakDownload(kActionCompilerDir)) return;
    // Any file in the tools' folder serves: keep the folder with its final separator.
    m_compilerDir = QString::fromStdString(ProgramFolder(Utf8(NativePath(*chosen))));
    m_editCompilerDir = m_compilerDir;
    UpdateData(false);
    if (m_compilerDir != oldDir) {
        const std::string error = SaveCompilerDirSetting(Utf8(m_compilerDir));
        if (!error.empty()) Message(MessageKind::Warning, QString::fromStdString(error));
    }
    WarnOfMissingTools();
}

void CMainDialog::WarnOfMissingTools() {
    // The choice stands; the user learns now, not at the next build, what is missing.
    QStringList missing;
    for (const ToolStep& step : kToolSteps) {
        const QString name = Text(step.fileName);
        if (!QFileInfo(m_compilerDir + name).isFile()) missing << name;
    }
    if (!missing.isEmpty())
        Message(MessageKind::Warning, Text(kToolsMissing).arg(m_compilerDir, missing.join(QStringLiteral("、"))));
}

// ---- serial port choice ----------------------------------------------------

void CMainDialog::OnChooseSerialPort() {
    if (!CommandEnabled(kIdmSerialPort)) return;
    CPortDialog dialog(m_portChoice.isEmpty() ? CMSComm::DefaultPortName(1) : m_portChoice, this);
    if (Hooks().runModal(dialog) != QDialog::Accepted || !MayBreakDownload(kActionPort)) return;
    m_portChoice = dialog.Port();
    ApplyPortChoice();
    const std::string error = SaveSetting(PortSettingsPath(), Utf8(m_portChoice));
    if (!error.empty()) Message(MessageKind::Warning, QString::fromStdString(error));
}

void CMainDialog::OnToggleStcDownload() {
    m_downloadMethod = m_downloadMethod == DownloadMethod::StcIsp ? DownloadMethod::Loader : DownloadMethod::StcIsp;
#ifdef Q_OS_WIN
    CheckMenuItem(GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE), kIdmStcDownload,
                  m_downloadMethod == DownloadMethod::StcIsp ? MF_CHECKED : MF_UNCHECKED);
#endif
    const std::string error = SaveSetting(DownloadMethodSettingsPath(), DownloadMethodName(m_downloadMethod));
    if (!error.empty()) Message(MessageKind::Warning, QString::fromStdString(error));
}

void CMainDialog::ApplyPortChoice() {
    // VOREL_PORT, when set, still wins over the stored choice.
    m_comm.SetPortNameOverride(qEnvironmentVariableIsEmpty("VOREL_PORT") ? m_portChoice : QString());
}

// ---- conversion, tool chain, download --------------------------------------

void CMainDialog::OnConvertDownload() {
    // One run at a time: the buttons are disabled while the tools run.
    if (ToolsRunning() || !MayBreakDownload(kActionConvertAgain)) return;
    // A new run starts from an empty hint, never the last run's end.
    m_editHint.clear();
    UpdateData(false);
    if (m_pmwPath.isEmpty()) {
        const std::optional<QString> chosen =
            Hooks().chooseOpenFile({Text(kProgramFilter), Text(kProgramDefaultSuffix), QString()});
        if (!chosen) {
            Message(MessageKind::Warning, Text(kChooseProgramFirst));
            return;
        }
        m_pmwPath = NativePath(*chosen);
        m_editPmwPath = m_pmwPath;
        UpdateData(false);
    }
    // The program's folder is made current, as the conversion command always did.
    const QString folder = QString::fromStdString(ProgramFolder(Utf8(m_pmwPath)));
    if (!folder.isEmpty()) QDir::setCurrent(folder);  // a failure is ignored
    m_cFilePath = QString::fromStdString(DeriveCFilePath(Utf8(m_pmwPath)));
    RunBuild();
}

void CMainDialog::RunBuild() {
    // The road runs beside the event loop: the window keeps painting, and the
    // disabled buttons keep a second run from starting before this one ends.
    SetToolsRunning(true);
    m_editHint = Text(kCompiling);
    UpdateData(false);
    m_build.Start({Utf8(m_pmwPath), std::string(), Utf8(m_compilerDir)},
                  [this](const ToolStep& step) { ToolStarted(step); },
                  [this](const BuildOutcome& outcome) { BuildEnded(outcome); });
}

void CMainDialog::ToolStarted(const ToolStep& step) {
    const auto index = &step - kToolSteps.data();
    m_editHint = Text(kCompiling) + QLatin1Char('\n') +
                 Text(kToolRunning).arg(index + 1).arg(kToolSteps.size()).arg(Text(step.fileName));
    UpdateData(false);
}

void CMainDialog::BuildEnded(const BuildOutcome& outcome) {
    SetToolsRunning(false);
    m_editHint.clear();
    UpdateData(false);
    if (!outcome.warning.empty()) Message(MessageKind::Warning, QString::fromStdString(outcome.warning));
    if (outcome.hexBuilt) {
        StartDownload();
        return;
    }
    // Each failure is said in a box; once it is closed, the hint keeps what
    // failed and what to do.
    const QString what = QString::fromStdString(outcome.message);
    if (!outcome.converted) {
        const QString folder = QString::fromStdString(ProgramFolder(Utf8(m_pmwPath)));
        // The box says where the header must be, not only that it is missing.
        if (!QFileInfo::exists(folder + Text(kHeaderFileName))) {
            SetFailureHint(what, Text(kAdviceHeaderMissing).arg(folder));
            Message(MessageKind::Error, m_editHint);
        } else {
            SetFailureHint(what, Text(kAdviceCheckProgram));
            Message(MessageKind::Error, what);
        }
        return;
    }
    if (m_compilerDir.isEmpty()) {
        SetFailureHint(what, Text(kAdviceCompileYourself).arg(m_cFilePath));
        Message(MessageKind::Information, m_editHint);
        return;
    }
    QString box = what;
    QString advice;
    if (!outcome.startFailure.empty()) {
        // A tool that never ran is said in the box itself, not only in its details.
        advice = QString::fromStdString(outcome.startFailure);
        box += QLatin1Char('\n') + advice;
    } else if (const QString step = FirstFailedStep(outcome.toolOutput, m_pmwPath, m_cFilePath); !step.isEmpty()) {
        advice = Text(kAdviceCompileError).arg(step);
    } else if (const QString line = FirstOutputLine(outcome.toolOutput); !line.isEmpty()) {
        advice = Text(kAdviceToolOutput).arg(line);
    } else {
        advice = Text(kAdviceCheckTools);
    }
    SetFailureHint(what, advice);
    // Compiler messages about a line of the C file name the ladder step too.
    const std::string details = AnnotateToolOutput(outcome.toolOutput, FsPath(m_pmwPath), FsPath(m_cFilePath));
    Message(MessageKind::Error, box, QString::fromStdString(details));
}

void CMainDialog::SetToolsRunning(bool running) {
    if (running) m_focusBeforeRun = focusWidget();
    for (QPushButton* button : m_buttons) button->setEnabled(!running);
    if (running) {
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        return;
    }
    QGuiApplication::restoreOverrideCursor();
    // Disabling the focused button moved the focus on, maybe into an edit
    // field where Enter ends the dialog: give it back.
    if (m_focusBeforeRun) m_focusBeforeRun->setFocus();
}

void CMainDialog::StartDownload() {
    // The port is the download's until it ends: a monitor on it pauses.
    if (m_monitor) m_monitor->PausePort(true);
    // "请重启设备！" only once the port is open: a port that cannot be opened
    // must not send the user to the board first.
    m_startingDownload = true;
    if (m_downloadMethod == DownloadMethod::Loader) m_download.StartDownload();
    else StartStcDownload();
    m_startingDownload = false;
    const QString hint = std::exchange(m_startHint, QString());
    if (DownloadRunning() && !hint.isEmpty()) SetHint(Utf8(hint));
}

// The STC download checks the chip against the board map at the top of the C file.
void CMainDialog::StartStcDownload() {
    QFile cFile(m_cFilePath);
    const BoardDownload board =
        ReadBoardDownload(cFile.open(QIODevice::ReadOnly) ? cFile.readAll().toStdString() : std::string());
    StcIspOptions options;
    if (stc::FindChipByName(board.chip)) options.expectedChip = board.chip;
    options.targetClockHz = board.clockHz;
    m_stcDownload.SetOptions(options);
    m_stcDownload.StartDownload();
}

void CMainDialog::SetFailureHint(const QString& what, const QString& advice) {
    m_editHint = FirstLine(what) + QLatin1Char('\n') + advice;
    UpdateData(false);
}

void CMainDialog::OnCommEvent() {
    if (m_stcDownload.Running()) m_stcDownload.OnCommEvent();
    else m_download.OnCommEvent();
}

void CMainDialog::OnTimer(unsigned timerId) {
    if (m_stcDownload.Running()) m_stcDownload.OnTimer(timerId);
    else m_download.OnTimer(timerId);
}

void CMainDialog::SetHint(const std::string& text) {
    if (m_startingDownload) {
        m_startHint = QString::fromStdString(text);
        return;
    }
    m_editHint = QString::fromStdString(text);
    // "下载中..." keeps the progress line below it while the blocks go.
    const int state = m_download.State();
    if ((state == CDownloadProtocol::kStateBlockSend || state == CDownloadProtocol::kStateVerify ||
         m_stcDownload.Running()) &&
        !m_downloadProgress.isEmpty())
        m_editHint += QLatin1Char('\n') + m_downloadProgress;
    UpdateData(false);
}

void CMainDialog::ShowMessage(const std::string& text) {
    if (DownloadRunning()) {
        // The download waits for this box, and the board for the download:
        // timer 1 must not run out while the user reads.
        const TimerHold hold(m_timer1);
        Message(MessageKind::Warning, QString::fromStdString(text));
        return;
    }
    // Every end closes the port before its message; the end, which follows
    // at once, shows it together with the hint.
    m_endMessage = QString::fromStdString(text);
    QTimer::singleShot(0, this, [this] {
        // An end that never said what it was: the message is shown all the same.
        if (!m_endMessage.isEmpty()) Message(MessageKind::Error, std::exchange(m_endMessage, QString()));
    });
}

void CMainDialog::ReportProgress(std::uint32_t blocksSent, std::uint32_t blocksVerified, std::uint32_t blockCount) {
    // Weighted by the bytes each step puts on the line: a block and its ready
    // byte, a verification reply and its ack.
    constexpr std::uint64_t kSendBytes = 129, kVerifyBytes = 5;
    const std::uint64_t done = kSendBytes * blocksSent + kVerifyBytes * blocksVerified;
    const std::uint64_t all = (kSendBytes + kVerifyBytes) * blockCount;
    const int percent = all ? static_cast<int>(done * 100 / all) : 0;
    m_downloadProgress = Text(kDownloadProgress).arg(blocksSent).arg(blocksVerified).arg(blockCount).arg(percent);
    // The progress line goes below the protocol's "下载中..." once the first block is out.
    if (blocksSent == 0) return;
    m_editHint = FirstLine(m_editHint) + QLatin1Char('\n') + m_downloadProgress;
    UpdateData(false);
}

std::vector<std::uint8_t> CMainDialog::LoadHexImage() {
    HexLoadResult loaded = vorel::LoadHexImage(Utf8(m_cFilePath));
    if (loaded.size == 0 && !loaded.message.empty()) {
        m_loaderMessage = QString::fromStdString(loaded.message);
        const TimerHold hold(m_timer1);
        Message(MessageKind::Error, m_loaderMessage);
    }
    return std::move(loaded.image);
}

void CMainDialog::PortFailure(QString& what, QString& advice) const {
    const QString port = QString::fromStdString(m_comm.PortName());
    const QString system = Text(kSystemSays).arg(QString::fromStdString(m_comm.LastError()));
    if (!m_startingDownload) {
        what = Text(kPortFailed).arg(port) + system;
        advice = Text(kDownloadFailedAdvice);
        return;
    }
    const QStringList holders = PortHolders(port);
    if (!holders.isEmpty()) {
        what = Text(kPortInUse).arg(port, holders.join(QStringLiteral("；"))) + system;
        advice = Text(kAdvicePortInUse);
    } else if (!PortExists(port)) {
        what = Text(kPortMissing).arg(port) + system;
        advice = Text(kAdvicePortMissing);
    } else {
        what = Text(kPortUnusable).arg(port) + system;
        advice = Text(kAdvicePortUnusable);
    }
}

void CMainDialog::DownloadEnded(DownloadEnd end) {
    if (m_monitor) m_monitor->PausePort(false);
    m_downloadProgress.clear();
    const QString message = std::exchange(m_endMessage, QString());
    const QString loaderMessage = std::exchange(m_loaderMessage, QString());
    switch (end) {
        case DownloadEnd::Completed: return;  // "成功完成!" stays
        case DownloadEnd::Cancelled:
            // Broken off by the user: no progress text stays behind.
            m_editHint.clear();
            UpdateData(false);
            return;
        case DownloadEnd::NotStarted: Message(MessageKind::Warning, message); return;
        case DownloadEnd::SerialError: {
            // Vorel's sentence first, the system's words after it.
            QString what, advice;
            PortFailure(what, advice);
            SetFailureHint(what, advice);
            Message(MessageKind::Error, m_editHint);
            return;
        }
        default: break;
    }
    // Every other end failed: the hint says why and what to do. A time-out
    // and a failed verification are told by the hint alone.
    const QString cause = end == DownloadEnd::TimedOut || end == DownloadEnd::VerifyFailed ? m_editHint
                          : !loaderMessage.isEmpty()                                        ? loaderMessage
                                                                                            : message;
    SetFailureHint(cause, AdviceAfter(end));
    if (!message.isEmpty()) Message(MessageKind::Error, message);
}

void CMainDialog::Message(MessageKind kind, const QString& text, const QString& details) {
    Hooks().showMessage(kind, text, details);
}

}  // namespace vorel::app
