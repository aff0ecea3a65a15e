#pragma once

#include <QImage>

#include <functional>

class QWidget;

// The widget's picture once it has looked the same for `stillMs` while `busy` (asked before each
// look, and free to close what covers the widget) said no. A null picture when that did not happen
// within `timeoutMs`: a page still being drawn is no picture for a manual.
QImage stillPicture(QWidget *widget, int stillMs, int timeoutMs, const std::function<bool()> &busy);

// Runs `act` (a click that enters a page, say) and the event loop until `done` holds (asked at each
// look, also while `act` or a look waits on a question, and free to close what covers the window);
// false when it did not within `timeoutMs`.
bool waitFor(const std::function<bool()> &done, int timeoutMs, const std::function<void()> &act = {});

// Closes the dialogs open over `window` (every dialog when it is null), as a question is answered No;
// one freed meanwhile is left alone.
void closeDialogsOver(QWidget *window);
