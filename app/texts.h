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
inline constexpr const char* kAskRestartDownload =
    "正在下载程序到设备，重新转换下载会中断这次下载，设备中的程序将不完整。\n确定要中断这次下载吗？";
inline constexpr const char* kAskEndBuild = "正在编译，现在退出会停止编译。\n确定要停止编译并退出吗？";

// The hint while the blocks go, below "下载中...": sent, verified, of all, percent.
inline constexpr const char* kDownloadProgress = "已发送 %1/%3 块，已校验 %2/%3 块（%4%）";
// The hint's second line after a download that did not complete.
inline constexpr const char* kDownloadFailedAdvice = "下载没有完成：请检查串口和连线，重启设备后再点“转换下载”。";
// A chosen compiler directory without some of the tools.
inline constexpr const char* kToolsMissing =
    "所选的编译器目录 %1 中缺少 %2。\n请选择 C51.exe、BL51.exe 和 OH51.exe 所在文件夹中的文件。";

// File dialog filters: the names shown are kept unchanged, the patterns in Qt's form.
inline constexpr const char* kProgramFilter = "PMW file(*.pmw);;ALL File(*.*)";
inline constexpr const char* kProgramDefaultSuffix = "pmw";
inline constexpr const char* kCompilerFilter = "可执行文件(*.exe)";
inline constexpr const char* kCompilerDefaultSuffix = "exe";
inline constexpr const char* kCompilerFileName = "C51.exe";

}  // namespace vorel::app
