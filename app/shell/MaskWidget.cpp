#include "MaskWidget.h"

#include "LocalWait.h"
#include "ProgressMessageWnd.h"

#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace {
const QColor kVeil(0, 0, 0, 76);
} // namespace

int MaskWidget::s_holdMs = MaskWidget::kHoldMs;

int MaskWidget::setHoldTime(int milliseconds)
{
    return std::exchange(s_holdMs, std::max(milliseconds, 0));
}

MaskWidget::MaskWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MaskWidget"));
    resize(400, 300);
    setWindowTitle(tr("Form"));
    if (parent)
        resize(parent->width(), parent->height());
}

ProgressMessageWnd *MaskWidget::busyWindow() const
{
    if (!m_busy)
        m_busy = ProgressMessageWnd::createBusy(const_cast<MaskWidget *>(this), tr("Syncing, please wait..."), QString());
    return m_busy;
}

void MaskWidget::showMask(const QString &text)
{
    // A mask closed directly (not through hideMask) ended whatever ran under it.
    if (isHidden())
        m_running.clear();
    show();
    ProgressMessageWnd *busy = busyWindow();
    if (!text.isEmpty())
        busy->setText(text);
    else if (busy->text().isEmpty())
        busy->setText(tr("Syncing, please wait..."));
    m_running.append(busy->text());
    busy->show();
    busy->startAnimation();
}

void MaskWidget::hideMask(bool success, const QString &message)
{
    if (!m_running.isEmpty())
        m_running.removeLast();
    const QPointer<MaskWidget> guard(this);
    spinLocalLoop(s_holdMs);
    if (!guard)
        return;
    // Another operation may have started meanwhile, or still be running around this one.
    if (m_running.isEmpty()) {
        if (m_busy)
            m_busy->resetForReuse();
        close();
    } else {
        busyWindow()->setText(m_running.constLast());
    }
    if (!message.isEmpty())
        ProgressMessageWnd::showTip(this, message, success ? 0 : 1);
}

void MaskWidget::setText(QString text)
{
    // The text of the operation running now, also once an operation inside it has ended.
    if (!m_running.isEmpty())
        m_running.last() = text;
    busyWindow()->setText(text);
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
