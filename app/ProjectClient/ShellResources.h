#pragma once

class QIcon;

// Paths of the program's own resources (the shell's and the pages'), and the hook that links them into
// the static library's users.
namespace ShellResources {

// Initialises every resource file of the program library. Safe to call any number of times; every
// class that reads these resources calls it first.
void init();
// One of the resources' pictures as an icon, the resources initialised first.
QIcon icon(const char *path);

constexpr char kBusyAnimation[] = ":/Resources/Normal/icon/executing.gif";
constexpr char kTipIcon[] = ":/Resources/Normal/icon/icon_tip.svg";
constexpr char kFailIcon[] = ":/Resources/Normal/icon/icon_fail.svg";
constexpr char kSuccessIcon[] = ":/Resources/Normal/icon/icon_success.svg";
constexpr char kWarningIcon[] = ":/Resources/Normal/Guide/Warning.svg";
constexpr char kCloseIcon[] = ":/Resources/Normal/titlebar/close.svg";
constexpr char kRefreshIcon[] = ":/Resources/Normal/mainwindow/refresh.svg";
constexpr char kProgramIcon[] = ":/Normal/Resources/Normal/Lumora.ico";

} // namespace ShellResources
