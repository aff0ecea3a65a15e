#pragma once

class QScrollArea;

// Keeps a scroll area that scrolls its panel up and down at least as wide as the panel needs beside
// the vertical scroll bar, so that nothing in the panel is cut at the side; the width follows the
// panel's layout as it changes. A minimum width the area already has stays the least it takes.
void keepWholeWidth(QScrollArea *area);
