/*
 * Default bodies for the split-window settings interface: the reads, writes and saves ignore their
 * arguments and return ResultCode::kFailed, so an implementation that leaves one out reports
 * failure for it.
 */
#include "HDMISettingManger.h"

#include <ResultCode.h>

unsigned short HDMISettingManger::WriteHDIMIWindowSize(QSize, unsigned short, bool, int) { return ResultCode::kFailed; }
unsigned short HDMISettingManger::ReadHDIMIWindowSize(unsigned short, bool, int) { return ResultCode::kFailed; }
QSize HDMISettingManger::GetHDIMIWindowSize() { return QSize(); }
unsigned short HDMISettingManger::SaveHDIMIWindowSize(QSize, unsigned short, bool, int) { return ResultCode::kFailed; }
unsigned short HDMISettingManger::WriteHDIMIWindowPos(QPoint, unsigned short, bool, int) { return ResultCode::kFailed; }
unsigned short HDMISettingManger::ReadHDIMIWindowPos(unsigned short, bool, int) { return ResultCode::kFailed; }
// The default is 0,0, which is also a real position, so only the read's result code shows failure.
QPoint HDMISettingManger::GetHDIMIWindowPos() { return QPoint(); }
unsigned short HDMISettingManger::SaveHDIMIWindowPos(QPoint, unsigned short, bool, int) { return ResultCode::kFailed; }
