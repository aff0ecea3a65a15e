#pragma once

#include <QImage>

#include <functional>

class QWidget;

// The widget's picture once it has looked the same for `stillMs` while `busy` (asked before each
// look, and free to close what covers the widget) said no. A null picture when that did not happen
// within `timeoutMs`: a page still being drawn is no picture for a manual.
QImage stillPicture(QWidget *widget, int stillMs, int timeoutMs, const std::function<bool()> &busy);
