#pragma once

class QScrollArea;

// Keeps `area` at least as wide as the least width of the panel it shows (its widget, set before
// this call), with room for its frame and vertical scroll bar, while the panel's contents change:
// a page's side panel then scrolls only up and down, and no text in it is cut at the window's size.
// The width the form gives as the area's minimum stays the least; its maximum still caps it.
void keepPanelWhole(QScrollArea *area);
