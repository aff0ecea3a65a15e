/*
 * Keeps the tip window accessors out of the header, because QPointer needs the complete
 * GraphicsToolTipWnd type.
 */
#include "GraphicsStyleHelper.h"

#include "GraphicsToolTipWnd.h"

GraphicsStyleHelper::GraphicsStyleHelper(QObject *parent)
    : QObject(parent)
{
}

GraphicsToolTipWnd *GraphicsStyleHelper::getGraphicsToolTipWnd() const
{
    return m_toolTipWnd;
}

void GraphicsStyleHelper::setGraphicsToolTipWnd(GraphicsToolTipWnd *wnd)
{
    m_toolTipWnd = wnd;
}
