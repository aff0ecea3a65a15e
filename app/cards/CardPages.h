#pragma once

// What the two card pages share.

#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"

#include <QByteArray>
#include <QFile>

// The busy overlay of the page area.
inline MaskWidget *busyOverlay()
{
    return PageNavigator::instance()->maskWidget();
}

// Writes the bytes to an open file and closes it. Whole, or not at all: a short write (a full
// disk) counts as a failure.
inline bool writeWholeFile(QFile &file, const QByteArray &bytes)
{
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}
