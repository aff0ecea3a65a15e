#include "MainWindow.h"

#include "ICore.h"
#include "MaskWidget.h"
#include "PageNavigator.h"
#include "TitleBar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

namespace Core {
namespace Internal {

MainWindow::MainWindow(QWidget *parent)
    : CFramelessWindow(parent)
    , m_core(new ICore(this))
{
    setWindowFlag(Qt::FramelessWindowHint, true);
    buildUi();
    setWindowTitle(ICore::applicationTitle());
    resize(1280, 650);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    PageNavigator *navigator = PageNavigator::instance();
    if (QStackedLayout *stack = navigator->layout(); stack && !stack->parent())
        m_content->setLayout(stack);
    if (MaskWidget *mask = navigator->maskWidget()) {
        mask->setParent(this);
        mask->hide();
        mask->resize(size());
    }
}

MainWindow::~MainWindow()
{
    delete m_core;
}

void MainWindow::buildUi()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_title = new QFrame(central);
    m_title->setObjectName(QStringLiteral("frameAppTitle"));
    m_title->setMouseTracking(true);
    auto *titleRow = new QHBoxLayout(m_title);
    auto *name = new QLabel(ICore::applicationTitle(), m_title);
    name->setObjectName(QStringLiteral("labelAppName"));
    name->setFont(QFont(QStringLiteral("Microsoft YaHei"), 15));
    titleRow->addWidget(name);
    titleRow->addStretch();
    const auto makeButton = [this, titleRow](const char *objectName) {
        auto *button = new QToolButton(m_title);
        button->setObjectName(QString::fromLatin1(objectName));
        titleRow->addWidget(button);
        addTitleBarClickWidget(button);
        return button;
    };
    makeButton("toolBtnMinSize");
    m_maxButton = makeButton("toolBtnMaxSize");
    makeButton("toolBtnClose");
    column->addWidget(m_title);

    m_lanWarning = new QLabel(tr("Please keep the sending card on the same LAN as the computer"), central);
    m_lanWarning->setObjectName(QStringLiteral("labelLanWarning"));
    m_lanWarning->setWordWrap(true);
    m_lanWarning->hide();
    column->addWidget(m_lanWarning);

    m_content = new QFrame(central);
    m_content->setObjectName(QStringLiteral("framecontent"));
    column->addWidget(m_content, 1);

    setCentralWidget(central);
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("statusbar"));
    setStatusBar(bar);

    setTitleBarWidget(m_title);
    setMouseTracking(true);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    QMetaObject::connectSlotsByName(this);
}

void MainWindow::requestRestart()
{
    qApp->setProperty("restart", true);
    QTimer::singleShot(0, this, &QWidget::close);
}

void MainWindow::showLanWarning()
{
    m_lanWarning->show();
}

void MainWindow::enterUserMode()
{
    // User mode has a single page; until the pages exist there is nothing to switch.
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    CFramelessWindow::resizeEvent(event);
    if (MaskWidget *mask = PageNavigator::instance()->maskWidget(); mask && mask->parentWidget() == this)
        mask->resize(width(), height());
    TitleBar::syncMaximizeButton(m_maxButton, isMaximized());
}

void MainWindow::on_toolBtnMinSize_clicked()
{
    showMinimized();
}

void MainWindow::on_toolBtnMaxSize_clicked()
{
    TitleBar::toggleMaximized(this, m_maxButton);
}

void MainWindow::on_toolBtnClose_clicked()
{
    close();
}

} // namespace Internal
} // namespace Core
