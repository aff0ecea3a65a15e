#include "SelectionControl.h"

SelectionControl::SelectionControl(QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("SelectionControl"));
    setCheckable(true);
}

SelectionControl::~SelectionControl() = default;

Qt::CheckState SelectionControl::checkState() const
{
    return isChecked() ? Qt::Checked : Qt::Unchecked;
}

void SelectionControl::enterEvent(QEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    QAbstractButton::enterEvent(event);
}

// A programmatic setChecked. (During a click the button does not call this: nextCheckState does
// the work once.)
void SelectionControl::checkStateSet()
{
    const Qt::CheckState state = checkState();
    emit stateChanged(state);
    toggle(state);
}

void SelectionControl::nextCheckState()
{
    QAbstractButton::nextCheckState();
    const Qt::CheckState state = checkState();
    emit stateChanged(state);
    toggle(state);
}
