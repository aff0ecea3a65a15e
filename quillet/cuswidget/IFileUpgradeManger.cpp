/*
 * Supplies the answers of a manager that has no upgrade: none started or running, and no result to
 * report. An implementation overrides what it supports; with these defaults
 * MCCusFileUpgradeWidget::startRefresh finds IsUpgrading false and attaches to nothing.
 */
#include "IFileUpgradeManger.h"

#include <ResultCode.h>

bool IFileUpgradeManger::IsUpgradeSend() { return true; }
unsigned short IFileUpgradeManger::UpgradingFileType() { return 0xFFFF; }
unsigned char IFileUpgradeManger::UpgradingPortIndex() { return 0; }
unsigned short IFileUpgradeManger::UpgradingModuleIndex() { return 0; }
bool IFileUpgradeManger::IsUpgradeStarted() { return false; }
bool IFileUpgradeManger::IsUpgrading() { return false; }
bool IFileUpgradeManger::IsUpgradeFile() { return false; }
bool IFileUpgradeManger::IsUpgradeFinished() { return true; }
bool IFileUpgradeManger::CancelUpgrade() { return true; }
unsigned short IFileUpgradeManger::UpgradeResult() { return ResultCode::kNoUpgradeResult; }

// A default future is already started, finished and canceled.
QFuture<unsigned short> IFileUpgradeManger::UpgradeFuture() { return QFuture<unsigned short>(); }

// This and the other three overloads report failure without using their arguments, so a cell whose
// manager overrides none of them stays in its prepare state.
unsigned short IFileUpgradeManger::UpgradeFile(unsigned short, QByteArray, unsigned char, unsigned short, bool, int)
{
    return ResultCode::kFailed;
}

unsigned short IFileUpgradeManger::UpgradeFile(unsigned short, QByteArray, bool, int)
{
    return ResultCode::kFailed;
}

unsigned short IFileUpgradeManger::UpgradeFile(unsigned short, QString, unsigned char, unsigned short, bool, int)
{
    return ResultCode::kFailed;
}

unsigned short IFileUpgradeManger::UpgradeFile(unsigned short, QString, bool, int)
{
    return ResultCode::kFailed;
}
