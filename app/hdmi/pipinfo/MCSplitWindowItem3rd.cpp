/*
 * Carries a window's record and screen number along with the drawn item, and keeps the caption and
 * tooltip in step with them.
 */
#include "MCSplitWindowItem3rd.h"

#include <cmath>

MCSplitWindowItem3rd::MCSplitWindowItem3rd(const QString &sourceName, const QColor &color,
                                           const WindowInfoEntity &windowInfo, QGraphicsItem *parent)
    : MCSplitWindowItem(sourceName, color, parent)
    , m_windowInfo(windowInfo)
{
}

void MCSplitWindowItem3rd::setWindowInfo(WindowInfoEntity windowInfo)
{
    m_windowInfo = std::move(windowInfo);
}

void MCSplitWindowItem3rd::setScreen(int screen)
{
    m_screen = screen;
    // The name is appended after arg() has run, so a "%1" inside it stays as it is.
    setCaption(tr("Screen %1:").arg(screen) + sourceName());
}

// The caption contains the name, so it is rebuilt with the current screen, 0 until setScreen is
// called.
void MCSplitWindowItem3rd::setSourceName(const QString &name)
{
    MCSplitWindowItem::setSourceName(name);
    setScreen(m_screen);
}

void MCSplitWindowItem3rd::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    customPaint(painter, option, widget);
    // Place and size rounded to whole pixels, as the editors show them.
    setToolTip(QStringLiteral("(%1,%2),(%3,%4)")
                   .arg(std::lround(scenePos().x()))
                   .arg(std::lround(scenePos().y()))
                   .arg(std::lround(rect().width()))
                   .arg(std::lround(rect().height())));
}
