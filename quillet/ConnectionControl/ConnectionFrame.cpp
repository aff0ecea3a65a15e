#include "ConnectionFrame.h"

#include "InteractiveView.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QToolButton>

ConnectionFrame *ConnectionFrame::s_connectionView = nullptr;

namespace {

QToolButton *makeButton(const QString &text, const QString &toolTip, bool checkable, bool checked = false)
{
    auto *button = new QToolButton;
    button->setText(text);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    button->setCheckable(checkable);
    button->setChecked(checked);
    return button;
}

} // namespace

ConnectionFrame *ConnectionFrame::instance()
{
    if (!s_connectionView)
        s_connectionView = new ConnectionFrame(nullptr);
    return s_connectionView;
}

void ConnectionFrame::creatConnectionFrame(QWidget *parent)
{
    instance()->setParent(parent);
}

ConnectionFrame::ConnectionFrame(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_view = new InteractiveView(this);

    m_label = new QLabel(tr("Pointer Mode"));
    m_label->hide();
    m_selectButton = makeButton(tr("Sel"), tr("Select"), true, true);
    m_dragButton = makeButton(tr("Drag"), QString(), true);
    m_connectButton = makeButton(tr("Connect"), tr("Connection"), true);
    m_revokeButton = makeButton(tr("revoke"), QString(), false);
    m_correctButton = makeButton(tr("Correct"), QString(), true);
    m_antialiasButton = makeButton(tr("Antialiasing"), QString(), true);
    m_antialiasButton->hide();
    m_openGlButton = makeButton(tr("OpenGL"), QString(), true);
    m_openGlButton->setEnabled(false);
    m_openGlButton->hide();
    m_fitButton = makeButton(tr("Fit Screen"), QString(), false);
    m_resetButton = makeButton(tr("Reset"), QString(), false);
    m_resetButton->setEnabled(false);
    m_printButton = makeButton(tr("Print"), QString(), false);
    m_printButton->setIcon(QIcon(QStringLiteral(":/fileprint.png")));
    m_printButton->hide();
    m_clearButton = makeButton(tr("Clear"), QString(), false);
    m_deleteButton = makeButton(tr("Del"), tr("Delete all empty boxes"), false);

    m_pointerModeGroup = new QButtonGroup(this);
    m_pointerModeGroup->setExclusive(true);
    for (QToolButton *button : {m_selectButton, m_dragButton, m_connectButton, m_revokeButton, m_correctButton})
        m_pointerModeGroup->addButton(button);

    auto *row = new QHBoxLayout;
    row->setSpacing(5);
    row->addWidget(m_label);
    row->addWidget(m_selectButton);
    row->addWidget(m_dragButton);
    row->addWidget(m_connectButton);
    row->addWidget(m_revokeButton);
    row->addWidget(m_correctButton);
    row->addStretch();
    row->addWidget(m_antialiasButton);
    row->addWidget(m_openGlButton);
    row->addWidget(m_fitButton);
    row->addWidget(m_resetButton);
    row->addWidget(m_printButton);
    row->addWidget(m_clearButton);
    row->addWidget(m_deleteButton);

    auto *grid = new QGridLayout(this);
    grid->addLayout(row, 0, 0);
    grid->addWidget(m_view, 1, 0);
    grid->setContentsMargins(0, 3, 0, 0);
    grid->setVerticalSpacing(5);

    for (QToolButton *button : {m_selectButton, m_dragButton, m_connectButton, m_correctButton})
        connect(button, &QToolButton::clicked, this, &ConnectionFrame::togglePointerMode);
    connect(m_revokeButton, &QToolButton::clicked, this, &ConnectionFrame::revokeButtonClicked);
    connect(m_antialiasButton, &QToolButton::toggled, this, &ConnectionFrame::toggleAntialiasing);
    connect(m_openGlButton, &QToolButton::toggled, this, &ConnectionFrame::toggleOpenGL);
    connect(m_fitButton, &QToolButton::clicked, this, &ConnectionFrame::toggleFitInView);
    connect(m_resetButton, &QToolButton::clicked, this, &ConnectionFrame::resetView);
    connect(m_printButton, &QToolButton::clicked, this, &ConnectionFrame::print);
    connect(m_clearButton, &QToolButton::clicked, this, &ConnectionFrame::clearScene);
    connect(m_deleteButton, &QToolButton::clicked, this, &ConnectionFrame::deleteAllEmptyBoxes);
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, &ConnectionFrame::setResetButtonEnabled);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ConnectionFrame::setResetButtonEnabled);
    connect(ConnectionDiagramScene::instance(), &ConnectionDiagramScene::sig_resetSceneView, this,
            &ConnectionFrame::resetAll);

    m_antialiasButton->setChecked(true);
}

