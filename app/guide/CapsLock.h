#pragma once

#include <optional>

// Whether the Caps Lock toggle of the keyboard is on, for the password prompt's warning. Read from
// the X keyboard extension's "Caps Lock" indicator on X11; other platforms report it off.
namespace CapsLock {

bool isOn();
// Tests fix the answer; std::nullopt asks the keyboard again.
void setOverride(std::optional<bool> on);

} // namespace CapsLock
