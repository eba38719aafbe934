#pragma once

#include "vorel_version.h"

#include <array>

// The two dialog templates: sizes, controls, texts, positions in dialog units.
namespace vorel::app {

enum class ControlKind { PushButton, DefaultPushButton, SerialControl, EditField, StaticText, Icon };

struct ControlTemplate {
    int id;  // 0 where the control has no id
    ControlKind kind;
    const char* text;
    int x, y, width, height;
};

inline constexpr int kIdStatic = 0;

// Main dialog (template 102): ids of its controls.
inline constexpr int kIdConvertDownload = 1000;
inline constexpr int kIdCompilerDir = 1003;
inline constexpr int kIdComm = 1006;
inline constexpr int kIdEditCompilerDir = 1007;
inline constexpr int kIdEditHint = 1009;
inline constexpr int kIdEditPmwPath = 1010;
inline constexpr int kIdBrowse = 1011;
inline constexpr int kIdMonitor = 1012;

inline constexpr int kMainDialogWidth = 317;
inline constexpr int kMainDialogHeight = 123;

// In template order, which is also the tab order.
inline constexpr std::array<ControlTemplate, 9> kMainDialogControls{{
    {kIdConvertDownload, ControlKind::PushButton, "转换下载", 235, 31, 55, 33},
    {kIdMonitor, ControlKind::PushButton, "监视", 235, 68, 55, 14},
    {kIdCompilerDir, ControlKind::PushButton, "编译器目录", 236, 93, 55, 14},
    {kIdComm, ControlKind::SerialControl, "", 7, 91, 25, 25},
    {kIdEditCompilerDir, ControlKind::EditField, "", 32, 93, 191, 14},
    {kIdEditHint, ControlKind::EditField, "", 32, 30, 190, 51},
    {kIdEditPmwPath, ControlKind::EditField, "", 7, 7, 216, 16},
    {kIdBrowse, ControlKind::PushButton, "浏览", 235, 7, 55, 16},
    {kIdStatic, ControlKind::StaticText, "提示：", 7, 32, 24, 8},
}};

// About box (template 100).
inline constexpr int kIdOk = 1;

inline constexpr int kAboutDialogWidth = 235;
inline constexpr int kAboutDialogHeight = 55;

inline constexpr std::array<ControlTemplate, 4> kAboutDialogControls{{
    {kIdStatic, ControlKind::Icon, "", 11, 17, 20, 20},
    {kIdStatic, ControlKind::StaticText, "Vorel " VOREL_VERSION " 版", 40, 10, 119, 8},
    {kIdStatic, ControlKind::StaticText, "", 40, 25, 119, 8},  // text from the about resource
    {kIdOk, ControlKind::DefaultPushButton, "确定", 178, 7, 50, 14},
}};

// System menu command of the About item; ids 0x10 to 0x1F all open the box.
inline constexpr unsigned kIdmAboutBox = 0x10;
// Our own addition beside it: choose the serial port.
inline constexpr unsigned kIdmSerialPort = 0x20;
inline constexpr unsigned kIdmStcDownload = 0x30;  // checked: through the STC chip's ROM bootloader
inline constexpr unsigned kIdmMonitor = 0x40;      // the monitor window on the chosen program

}  // namespace vorel::app
