#include "main_dialog.h"

#include "about_dialog.h"
#include "app_resources.h"
#include "dialog_hooks.h"
#include "dialog_layout.h"
#include "dialog_units.h"
#include "hex_loader.h"
#include "port_dialog.h"
#include "settings_file.h"
#include "texts.h"
#include "tool_chain.h"
#include "translator/c_line_steps.h"
#include "translator/conversion.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#ifdef Q_OS_WIN
#define NOMINMAX
#include <windows.h>
#endif

namespace vorel::app {
namespace {

// The download method is stored beside the port.
std::filesystem::path StcDownloadSettingsPath() { return PortSettingsPath().replace_filename("DownloadMethod.cfg"); }

// Paths as the user's platform writes them (Qt's file dialog gives '/').
QString NativePath(const QString& path) { return QDir::toNativeSeparators(path); }

std::string Utf8(const QString& text) { return text.toStdString(); }

std::filesystem::path FsPath(const QString& text) { return std::filesystem::path(text.toStdU16String()); }

}  // namespace

CMainDialog::CMainDialog(QWidget* parent)
    : QDialog(parent),
      m_comm(this),
      m_hIcon(AppIcon()),
      m_timer1([this] { OnTimer(kDownloadTimerId); }),
      m_download(m_comm, m_timer1, *this),
      m_stcDownload(m_comm, m_timer1, *this) {
    CreateControls();
    OnInitDialog();
    SetDialogParent(this);
}

CMainDialog::~CMainDialog() {
    // Focus moves while the controls are destroyed: stop following it first.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    if (ToolsRunning()) SetToolsRunning(false);  // gives the cursor back
}

void CMainDialog::CreateControls() {
    setWindowTitle(QString::fromUtf8(kCaption));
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
        const QString text = QString::fromUtf8(entry.text);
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
            break;
        }
        case ControlKind::SerialControl:
            // The serial control has no window at run time.
            m_comm.setObjectName(QString::number(entry.id));
            connect(&m_comm, &CMSComm::OnComm, this, &CMainDialog::OnCommEvent);
            break;
        case ControlKind::EditField:
            if (entry.id == kIdEditCompilerDir || entry.id == kIdEditHint) {
                // Scrolling sideways rather than wrapping; the hint shows a
                // second line, the download's progress or what to do after a failure.
                auto* edit = new QPlainTextEdit(this);
                edit->setLineWrapMode(QPlainTextEdit::NoWrap);
                edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                edit->setTabChangesFocus(true);
                edit->document()->setDocumentMargin(1);
                PlaceControl(*edit, entry, units);
                if (entry.id == kIdEditCompilerDir) {
                    edit->setReadOnly(true);
                    m_controlCompilerDir = edit;
                } else {
                    // Enter in it ends the dialog as in the other fields, never a new line.
                    edit->installEventFilter(this);
                    m_controlHint = edit;
                }
            } else {
                m_controlPmwPath = new QLineEdit(this);
                // A single-line field keeps its text at the top, however tall it is.
                m_controlPmwPath->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                PlaceControl(*m_controlPmwPath, entry, units);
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
    // At start the focus is on the first tab stop, button 1000.
    findChild<QPushButton*>(QString::number(kIdConvertDownload))->setFocus();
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
    if (compiler.tooLong) Message(QString::fromStdString(compiler.error));
    m_compilerDir = QString::fromStdString(compiler.text);
    m_editCompilerDir = m_compilerDir;
    UpdateData(false);

    const SettingLoadResult port = LoadSetting(PortSettingsPath());
    if (port.tooLong) Message(QString::fromStdString(port.error));
    m_portChoice = QString::fromStdString(port.text);
    ApplyPortChoice();
    m_downloadMethod = ParseDownloadMethod(LoadSetting(StcDownloadSettingsPath()).text).value_or(DownloadMethod::Loader);
}

void CMainDialog::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) {
        m_editCompilerDir = m_controlCompilerDir->toPlainText();
        m_editHint = m_controlHint->toPlainText();
        m_editPmwPath = m_controlPmwPath->text();
        return;
    }
    m_controlCompilerDir->setPlainText(m_editCompilerDir);
    if (m_controlHint->toPlainText() != m_editHint) m_controlHint->setPlainText(m_editHint);
    m_controlPmwPath->setText(m_editPmwPath);
    // Show paths from their start, as a freshly set field does.
    m_controlPmwPath->setCursorPosition(0);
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
        if (!Hooks().askYesNo(QString::fromUtf8(kAskEndBuild))) return false;
        m_toolChain.Stop();
        SetToolsRunning(false);
    }
    if (DownloadRunning()) {
        if (!Hooks().askYesNo(QString::fromUtf8(kAskEndDownload))) return false;
        m_download.Cancel();
        m_stcDownload.Cancel();
    }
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
    return false;
}

