#pragma once

#include "quillet_export.h"

#include <QRadioButton>

// A radio button whose indicator the style sheet draws as a switch.
class QUILLET_EXPORT SwitchRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    SwitchRadioButton(const QString &text, QWidget *parent);
    explicit SwitchRadioButton(QWidget *parent = nullptr);
    ~SwitchRadioButton() override;
};
