#pragma once

#include "quillet_export.h"

#include <QAbstractButton>

// A checkable button that turns every change of its checked state, by click or by setChecked,
// into one stateChanged signal and then one call of toggle().
class QUILLET_EXPORT SelectionControl : public QAbstractButton
{
    Q_OBJECT

public:
    explicit SelectionControl(QWidget *parent = nullptr);
    ~SelectionControl() override;

    Qt::CheckState checkState() const;
    using QAbstractButton::toggle;

signals:
    void stateChanged(int state);

protected:
    void enterEvent(QEvent *event) override;
    void checkStateSet() override;
    void nextCheckState() override;
    virtual void toggle(Qt::CheckState state) = 0;
};
