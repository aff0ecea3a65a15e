#include "MaskWidget.h"

#include "ProgressMessageWnd.h"

#include <QPainter>

namespace {
constexpr int kHideDelayMs = 500;
const QColor kVeil(0, 0, 0, 76);
} // namespace

MaskWidget::MaskWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MaskWidget"));
    resize(400, 300);
    setWindowTitle(tr("Form"));
    m_busy = ProgressMessageWnd::createBusy(this, tr("syncing,please wait..."), QString());
    if (parent)
        resize(parent->width(), parent->height());
}

void MaskWidget::showMask(const QString &text)
{
    show();
    if (!text.isEmpty())
        m_busy->setText(text);
    else if (m_busy->text().isEmpty())
        m_busy->setText(tr("syncing,please wait..."));
    m_busy->show();
    m_busy->startAnimation();
}

void MaskWidget::hideMask(bool success, const QString &message)
{
    ProgressMessageWnd::closeAfter(m_busy, kHideDelayMs);
    close();
    if (!message.isEmpty())
        ProgressMessageWnd::showTip(this, message, success ? 0 : 1);
}

void MaskWidget::setText(QString text)
{
    m_busy->setText(text);
}

void MaskWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setPen(QPen(kVeil, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QBrush(kVeil, Qt::SolidPattern));
    painter.drawRect(rect());
    painter.end();
    QWidget::paintEvent(event);
}
