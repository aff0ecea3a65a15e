/*
 * A frameless dialog filled with one flat grey that takes mouse input over its area and is hidden
 * by Escape or its context menu. The constructor goes through setArea too, so colour and geometry
 * are set in one place.
 */
#include "BottomImage.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

BottomImage::BottomImage(const QRect &geometry, const QRect &inner, int level)
    : QDialog(nullptr, Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
    setArea(geometry, inner, level);
}

void BottomImage::setArea(const QRect &geometry, const QRect &inner, int level)
{
    m_rectGeometry = geometry;
    m_rectInner = inner;
    m_nLevel = level;
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(level, level, level)));
    setPalette(pal);
    setGeometry(m_rectGeometry);
}

// Clicks and moves over the grey area only keep it from reaching what lies under it.
void BottomImage::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void BottomImage::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void BottomImage::keyPressEvent(QKeyEvent *event)
{
    // QDialog would answer Escape with reject(), which also sets a result code and emits
    // finished(); hiding directly does neither.
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QDialog::keyPressEvent(event);
}

void BottomImage::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    connect(menu.addAction(tr("Hide")), &QAction::triggered, this, &QWidget::hide);
    menu.exec(event->globalPos());
}
