#pragma once

class QUuid;
class VDLConnection;

namespace CorrectManger {

// Before a wiring change the user starts: the calibration data manager's question whether the
// adjusted data the new wiring would drop may go (CorrectDataHelperManger::confirmWiringChange), for
// callers that need nothing else of the calibration data.
bool confirmWiringChange(VDLConnection *wiring);
// Before the user takes another card into use (CorrectDataHelperManger::confirmCardChange).
bool confirmCardChange(const QUuid &card);

} // namespace CorrectManger
