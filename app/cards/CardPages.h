#pragma once

// What the two card pages share.

#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"

#include "VDLUIHelper.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The busy overlay of the page area.
inline MaskWidget *busyOverlay()
{
    return PageNavigator::instance()->maskWidget();
}

// The bytes a register tool writes from its text: exactly `length` of them, the text's bytes cut
// to the length or followed by zero bytes up to it. A text that is not whole bytes writes nothing,
// and neither does a text that holds none: an empty box would write zeros over every register of
// the block, none of which was read or typed.
inline std::optional<QByteArray> registerBytesToWrite(const QString &text, int length)
{
    bool ok = false;
    QByteArray bytes = VDLUIHelper::hexStrToByteArray(text.simplified(), &ok);
    if (!ok || bytes.isEmpty())
        return std::nullopt;
    bytes = bytes.left(length);
    bytes.append(QByteArray(length - bytes.size(), '\0'));
    return bytes;
}