#ifdef Q_OS_WIN
void CMainDialog::AddSystemMenuItems() {
    HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE);
    if (!menu) return;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kIdmAboutBox, reinterpret_cast<LPCWSTR>(QString::fromUtf8(kAboutItem).utf16()));
    AppendMenuW(menu, MF_STRING, kIdmSerialPort, reinterpret_cast<LPCWSTR>(QString::fromUtf8(kPortItem).utf16()));
    AppendMenuW(menu, MF_STRING | (m_downloadMethod == DownloadMethod::StcIsp ? MF_CHECKED : MF_UNCHECKED),
                kIdmStcDownload, reinterpret_cast<LPCWSTR>(QString::fromUtf8(kStcDownloadItem).utf16()));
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

void CMainDialog::contextMenuEvent(QContextMenuEvent* event) {
    // Where the platform gives no system menu, its items live in the dialog's context menu.
    QMenu menu(this);
    menu.addAction(QString::fromUtf8(kAboutItem), this, [this] { OnSysCommand(kIdmAboutBox); });
    menu.addAction(QString::fromUtf8(kPortItem), this, [this] { OnSysCommand(kIdmSerialPort); });
    QAction* stc = menu.addAction(QString::fromUtf8(kStcDownloadItem), this, [this] { OnSysCommand(kIdmStcDownload); });
    stc->setCheckable(true);
    stc->setChecked(m_downloadMethod == DownloadMethod::StcIsp);
    menu.exec(event->globalPos());
}
#endif

// ---- file choices ----------------------------------------------------------

void CMainDialog::OnBrowse() {
    const std::optional<QString> chosen = Hooks().chooseOpenFile(
        {QString::fromUtf8(kProgramFilter), QString::fromUtf8(kProgramDefaultSuffix), QString()});
    if (!chosen) return;
    m_pmwPath = NativePath(*chosen);
    m_editPmwPath = m_pmwPath;
    UpdateData(false);
}

void CMainDialog::OnCompilerDir() {
    const QString oldDir = m_compilerDir;
    const std::optional<QString> chosen =
        Hooks().chooseOpenFile({QString::fromUtf8(kCompilerFilter), QString::fromUtf8(kCompilerDefaultSuffix),
                                m_compilerDir + QString::fromUtf8(kCompilerFileName)});
    if (!chosen) return;
    // Any file in the tools' folder serves: keep the folder with its final separator.
    m_compilerDir = QString::fromStdString(ProgramFolder(Utf8(NativePath(*chosen))));
    m_editCompilerDir = m_compilerDir;
    UpdateData(false);
    if (m_compilerDir != oldDir) {
        const std::string error = SaveCompilerDirSetting(Utf8(m_compilerDir));
        if (!error.empty()) Message(QString::fromStdString(error));
    }
    WarnOfMissingTools();
}

void CMainDialog::WarnOfMissingTools() {
    // The choice stands; the user learns now, not at the next build, what is missing.
    QStringList missing;
    for (const ToolStep& step : kToolSteps) {
        const QString name = QString::fromUtf8(step.fileName);
        if (!QFileInfo(m_compilerDir + name).isFile()) missing << name;
    }
    if (!missing.isEmpty())
        Message(QString::fromUtf8(kToolsMissing).arg(m_compilerDir, missing.join(QStringLiteral("、"))));
}

