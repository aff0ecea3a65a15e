/*
 * Stores an error flag and restyles the bar whenever it is set.
 */
#include "HasErrorProgressBar.h"

#include <QStyle>

HasErrorProgressBar::HasErrorProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
}

HasErrorProgressBar::~HasErrorProgressBar() = default;

bool HasErrorProgressBar::hasError() const
{
    return m_hasError;
}

void HasErrorProgressBar::setHasError(bool hasError)
{
    m_hasError = hasError;
    // Property selectors are evaluated when a widget is polished, hence the repolish.
    style()->unpolish(this);
    style()->polish(this);
    update();
}
