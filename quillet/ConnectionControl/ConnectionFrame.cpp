/*
 * Shows the connection diagram in a zoomable view under a row of tool buttons, and turns button
 * clicks into calls on the one shared diagram scene. A mode can come from outside through
 * setCurrentMode or from a click through togglePointerMode. Both end in applyMode, which sets the
 * scene's mode, the view's drag mode and the visible buttons. The button row is a layout of its
 * own that wraps its second group onto a second line when the width runs out. The frame is a
 * single shared object, made by instance() on demand and forgotten again by its destructor.
 */
#include "ConnectionFrame.h"

#include "ConnectionControl.h"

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

#include <algorithm>

// Set by instance() and cleared by the destructor; the constructor doesn't touch it, so a frame
// made directly with new isn't known here.
ConnectionFrame *ConnectionFrame::s_connectionView = nullptr;

namespace {

// The button comes back without a parent; it gets one once the layout holding it is installed on a
// widget.
QToolButton *makeButton(const QString &text, const QString &toolTip, bool checkable, bool checked = false)
{
    auto *button = new QToolButton;
    button->setText(text);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    // Must come before setChecked, because Qt ignores setChecked on a button that isn't checkable.
    button->setCheckable(checkable);
    button->setChecked(checked);
    return button;
}

// A row of tool buttons in two groups: the first group at the left, the second at the right of the
// same line while both fit, else the second on a line of its own below, at the right. Each button
// keeps its whole size: the row is never narrower than its wider group. Hidden buttons take no room.
class ToolRowLayout : public QLayout
{
public:
    explicit ToolRowLayout(QWidget *parent = nullptr);
    ~ToolRowLayout() override;

    // Adds the widget to the left group, or with `right` to the right one.
    void addToGroup(QWidget *widget, bool right);

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    // Makes the enclosing grid ask heightForWidth for the row's height, so that a wrapped second
    // line gets its room.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Size of the visible items of one group side by side, gaps included. A width of 0 stands for
    // a group with nothing to show, and fitsOnOneLine relies on that.
    struct Group
    {
        int width = 0;
        int height = 0;
    };
    Group measure(bool right) const;
    bool fitsOnOneLine(int width) const;
    // Lays the group's visible items out from x on the line at y; returns nothing, moves the items.
    void place(bool right, int x, int y, int lineHeight);

    // The layout owns these items, but not the widgets inside them.
    QList<QLayoutItem *> m_items;
    // Runs parallel to m_items: the flag at index i tells whether item i belongs to the right
    // group. Every insertion and removal has to change both lists.
    QList<bool> m_right;
};

ToolRowLayout::ToolRowLayout(QWidget *parent)
    : QLayout(parent)
{
}

// The items are deleted here because the takeAt of this class can no longer be reached from the
// base destructor. Deleting a QWidgetItem leaves its widget alive; the parent widget takes care of
// that.
ToolRowLayout::~ToolRowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void ToolRowLayout::addToGroup(QWidget *widget, bool right)
{
    addChildWidget(widget);
    m_items.append(new QWidgetItem(widget));
    m_right.append(right);
    invalidate();
}

// An item added through the general QLayout interface joins the left group; the flag is needed to
// keep both lists the same length.
void ToolRowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    m_right.append(false);
}

int ToolRowLayout::count() const
{
    return m_items.size();
}

// QList::value gives a null pointer for an index out of range, which is how Qt's loops over a
// layout find its end.
QLayoutItem *ToolRowLayout::itemAt(int index) const
{
    return m_items.value(index);
}

// Hands ownership of the item to the caller. The null result past the end is what stops the
// destructor's loop.
QLayoutItem *ToolRowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    m_right.removeAt(index);
    return m_items.takeAt(index);
}

