#pragma once

#include "device/CardHandle.h"

#include <functional>

class MCCusSwitchButton;
class QComboBox;

// Settings of a sender card that the sender-card page and the setup guide's sender-card page both
// write: the on/off switches (the "3.0 System" protocol among them) and the FPGA video resolution.
// Each goes to the card whose handle the page gives.
namespace SenderCardSettings {

// The card's write of a one-byte setting: the same call of one card's handle.
using SwitchWrite = std::function<DAPI::EResult(quint8 on, bool sync, int timeoutMs)>;
// That write of the card.
SwitchWrite writeOf(const CardHandle &card, DAPI::EResult (CardHandle::*write)(quint8 on, bool sync, int timeoutMs) const);

// Sets the "3.0 System" switch from the card; false when the card did not answer, and the switch
// keeps its state.
bool readProtocolType(const CardHandle &card, MCCusSwitchButton *button, int timeoutMs);

// Writes the switch's new state; a refused write puts the switch back, so that it shows what the
// card has. The result goes to the main window's status bar.
DAPI::EResult writeSwitch(MCCusSwitchButton *button, const SwitchWrite &write, int timeoutMs);

// The resolutions the card offers, with the value it takes as item data.
void addResolutions(QComboBox *box);
// Writes the resolution of the box's entry through the given write of the resolution; without an
// entry (index -1) nothing is written.
DAPI::EResult writeResolution(const QComboBox *box, int index, const SwitchWrite &write, int timeoutMs);

} // namespace SenderCardSettings
