/*
 * Gives a push button separate access to the two halves of its size policy. The getters and
 * setters work directly on the widget's own policy, so no second copy can get out of step.
 */
#include "QSSPropertyBtn.h"

QSSPropertyBtn::QSSPropertyBtn(const QIcon &icon, const QString &text, QWidget *parent)
    : QPushButton(icon, text, parent)
{
}

QSSPropertyBtn::QSSPropertyBtn(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
}

QSSPropertyBtn::QSSPropertyBtn(QWidget *parent)
    : QPushButton(parent)
{
}

QSSPropertyBtn::~QSSPropertyBtn() = default;

QSizePolicy::Policy QSSPropertyBtn::verticalPolicy() const
{
    return sizePolicy().verticalPolicy();
}

QSizePolicy::Policy QSSPropertyBtn::horizontalPolicy() const
{
    return sizePolicy().horizontalPolicy();
}

void QSSPropertyBtn::setVerticalPolicy(QSizePolicy::Policy policy)
{
    // Changing a copy of the current policy keeps the horizontal half and the stretch factors.
    QSizePolicy sizes = sizePolicy();
    sizes.setVerticalPolicy(policy);
    setSizePolicy(sizes);
}

void QSSPropertyBtn::setHorizontalPolicy(QSizePolicy::Policy policy)
{
    QSizePolicy sizes = sizePolicy();
    sizes.setHorizontalPolicy(policy);
    setSizePolicy(sizes);
}