// Adds up the size hints of the group's visible items and takes the tallest as the height. Gaps
// count between shown items only: buttons 40, 50 and 60 wide with spacing 5 give 150 + 2 * 5 =
// 160.
ToolRowLayout::Group ToolRowLayout::measure(bool right) const
{
    Group group;
    int shown = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_right.at(i) != right || m_items.at(i)->isEmpty())
            continue;
        const QSize size = m_items.at(i)->sizeHint();
        group.width += size.width();
        group.height = std::max(group.height, size.height());
        ++shown;
    }
    if (shown > 1)
        group.width += (shown - 1) * spacing();
    return group;
}

// The width is the inner one, with the margins already taken off. Groups of 160 and 100 with
// spacing 5 need 265. With one group empty there is nothing to wrap, so the answer is true however
// narrow the row is.
bool ToolRowLayout::fitsOnOneLine(int width) const
{
    const Group left = measure(false);
    const Group right = measure(true);
    if (left.width == 0 || right.width == 0)
        return true;
    return left.width + spacing() + right.width <= width;
}

// Has to choose one line or two just as setGeometry does, or the buttons would not match the room
// reserved. With groups 160 and 100 wide, both 24 high, spacing 5 and side margins of 5, a width
// of 275 leaves 265 and gives 24; 274 wraps and gives 24 + 5 + 24 = 53.
int ToolRowLayout::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const Group left = measure(false);
    const Group right = measure(true);
    const int inner = width - margins.left() - margins.right();
    const int lines = fitsOnOneLine(inner) ? std::max(left.height, right.height)
                                           : left.height + spacing() + right.height;
    return lines + margins.top() + margins.bottom();
}

// The width of the wider group plus margins, with the height the row has at that width. Groups of
// 160 and 100 with side margins of 5 give 170, where the two groups stand on two lines.
QSize ToolRowLayout::minimumSize() const
{
    const QMargins margins = contentsMargins();
    const int width = std::max(measure(false).width, measure(true).width) + margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

// Asks for the width at which both groups share one line: 160 + 5 + 100 plus margins of 10 is 275.
// The gap between the groups is left out when either is empty.
QSize ToolRowLayout::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const Group left = measure(false);
    const Group right = measure(true);
    const int width = left.width + right.width + (left.width && right.width ? spacing() : 0) + margins.left()
                      + margins.right();
    return {width, heightForWidth(width)};
}

void ToolRowLayout::place(bool right, int x, int y, int lineHeight)
{
    for (int i = 0; i < m_items.size(); ++i) {
        QLayoutItem *item = m_items.at(i);
        if (m_right.at(i) != right || item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        // Centres the item in the line: one 24 high in a line of 30 starts 3 pixels down.
        item->setGeometry(QRect(QPoint(x, y + (lineHeight - size.height()) / 2), size));
        x += size.width() + spacing();
    }
}

void ToolRowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const Group left = measure(false);
    const Group right = measure(true);
    if (fitsOnOneLine(inner.width())) {
        const int line = std::max(left.height, right.height);
        place(false, inner.left(), inner.top(), line);
        // QRect::right() is the last pixel inside, hence the + 1. With inner running from 5 to 304
        // and a group 100 wide, x is 205 and the group ends exactly at 304.
        place(true, inner.right() + 1 - right.width, inner.top(), line);
    } else {
        place(false, inner.left(), inner.top(), left.height);
        place(true, inner.right() + 1 - right.width, inner.top() + left.height + spacing(), right.height);
    }
}

} // namespace

ConnectionFrame *ConnectionFrame::instance()
{
    // A control asked for on first use makes the frame with it.
    if (!s_connectionView)
        ConnectionControl::instance();
    // Tested again because the call above may have set the pointer; making a frame regardless
    // would leave two of them.
    if (!s_connectionView)
        s_connectionView = new ConnectionFrame(nullptr);
    return s_connectionView;
}

