#pragma once

#include "build_job.h"
#include "dialog_hooks.h"
#include "download_protocol.h"
#include "held_download_timer.h"
#include "ms_comm.h"
#include "stc_board_map.h"
#include "stc_isp_protocol.h"
#include "window_slot.h"

#include <QDialog>
#include <QIcon>
#include <QPointer>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace vorel::app {

class MonitorWindow;
class PathField;

// The main dialog (template 102): holds the paths and texts of the program,
// routes its three buttons to the commands, and drives the download through
// timer 1 and the serial control's notifications.
class CMainDialog : public QDialog, private IDownloadHost {
    Q_OBJECT
public:
    explicit CMainDialog(QWidget* parent = nullptr);
    ~CMainDialog() override;

    // Button 1000 "转换下载": convert, run the tool chain, start the download.
    void OnConvertDownload();
    // Button 1003 "编译器目录": choose the compiler directory and store it.
    void OnCompilerDir();
    // Button 1011 "浏览": choose the program file.
    void OnBrowse();
    // The program to convert, as a choice with "浏览" makes it.
    void ChooseProgram(const QString& path);
    // System menu (or context menu) command; returns false for commands the
    // dialog leaves to the platform.
    bool OnSysCommand(unsigned id);
    // The serial control's notification and the ticks of timer 1.
    void OnCommEvent();
    void OnTimer(unsigned timerId);

    // false: members into the controls; true: the controls' texts into the members.
    void UpdateData(bool saveAndValidate);

    const QString& GetPmwPath() const { return m_pmwPath; }
    const QString& GetCFilePath() const { return m_cFilePath; }
    const QString& GetCompilerDir() const { return m_compilerDir; }
    const QString& GetPortChoice() const { return m_portChoice; }
    const CDownloadProtocol& GetDownload() const { return m_download; }
    // A "转换下载" run is converting or in its tool chain: the dialog takes no command.
    bool ToolsRunning() const { return m_build.Running(); }
    // The serial port is open only while a download runs.
    bool DownloadRunning() const { return m_comm.GetPortOpen(); }

public slots:
    // Both end the dialog, once the user agrees to break off what runs.
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#else
    void contextMenuEvent(QContextMenuEvent* event) override;
#endif

private:
    void CreateControls();
    void PlaceBesideOtherWindows();
    void OnInitDialog();
    void AddSystemMenuItems();
    void ShowContextMenu(const QPoint& globalPos);
    bool CommandEnabled(unsigned id) const;
    bool MenuItemChecked(unsigned id) const;
    void LoadSettings();
    void RunBuild();
    void ToolStarted(const ToolStep& step);
    void BuildEnded(const BuildOutcome& outcome);
    void SetToolsRunning(bool running);
    bool MayEnd();
    bool MayBreakDownload(const char* action);
    void WarnOfMissingTools();
    void OnChooseSerialPort();
    void ApplyPortChoice();
    void OnToggleStcDownload();
    // Button 1012 "监视" and the context menu's "监视...": the monitor window
    // on the chosen program, over the chosen port.
    void OnMonitor();
    void StartDownload();
    void StartStcDownload();
    // The two lines a failure leaves in the hint: what failed, what to do.
    void SetFailureHint(const QString& what, const QString& advice);
    void PortFailure(QString& what, QString& advice) const;
    void Message(MessageKind kind, const QString& text, const QString& details = {});

    // IDownloadHost
    std::string CFilePath() const override { return m_cFilePath.toStdString(); }
    void SetHint(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    std::vector<std::uint8_t> LoadHexImage() override;
    void ReportProgress(std::uint32_t blocksSent, std::uint32_t blocksVerified, std::uint32_t blockCount) override;
    void DownloadEnded(DownloadEnd end) override;

    QString m_compilerDir;
    QString m_cFilePath;
    QString m_pmwPath;
    CMSComm m_comm;
    QString m_editCompilerDir;
    QString m_editHint;
    QString m_editPmwPath;
    QIcon m_hIcon;
    // Serial port chosen with "串口..." (empty: the system's first port).
    QString m_portChoice;

    HeldDownloadTimer m_timer1;
    // The download state (m_state, m_retryCount, m_syncSeen, m_sendOffset,
    // m_imageSize, m_image) lives in the protocol object.
    CDownloadProtocol m_download;
    // Stock STC boards: the chip's ROM bootloader instead of the board's loader.
    CStcIspProtocol m_stcDownload;
    DownloadMethod m_downloadMethod = DownloadMethod::Loader;  // stored beside the port
    // While the download starts: its first hint waits until the port is open.
    bool m_startingDownload = false;
    QString m_startHint;
    // The message of a download's end, shown with its hint once the end is known.
    QString m_endMessage;
    // What the HEX loader said when it gave no image: the cause of that end.
    QString m_loaderMessage;
    // The progress line below "下载中..." (empty before the first block).
    QString m_downloadProgress;

    BuildJob m_build;
    // Where the focus was before the buttons were disabled for a run.
    QPointer<QWidget> m_focusBeforeRun;
    WindowSlot m_windowSlot;
    QPointer<MonitorWindow> m_monitor;

    std::vector<QPushButton*> m_buttons;          // 1000, 1012, 1003, 1011
    PathField* m_controlCompilerDir = nullptr;    // 1007
    QPlainTextEdit* m_controlHint = nullptr;      // 1009, what runs or failed and what to do
    PathField* m_controlPmwPath = nullptr;        // 1010
};

}  // namespace vorel::app
