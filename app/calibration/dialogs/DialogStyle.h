#pragma once

#include <QString>
#include <QStringList>

// The look the tips popup and the gap detection wizard share: dark panel with a thin border,
// white text, dark buttons and blue forward buttons, the header icon chosen by its "mode".
namespace DialogStyle {

QString tipsStyle(const QString &dialogName, const QStringList &forwardButtons);

// Makes the dialogs' pictures (header icons, pattern pictures, busy animation) available; the
// program is linked statically, so they are not there by themselves.
void initResources();

} // namespace DialogStyle
