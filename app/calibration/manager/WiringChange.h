#pragma once

#include <functional>

class CardHandle;
class VDLConnection;

namespace CorrectManger {

// Before a wiring change the user starts on a card: the question of that card's document whether
// the adjusted data the new wiring would drop may go (CorrectDataHelperManger::confirmWiringChange),
// for callers that need nothing else of the calibration data.
bool confirmWiringChange(const CardHandle &card, VDLConnection *wiring);
// The same for a change made by `change`: the data go only once it succeeded.
bool confirmWiringChange(const CardHandle &card, VDLConnection *wiring, const std::function<bool()> &change);

} // namespace CorrectManger
