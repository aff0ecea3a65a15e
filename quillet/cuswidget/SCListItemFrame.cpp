/*
 * Passes parent and flags to QFrame and adds no behaviour.
 */
#include "SCListItemFrame.h"

SCListItemFrame::SCListItemFrame(QWidget *parent, Qt::WindowFlags flags)
    : QFrame(parent, flags)
{
}

SCListItemFrame::~SCListItemFrame() = default;