ConnectionFrame::~ConnectionFrame()
{
    if (s_connectionView == this)
        s_connectionView = nullptr;
}

void ConnectionFrame::applyMode(ConnectionDiagramScene::Mode mode, bool setChecks)
{
    using Scene = ConnectionDiagramScene;
    m_view->endAltPanning();
    ConnectionDiagramScene::instance()->setSceneMode(mode);
    m_view->setDragMode(mode == Scene::DragMode ? QGraphicsView::ScrollHandDrag : QGraphicsView::RubberBandDrag);

    const bool pointerButtons = mode == Scene::DragMode || mode == Scene::SelectMode || mode == Scene::ConnectionMode;
    m_selectButton->setVisible(pointerButtons);
    m_dragButton->setVisible(pointerButtons);
    m_connectButton->setVisible(pointerButtons);
    m_revokeButton->setVisible(mode == Scene::ConnectionMode);
    m_correctButton->setVisible(mode == Scene::CorrectMode);
    if (!setChecks)
        return;
    // The group is exclusive: checking one button unchecks the others.
    switch (mode) {
    case Scene::DragMode:
        m_dragButton->setChecked(true);
        break;
    case Scene::SelectMode:
        m_selectButton->setChecked(true);
        m_connectButton->setChecked(false);
        break;
    case Scene::CorrectMode:
        m_correctButton->setChecked(true);
        break;
    case Scene::ConnectionMode:
        m_connectButton->setChecked(true);
        m_selectButton->setChecked(false);
        break;
    default:
        break;
    }
}

void ConnectionFrame::setCurrentMode(ConnectionDiagramScene::Mode mode)
{
    using Scene = ConnectionDiagramScene;
    m_currentMode = mode;
    switch (mode) {
    case Scene::DragMode:
    case Scene::SelectMode:
    case Scene::CorrectMode:
    case Scene::ConnectionMode:
        applyMode(mode, true);
        break;
    case Scene::ViewMode:
    case Scene::ReceiveMode:
        applyMode(mode, false);
        break;
    default:
        applyMode(Scene::NoneMode, false);
        break;
    }
}

void ConnectionFrame::togglePointerMode()
{
    using Scene = ConnectionDiagramScene;
    Scene::Mode mode;
    if (m_selectButton->isChecked())
        mode = Scene::SelectMode;
    else if (m_dragButton->isChecked())
        mode = Scene::DragMode;
    else if (m_correctButton->isChecked())
        mode = Scene::CorrectMode;
    else if (m_connectButton->isChecked())
        mode = Scene::ConnectionMode;
    else
        return;
    m_currentMode = mode;
    applyMode(mode, true);
}

void ConnectionFrame::setResetButtonEnabled()
{
    m_resetButton->setEnabled(true);
}

void ConnectionFrame::resetView()
{
    m_view->zoomTo(0.5);
    m_view->ensureVisible(QRectF(0, 0, 0, 0), 50, 50);
    m_resetButton->setEnabled(false);
}

void ConnectionFrame::resetAll()
{
    resetView();
    m_resetButton->setEnabled(true);
}

void ConnectionFrame::revokeButtonClicked()
{
    ConnectionDiagramScene::instance()->revokeModuleItem();
}

void ConnectionFrame::toggleOpenGL()
{
}

void ConnectionFrame::toggleFitInView()
{
    m_view->fitInView(ConnectionDiagramScene::instance()->moduleBoundingRect(), Qt::KeepAspectRatio);
    m_resetButton->setEnabled(true);
}

void ConnectionFrame::toggleAntialiasing()
{
    m_view->setRenderHint(QPainter::Antialiasing, m_antialiasButton->isChecked());
}

void ConnectionFrame::renderToPrinter(QPrinter *printer)
{
    QPainter painter(printer);
    m_view->render(&painter, QRectF(), QRect(), Qt::KeepAspectRatio);
}

void ConnectionFrame::print()
{
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        renderToPrinter(&printer);
}

void ConnectionFrame::clearScene()
{
    ConnectionDiagramScene::instance()->clearModuleConnection();
}

void ConnectionFrame::deleteAllEmptyBoxes()
{
    ConnectionDiagramScene::instance()->deleteAllEmptyBoxes();
}
