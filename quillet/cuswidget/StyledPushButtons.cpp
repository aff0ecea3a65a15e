/*
 * Defines the three destructors; construction is inherited from QSSPropertyBtn.
 */
#include "StyledPushButtons.h"

NavigateBarFirstBtn::~NavigateBarFirstBtn() = default;
NavigateBarSecondBtn::~NavigateBarSecondBtn() = default;
BluePushButton::~BluePushButton() = default;
