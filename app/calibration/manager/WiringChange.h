#pragma once

#include <functional>

class CardHandle;
class VDLConnection;

namespace CorrectManger {

// Before a wiring change the user starts on the connection diagram, which shows the wiring of the
// card in use: the question of that card's work whether the adjusted data the new wiring would drop
// may go (CorrectDataHelperManger::confirmWiringChange), for callers that need nothing else of the
// calibration data.
bool confirmWiringChange(VDLConnection *wiring);
// The same for a change made by `change`: the data go only once it succeeded.
bool confirmWiringChange(VDLConnection *wiring, const std::function<bool()> &change);
// The same of the work of the card `card` gives, the card whose wiring the change becomes (the card
// in use when `card` is empty). The question lets cards come and go: when `card` gives another card
// once it was answered, or the card asked about went, the change is not made, nothing is dropped and
// `cardChanged` is set.
bool confirmWiringChange(const std::function<CardHandle()> &card, VDLConnection *wiring,
                         const std::function<bool()> &change, bool *cardChanged);
// The same of `card`'s work for a run on that card that may give up
// (CorrectDataHelperManger::confirmWiringRun).
bool confirmWiringRun(const CardHandle &card, const std::function<VDLConnection *()> &run);

} // namespace CorrectManger