// Moves the one frame under the given parent, making it first if needed. Qt hides a widget whose
// parent changes, so it has to be shown afterwards.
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

    // Being exclusive, the group keeps at most one mode button checked, which togglePointerMode
    // relies on. The revoke button isn't checkable, so clicking it leaves the checked mode as it
    // is.
    m_pointerModeGroup = new QButtonGroup(this);
    m_pointerModeGroup->setExclusive(true);
    for (QToolButton *button : {m_selectButton, m_dragButton, m_connectButton, m_revokeButton, m_correctButton})
        m_pointerModeGroup->addButton(button);

    // On a narrow page the view tools go below the pointer modes instead of over them.
    auto *row = new ToolRowLayout;
    row->setSpacing(5);
    // Clear of the frame's edges, as the buttons are of each other.
    row->setContentsMargins(5, 0, 5, 0);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_label, m_selectButton, m_dragButton, m_connectButton,
                                                             m_revokeButton, m_correctButton})
        row->addToGroup(widget, false);
    for (QToolButton *button : {m_antialiasButton, m_openGlButton, m_fitButton, m_resetButton, m_printButton,
                                m_clearButton, m_deleteButton})
        row->addToGroup(button, true);

    auto *grid = new QGridLayout(this);
    // The row was filled without a parent widget; adding it to the installed grid is what makes
    // the buttons children of the frame.
    grid->addLayout(row, 0, 0);
    grid->addWidget(m_view, 1, 0);
    grid->setContentsMargins(0, 3, 0, 0);
    grid->setVerticalSpacing(5);

    // Connected to clicked, not toggled: applyMode calls setChecked, which emits toggled but not
    // clicked, so setting the checks doesn't lead back into togglePointerMode.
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

    // Done after the connections on purpose: the toggled signal it emits is what switches the
    // view's antialiasing on.
    m_antialiasButton->setChecked(true);
}

ConnectionFrame::~ConnectionFrame()
{
    if (s_connectionView == this)
        s_connectionView = nullptr;
}

// With setChecks false the buttons keep the check state they had, and just their visibility
// follows the mode.
void ConnectionFrame::applyMode(ConnectionDiagramScene::Mode mode, bool setChecks)
{
    using Scene = ConnectionDiagramScene;
    // Called before setDragMode, so that the drag mode chosen for the new mode is set last and
    // stands.
    m_view->endAltPanning();
    ConnectionDiagramScene::instance()->setSceneMode(mode);
    m_view->setDragMode(mode == Scene::DragMode ? QGraphicsView::ScrollHandDrag : QGraphicsView::RubberBandDrag);

    // View, receive and none modes show no mode buttons at all, and correct mode shows just its
    // own. The row layout skips hidden buttons, so the rest close up.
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

// m_currentMode keeps the value as asked for, while the scene gets NoneMode for any value without
// a case here. A 9 passed as a number is thus remembered as 9 but applied as NoneMode.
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

// Reads the buttons' checks instead of the sender. Qt updates the check before it emits clicked,
// and at most one button of the group is checked, so the order of the tests doesn't matter.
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
    // The zoom comes first, since the scroll position needed to show the origin depends on the
    // scale.
    m_view->zoomTo(0.5);
    m_view->ensureVisible(QRectF(0, 0, 0, 0), 50, 50);
    // Has to come last: the zoom and scroll above can move the scroll bars, whose signals enable
    // the button again.
    m_resetButton->setEnabled(false);
}

// Answers the scene's reset signal. The view goes back as with the reset button, but the button
// stays enabled, so enabling it must follow resetView, which disables it.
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
    // Enabled explicitly, because fitting can change the scale without moving a scroll bar.
    m_resetButton->setEnabled(true);
}

void ConnectionFrame::toggleAntialiasing()
{
    m_view->setRenderHint(QPainter::Antialiasing, m_antialiasButton->isChecked());
}

void ConnectionFrame::renderToPrinter(QPrinter *printer)
{
    QPainter painter(printer);
    // The empty rectangles make Qt take the part of the scene visible in the viewport and fit it
    // onto the whole page, so the current zoom and scroll decide what is printed.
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