// ---- serial port choice ----------------------------------------------------

void CMainDialog::OnChooseSerialPort() {
    CPortDialog dialog(m_portChoice.isEmpty() ? CMSComm::DefaultPortName(1) : m_portChoice, this);
    if (Hooks().runModal(dialog) != QDialog::Accepted) return;
    m_portChoice = dialog.Port();
    ApplyPortChoice();
    const std::string error = SaveSetting(PortSettingsPath(), Utf8(m_portChoice));
    if (!error.empty()) Message(QString::fromStdString(error));
}

void CMainDialog::OnToggleStcDownload() {
    m_downloadMethod = m_downloadMethod == DownloadMethod::StcIsp ? DownloadMethod::Loader : DownloadMethod::StcIsp;
#ifdef Q_OS_WIN
    CheckMenuItem(GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE), kIdmStcDownload,
                  m_downloadMethod == DownloadMethod::StcIsp ? MF_CHECKED : MF_UNCHECKED);
#endif
    const std::string error = SaveSetting(StcDownloadSettingsPath(), DownloadMethodName(m_downloadMethod));
    if (!error.empty()) Message(QString::fromStdString(error));
}

void CMainDialog::ApplyPortChoice() {
    // VOREL_PORT, when set, still wins over the stored choice.
    m_comm.SetPortNameOverride(qEnvironmentVariableIsEmpty("VOREL_PORT") ? m_portChoice : QString());
}

// ---- conversion, tool chain, download --------------------------------------

void CMainDialog::OnConvertDownload() {
    // One run at a time: the buttons are disabled while the tools run.
    if (ToolsRunning()) return;
    if (DownloadRunning() && !Hooks().askYesNo(QString::fromUtf8(kAskRestartDownload))) return;
    // A new run starts from an empty hint, never the last run's end.
    m_editHint.clear();
    UpdateData(false);
    if (m_pmwPath.isEmpty()) {
        const std::optional<QString> chosen = Hooks().chooseOpenFile(
            {QString::fromUtf8(kProgramFilter), QString::fromUtf8(kProgramDefaultSuffix), QString()});
        if (!chosen) {
            Message(QString::fromUtf8(kChooseProgramFirst));
            return;
        }
        m_pmwPath = NativePath(*chosen);
        m_editPmwPath = m_pmwPath;
        UpdateData(false);
    }
    // Qt's file dialog leaves the current directory alone, so the program's
    // folder is made current after a choice too: "PLC_S1.H" is looked for there.
    const QString folder = QString::fromStdString(ProgramFolder(Utf8(m_pmwPath)));
    if (!folder.isEmpty()) QDir::setCurrent(folder);  // a failure is ignored

    // A download still running would load its image from beside the new C
    // file, which may be stale or another program's if this run fails: end it.
    // A successful run starts the download afresh.
    m_download.Cancel();
    m_stcDownload.Cancel();
    m_cFilePath = QString::fromStdString(DeriveCFilePath(Utf8(m_pmwPath)));
    const ConversionResult result = ConvertProgram(kHeaderFileName, FsPath(m_pmwPath), FsPath(m_cFilePath));
    if (!result.ok) {
        Message(QString::fromStdString(result.message));
        return;
    }
    if (!result.warning.empty()) Message(QString::fromStdString(result.warning));

    if (m_compilerDir.isEmpty()) {
        Message(QString::fromUtf8(kCompileYourselfMessage));
        return;
    }
    RunToolChain();
}

void CMainDialog::RunToolChain() {
    // The tools run beside the event loop: the window keeps painting, and the
    // disabled buttons keep a second run from starting before this one ends.
    SetToolsRunning(true);
    m_toolChain.Start(Utf8(m_compilerDir), Utf8(m_cFilePath),
                      [this](const ToolChainOutcome& outcome) { ToolChainEnded(outcome); });
}

