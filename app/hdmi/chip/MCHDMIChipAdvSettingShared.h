#pragma once

#include <DAPI.h>

class QAbstractButton;

// What the files of the HDMI chip dialog share: the waits for the card and the status line, the
// windows of a layout at most, the channel of the outputs, and checking a button without a signal.
namespace HdmiChipDialog {

constexpr int kTimeoutMs = 2000;
constexpr int kStatusMs = 2500;
constexpr int kWindowCount = 4;
const DAPI::UI::EHDMIChannel kOutput = DAPI::UI::EHDMIChannel_Output;

void setCheckedSilently(QAbstractButton *button, bool checked);

} // namespace HdmiChipDialog
