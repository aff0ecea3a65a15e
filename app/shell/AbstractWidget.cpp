/*
 * Gives pages neutral defaults, so that a subclass overrides only what it needs: notifications do
 * nothing, reply handlers report the data as unused, and a disconnect is not held up. Painting is
 * the one operation with real work here.
 */
#include "AbstractWidget.h"

#include <QPainter>
#include <QStyleOption>

AbstractWidget::AbstractWidget(QWidget *parent)
    : QWidget(parent)
{
}

void AbstractWidget::slot_ConnectItem() {}

void AbstractWidget::slot_DisConnectItem(QUuid) {}

void AbstractWidget::slot_EnterNavigatPage() {}

quint16 AbstractWidget::onParseReadBrightness(const QByteArray &) { return 0; }
quint16 AbstractWidget::onParseReadContrast(const QByteArray &) { return 0; }
quint16 AbstractWidget::onParseReadSaturation(const QByteArray &) { return 0; }
quint16 AbstractWidget::onParseReadVideoSource(quint8) { return 0; }
quint16 AbstractWidget::onParseReadColorTempMode(quint8) { return 0; }
quint16 AbstractWidget::onParseReadColorTemperature(const QByteArray &) { return 0; }
quint16 AbstractWidget::onParseReadMCUAppVersion(const QByteArray &) { return 0; }
quint16 AbstractWidget::onParseReadMCUBootVersion(const QByteArray &) { return 0; }
quint16 AbstractWidget::onParseReadAndroidVersion(const QByteArray &) { return 0; }
quint16 AbstractWidget::onParseReadSCFPGARegister(const QByteArray &) { return 0; }
quint16 AbstractWidget::onParseReadHDMIVersion(const QByteArray &) { return 0; }

bool AbstractWidget::blockDisConnectItem()
{
    return false;
}

void AbstractWidget::paintEvent(QPaintEvent *)
{
    // Carries the widget's rectangle, palette and state, such as disabled, for the style to draw
    // by.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // Passing the widget itself lets a style sheet find the rules that match it.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
