#pragma once

#include "GraphicsTheme.h"

// The theme the diagram's cabinets and arrows draw with, built on first use (a QFont needs the
// application object, so it cannot be built while the library loads).
inline const Utils::GraphicsTheme::ModultItemTheme &diagramTheme()
{
    static const Utils::GraphicsTheme::ModultItemTheme theme;
    return theme;
}
