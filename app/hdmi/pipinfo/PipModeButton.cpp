/*
 * Stores a copy of a mode in the button, leaving its text unchanged.
 */
#include "PipModeButton.h"

PipModeButton::PipModeButton(QWidget *parent)
    : QPushButton(parent)
{
}

PipModeButton::PipModeButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
}

void PipModeButton::setPipMode(const PipModeEntity &mode)
{
    m_pipMode = mode;
}
