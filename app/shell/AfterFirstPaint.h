#pragma once

#include <functional>

class QWidget;

// Runs `work` `delayMs` after `window` has first painted, from the event loop: the window paints
// and answers meanwhile, and events posted before that paint are handled before `work`. Nothing
// runs once the event loop has ended (the program is on its way out or to its restart), nor after
// the window has gone.
void runAfterFirstPaint(QWidget *window, std::function<void()> work, int delayMs);
