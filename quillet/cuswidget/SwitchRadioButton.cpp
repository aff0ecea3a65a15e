/*
 * Passes its arguments to QRadioButton and leaves checking and exclusivity to it.
 */
#include "SwitchRadioButton.h"

SwitchRadioButton::SwitchRadioButton(const QString &text, QWidget *parent)
    : QRadioButton(text, parent)
{
}

SwitchRadioButton::SwitchRadioButton(QWidget *parent)
    : QRadioButton(parent)
{
}

SwitchRadioButton::~SwitchRadioButton() = default;
