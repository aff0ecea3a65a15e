#pragma once

// What the two card pages share.

#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"

// The busy overlay of the page area.
inline MaskWidget *busyOverlay()
{
    return PageNavigator::instance()->maskWidget();
}
