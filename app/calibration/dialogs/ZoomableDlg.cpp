/*
 * Shows one picture in a frameless widget that takes its size from the picture. setPixmap hands
 * the picture to the label and fits the widget to it; after that the label drives the widget
 * through its signals, which end in slot_resize and slot_close. The X button closes it in the same
 * way.
 */
#include "ZoomableDlg.h"

#include "ZoomableLabel.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QSpacerItem>
#include <QToolButton>

ZoomableDlg::ZoomableDlg(QWidget *parent)
    : QWidget(parent)
{
    buildUi();
    // Adds to the flags already there, so a viewer created with a parent stays a child widget
    // until its owner makes it a window.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // High-DPI scaling can only be switched on before the application exists, as start-up does;
    // pixmaps follow the device ratio from now on.
    if (!QCoreApplication::instance())
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    connect(m_label, &ZoomableLabel::sig_resize, this, &ZoomableDlg::slot_resize);
    connect(m_label, &ZoomableLabel::sig_close, this, &ZoomableDlg::slot_close);
    QMetaObject::connectSlotsByName(this);
}

void ZoomableDlg::buildUi()
{
    setObjectName(QStringLiteral("ZoomableDlg"));
    resize(400, 341);
    setWindowTitle(tr("Form"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setText(QStringLiteral("X"));
    horizontalLayout->addWidget(close);
    verticalLayout->addLayout(horizontalLayout);
    m_label = new ZoomableLabel(this);
    m_label->setObjectName(QStringLiteral("widget"));
    verticalLayout->addWidget(m_label);
}

void ZoomableDlg::setPixmap(const QPixmap &pixmap)
{
    m_label->setPixmap(pixmap);
    // A named copy is needed because slot_resize takes a non-const reference, which cannot bind to
    // a temporary.
    QSize size = pixmap.size();
    slot_resize(size);
}

// On a 1920x1080 screen, a widget still at 400x341 that is given 800x600 moves to x = (1920 - 400)
// / 2 = 760 and y = (1080 - 341) / 2 = 369, then takes the new size.
void ZoomableDlg::slot_resize(QSize &size)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->geometry() : QRect();
    // Centred for the size before the change, measured from the desktop's origin.
    setGeometry((available.width() - width()) / 2, (available.height() - height()) / 2, size.width(), size.height());
}

void ZoomableDlg::slot_close()
{
    close();
}

void ZoomableDlg::on_btnClose_clicked()
{
    close();
}