void CMainDialog::ToolChainEnded(const ToolChainOutcome& outcome) {
    SetToolsRunning(false);
    const ToolChainResult& result = outcome.result;
    if (!result.ok) {
        QString text = QString::fromStdString(result.message);
        // A tool that never ran is said in the box itself, not only in its details.
        if (outcome.notStarted) text += QLatin1Char('\n') + QString::fromStdString(outcome.startFailure);
        // Compiler messages about a line of the C file name the ladder step too.
        const std::string details = AnnotateToolOutput(result.toolOutput, FsPath(m_pmwPath), FsPath(m_cFilePath));
        Message(text, QString::fromStdString(details));
        return;
    }
    StartDownload();
}

// The STC download checks the chip against the board map at the top of the C file.
void CMainDialog::StartDownload() {
    if (m_downloadMethod == DownloadMethod::Loader) {
        m_download.StartDownload();
        return;
    }
    QFile cFile(m_cFilePath);
    const BoardDownload board =
        ReadBoardDownload(cFile.open(QIODevice::ReadOnly) ? cFile.readAll().toStdString() : std::string());
    StcIspOptions options;
    if (stc::FindChipByName(board.chip)) options.expectedChip = board.chip;
    options.targetClockHz = board.clockHz;
    m_stcDownload.SetOptions(options);
    m_stcDownload.StartDownload();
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

void CMainDialog::OnCommEvent() {
    if (m_stcDownload.Running()) m_stcDownload.OnCommEvent();
    else m_download.OnCommEvent();
}

void CMainDialog::OnTimer(unsigned timerId) {
    if (m_stcDownload.Running()) m_stcDownload.OnTimer(timerId);
    else m_download.OnTimer(timerId);
}

void CMainDialog::SetHint(const std::string& text) {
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
    m_downloadMessage = QString::fromStdString(text);
    Message(m_downloadMessage);
}

void CMainDialog::ReportProgress(std::uint32_t blocksSent, std::uint32_t blocksVerified, std::uint32_t blockCount) {
    // Weighted by the bytes each step puts on the line: a block and its ready
    // byte, a verification reply and its ack.
    constexpr std::uint64_t kSendBytes = 129, kVerifyBytes = 5;
    const std::uint64_t done = kSendBytes * blocksSent + kVerifyBytes * blocksVerified;
    const std::uint64_t all = (kSendBytes + kVerifyBytes) * blockCount;
    const int percent = all ? static_cast<int>(done * 100 / all) : 0;
    m_downloadProgress = QString::fromUtf8(kDownloadProgress)
                             .arg(blocksSent)
                             .arg(blocksVerified)
                             .arg(blockCount)
                             .arg(percent);
    // The progress line goes below the protocol's "下载中..." once the first block is out.
    if (blocksSent == 0) return;
    m_editHint = m_editHint.section(QLatin1Char('\n'), 0, 0) + QLatin1Char('\n') + m_downloadProgress;
    UpdateData(false);
}

std::vector<std::uint8_t> CMainDialog::LoadHexImage() {
    HexLoadResult loaded = vorel::LoadHexImage(Utf8(m_cFilePath));
    if (loaded.size == 0 && !loaded.message.empty()) Message(QString::fromStdString(loaded.message));
    return std::move(loaded.image);
}

void CMainDialog::DownloadEnded(DownloadEnd end) {
    m_downloadProgress.clear();
    // A time-out and a failed verification are told by their hint, the
    // other failures by their message;
    // the hint keeps the line that says what failed.
    const bool toldByHint = end == DownloadEnd::TimedOut || end == DownloadEnd::VerifyFailed;
    const QString reason = (toldByHint ? m_editHint : m_downloadMessage).section(QLatin1Char('\n'), 0, 0);
    m_downloadMessage.clear();
    switch (end) {
        case DownloadEnd::Completed: return;  // "成功完成!" stays
        case DownloadEnd::Cancelled:
            // Broken off by the user: no progress text stays behind.
            m_editHint.clear();
            break;
        default:
            // Every other end failed: the hint says so, why, and what to do.
            m_editHint = reason + QLatin1Char('\n') + QString::fromUtf8(kDownloadFailedAdvice);
            break;
    }
    UpdateData(false);
}

void CMainDialog::Message(const QString& text, const QString& details) { Hooks().showMessage(text, details); }

}  // namespace vorel::app
