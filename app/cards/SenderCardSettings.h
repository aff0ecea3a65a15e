#pragma once

#include <DAPI.h>

#include <functional>

class MCCusSwitchButton;
class QComboBox;

// Settings of the sender card in use that the sender-card page and the setup guide's sender-card
// page both write: the on/off switches (the "3.0 System" protocol among them) and the FPGA video
// resolution.
namespace SenderCardSettings {

// The card's write of a one-byte setting: the library's call, or the same call of one card's handle.
using SwitchWrite = std::function<DAPI::EResult(quint8 on, bool sync, int timeoutMs)>;

// Sets the "3.0 System" switch from the card; false when the card did not answer, and the switch
// keeps its state.
bool readProtocolType(MCCusSwitchButton *button, int timeoutMs);

// Writes the switch's new state; a refused write puts the switch back, so that it shows what the
// card has. The result goes to the main window's status bar.
DAPI::EResult writeSwitch(MCCusSwitchButton *button, const SwitchWrite &write, int timeoutMs);

// The resolutions the card offers, with the value it takes as item data.
void addResolutions(QComboBox *box);
// Writes the resolution of the box's entry; without an entry (index -1) nothing is written.
DAPI::EResult writeResolution(const QComboBox *box, int index, int timeoutMs);
// The same through the given write of the resolution.
DAPI::EResult writeResolution(const QComboBox *box, int index, const SwitchWrite &write, int timeoutMs);

} // namespace SenderCardSettings
