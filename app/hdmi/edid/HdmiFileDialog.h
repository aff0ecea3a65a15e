#pragma once

#include <QString>

#include <functional>

class QWidget;

// The file dialogs of the HDMI and EDID dialogs, in one place so that tests can answer them.
namespace HdmiFileDialog {

enum class Kind { Open, Save };

// Returns the chosen path, or an empty string when the user cancels.
using Chooser = std::function<QString(Kind kind, QWidget *parent, const QString &title, const QString &start,
                                      const QString &filter)>;

QString choose(Kind kind, QWidget *parent, const QString &title, const QString &start, const QString &filter);
// Replaces the real dialogs; an empty chooser brings them back.
void setChooser(Chooser chooser);

} // namespace HdmiFileDialog
