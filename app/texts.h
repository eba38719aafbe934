#pragma once

// Texts the dialog shows itself, exactly as the user knows them.
namespace vorel::app {

inline constexpr const char* kCaption = "Vorel";
inline constexpr const char* kAboutCaption = "关于 Vorel";
inline constexpr const char* kAboutItem = "关于 Vorel(&A)...";   // string 101
inline constexpr const char* kPortItem = "串口...";
inline constexpr const char* kPortCaption = "串口";
inline constexpr const char* kPortLabel = "下载用的串口：";
inline constexpr const char* kStcDownloadItem = "经 STC 芯片的 ROM 下载（免装载程序）";
inline constexpr const char* kOk = "确定";
inline constexpr const char* kCancel = "取消";

inline constexpr const char* kChooseProgramFirst = "请先选择梯形图文件再运行！";

// Asked before a slip breaks off what runs; No keeps it going.
inline constexpr const char* kAskEndDownload =
    "正在下载程序到设备，现在退出会中断下载，设备中的程序将不完整。\n确定要中断下载并退出吗？";
// %1: what the user is about to do.
inline constexpr const char* kAskBreakDownload =
    "正在下载程序到设备，%1会中断这次下载，设备中的程序将不完整。\n确定要中断这次下载吗？";
inline constexpr const char* kActionConvertAgain = "重新转换下载";
inline constexpr const char* kActionBrowse = "选择别的程序";
inline constexpr const char* kActionCompilerDir = "更改编译器目录";
inline constexpr const char* kActionPort = "更改串口";
inline constexpr const char* kAskEndBuild = "正在编译，现在退出会停止编译。\n确定要停止编译并退出吗？";

// The hint while the program is converted and built; the second line names the tool.
inline constexpr const char* kCompiling = "正在编译...";
inline constexpr const char* kToolRunning = "第 %1/%2 步：%3";

// The hint's second line after a failure told by a box: what to do.
// %1 the program's folder.
inline constexpr const char* kAdviceHeaderMissing = "请把 PLC_S1.H 放在梯形图文件所在的文件夹 %1 中，再点“转换下载”。";
// %1 the C file.
inline constexpr const char* kAdviceCompileYourself =
    "C 文件已写好：%1。要在这里编译和下载，请点“编译器目录”选择 C51.exe 所在文件夹中的文件。";
// A step of the ladder program, numbered as `vorel list` numbers it: %1 the number, %2 its C text.
inline constexpr const char* kStepName = "梯形图第 %1 步：%2";
// %1 the step.
inline constexpr const char* kAdviceCompileError = "第一个错误在%1，请改正后再点“转换下载”。";
// %1 the first line the failed tool printed.
inline constexpr const char* kAdviceToolOutput = "编译器的输出：%1";
inline constexpr const char* kAdviceCheckTools = "请检查编译器目录中的工具后再点“转换下载”。";
inline constexpr const char* kAdviceCheckProgram = "请检查梯形图文件后再点“转换下载”。";

// The hint while the blocks go, below "下载中...": sent, verified, of all, percent.
inline constexpr const char* kDownloadProgress = "已发送 %1/%3 块，已校验 %2/%3 块（%4%）";
// The hint's second line after a download that did not complete, by its cause.
inline constexpr const char* kDownloadFailedAdvice = "下载没有完成：请检查串口和连线，重启设备后再点“转换下载”。";
inline constexpr const char* kAdviceRebuild =
    "这不是通讯的问题：请点“转换下载”重新编译，生成新的 HEX 文件后再下载。";
inline constexpr const char* kAdviceTooLarge = "这不是通讯的问题：请缩小梯形图程序后再点“转换下载”。";

// A port that could not be used: the sentence, then the system's own words.
inline constexpr const char* kPortInUse = "串口 %1 正被其他程序占用（%2）。";
inline constexpr const char* kPortMissing = "串口 %1 不存在。";
inline constexpr const char* kPortUnusable = "无法打开串口 %1，它可能正被其他程序占用，或者没有使用它的权限。";
inline constexpr const char* kPortFailed = "串口 %1 在下载中出错，下载中断。";
inline constexpr const char* kSystemSays = "（系统：%1）";
inline constexpr const char* kAdvicePortInUse = "请先关闭占用它的程序，或等它用完，再点“转换下载”。";
inline constexpr const char* kAdvicePortMissing = "请在右键菜单的“串口...”中选择设备所连的串口，再点“转换下载”。";
inline constexpr const char* kAdvicePortUnusable =
    "请关闭占用它的程序、确认有使用它的权限，或在右键菜单的“串口...”中换一个串口。";

// A chosen compiler directory without some of the tools.
inline constexpr const char* kToolsMissing =
    "所选的编译器目录 %1 中缺少 %2。\n请选择 C51.exe、BL51.exe 和 OH51.exe 所在文件夹中的文件。";

// File dialog filters in Qt's form.
inline constexpr const char* kProgramFilter = "梯形图文件 (*.pmw);;所有文件 (*.*)";
inline constexpr const char* kProgramDefaultSuffix = "pmw";
inline constexpr const char* kCompilerFilter = "可执行文件(*.exe)";
inline constexpr const char* kCompilerDefaultSuffix = "exe";
inline constexpr const char* kCompilerFileName = "C51.exe";

// The monitor window: the program drawn as a ladder, live over the port or the simulator.
inline constexpr const char* kMonitorCaption = "监视";
inline constexpr const char* kMonitorItem = "监视...";
inline constexpr const char* kMonitorSimulate = "仿真";
inline constexpr const char* kMonitorZoomIn = "放大";
inline constexpr const char* kMonitorZoomOut = "缩小";
inline constexpr const char* kMonitorHex = "十六进制";
inline constexpr const char* kMonitorDevice = "软元件";
inline constexpr const char* kMonitorState = "状态";
inline constexpr const char* kMonitorValue = "当前值";
inline constexpr const char* kMonitorSetValue = "设定值";
inline constexpr const char* kMonitorSet = "置位 %1";
inline constexpr const char* kMonitorReset = "复位 %1";
inline constexpr const char* kMonitorWrite = "写入 %1...";
inline constexpr const char* kMonitorToggleInput = "切换输入 %1";
inline constexpr const char* kMonitorWriteAsk = "%1 的新值（十进制）：";
// %1 the request ("置位 M0"), %2 how it went.
inline constexpr const char* kMonitorWriteResult = "%1：%2";
inline constexpr const char* kMonitorWriteDone = "完成";
// The status line. %1 where (the port's name, or "仿真"), %2 reads a second.
inline constexpr const char* kMonitorRunning = "%1：每秒读取 %2 次";
inline constexpr const char* kMonitorOpening = "%1：正在连接...";
// %1 where, %2 the reason.
inline constexpr const char* kMonitorNoAnswer = "%1：设备没有应答（%2），正在重试";
inline constexpr const char* kMonitorNoLink = "%1：无法连接（%2），正在重试";
inline constexpr const char* kMonitorBuilding = "仿真：正在编译...";
inline constexpr const char* kMonitorBuildFailed = "仿真：编译没有完成：%1";
inline constexpr const char* kMonitorNoCompiler = "仿真需要编译器目录：请在主窗口点“编译器目录”，或用 --compiler-dir。";
inline constexpr const char* kMonitorPaused = "下载程序中，监视暂停";
inline constexpr const char* kMonitorNotLadder = "无法画成梯形图（%1），以指令表显示";

}  // namespace vorel::app
