/*
 * Builds a floating tool bar in code and turns presses on it into signals for whoever owns the
 * canvas. The constructor lays out the form first, then puts the mode buttons into two exclusive
 * groups; object names tie the form, the groups, the visibility setters and the hit test together.
 * Mode presses run through ClassifyBtnClicked() or SelectModeBtnClicked(), which let switchTo()
 * update check state and style before they emit, while the zoom and fit buttons just emit. The
 * mouse handlers let the user drag the bar by the parts that are not visible buttons.
 */
#include "GraphicsMenuBar.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

GraphicsMenuBar::GraphicsMenuBar(QWidget *parent)
    : QWidget(parent)
{
    // Has to run before the groups are filled: the findChild() calls below find nothing until the
    // buttons exist.
    buildForm();
    m_displayGroup = new QButtonGroup(this);
    m_displayGroup->setExclusive(true);
    m_displayGroup->addButton(findChild<QToolButton *>(QStringLiteral("btnModules")), 0);
    m_displayGroup->addButton(findChild<QToolButton *>(QStringLiteral("btnPCB")), 1);
    // Reacts to the press, not the release. The button is still unchecked then, so the slot can
    // tell a new choice from a repeated one; the release leaves it checked, since a click cannot
    // uncheck the checked button of an exclusive group.
    connect(m_displayGroup, &QButtonGroup::idPressed, this, &GraphicsMenuBar::ClassifyBtnClicked);
    m_selectionGroup = new QButtonGroup(this);
    m_selectionGroup->setExclusive(true);
    m_selectionGroup->addButton(findChild<QToolButton *>(QStringLiteral("btnRanks")), 0);
    m_selectionGroup->addButton(findChild<QToolButton *>(QStringLiteral("btnRows")), 1);
    m_selectionGroup->addButton(findChild<QToolButton *>(QStringLiteral("btnCols")), 2);
    connect(m_selectionGroup, &QButtonGroup::idPressed, this, &GraphicsMenuBar::SelectModeBtnClicked);
    for (QButtonGroup *group : {m_displayGroup, m_selectionGroup}) {
        // Must come before the two calls below: setChecked() has no effect on a button that is not
        // checkable.
        for (QAbstractButton *button : group->buttons())
            button->setCheckable(true);
    }
    // Selects id 0 in both groups. The signals fire during construction, before an owner can
    // connect, so owners must take Modules and Ranks as the starting state.
    ClassifyBtnClicked(0);
    SelectModeBtnClicked(0);
}

// The host must already have a layout; the frame is appended to it, so call order is the order on
// screen.
QFrame *GraphicsMenuBar::addGroupFrame(QWidget *host, const char *name, int minimumWidth)
{
    auto *group = new QFrame(host);
    group->setObjectName(QLatin1String(name));
    group->setMinimumWidth(minimumWidth);
    // A sheet without a selector also reaches child widgets, so the group's buttons and labels
    // take this transparent color instead of the bar's.
    group->setStyleSheet(QStringLiteral("background-color: rgba(51, 51, 56, 0%);"));
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    host->layout()->addWidget(group);
    return group;
}

QToolButton *GraphicsMenuBar::addButton(QFrame *group, int column, const char *name, const QString &toolTip,
                                        const char *labelName, const QString &labelText)
{
    // The cast relies on group coming from addGroupFrame(), which installs a QGridLayout.
    auto *grid = static_cast<QGridLayout *>(group->layout());
    auto *button = new QToolButton(group);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(30, 30);
    button->setToolTip(toolTip);
    auto *label = new QLabel(labelText, group);
    label->setObjectName(QLatin1String(labelName));
    label->setAlignment(Qt::AlignCenter);
    grid->addWidget(button, 0, column, Qt::AlignHCenter);
    grid->addWidget(label, 1, column, Qt::AlignHCenter);
    return button;
}

void GraphicsMenuBar::buildForm()
{
    setObjectName(QStringLiteral("GraphicsMenuBar"));
    setWindowTitle(QStringLiteral("Form"));
    // The minimum widths of the handle and the three groups add up to 20 + 90 + 150 + 250 = 510,
    // which leaves 36 for the split lines.
    resize(546, 62);
    setStyleSheet(QStringLiteral("background-color: rgba(31, 44, 61, 60%);"));
    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);

    // The handle has no mouse code of its own: a plain QFrame ignores presses, so they travel up
    // to the bar's handlers.
    auto *handle = new QFrame(this);
    handle->setObjectName(QStringLiteral("frame_move"));
    handle->setMinimumWidth(20);
    handle->setCursor(Qt::SizeAllCursor);
    handle->setStyleSheet(QStringLiteral(
        "border-image:url(:/skin/menubar/move_icon.svg);\nbackground-color: rgba(51, 51, 51,25%);"));
    auto *handleLayout = new QHBoxLayout(handle);
    handleLayout->setContentsMargins(2, 0, 0, 0);
    row->addWidget(handle);

    auto *body = new QFrame(this);
    body->setObjectName(QStringLiteral("frame"));
    body->setCursor(Qt::ArrowCursor);
    auto *bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(body);

    auto splitLine = [body, bodyLayout](const char *name) {
        auto *line = new QFrame(body);
        line->setObjectName(QLatin1String(name));
        line->setFrameShape(QFrame::VLine);
        line->setMinimumHeight(24);
        line->setStyleSheet(QStringLiteral("color:rgba(168,168,168,60%);"));
        bodyLayout->addWidget(line);
    };

    // The key names under the buttons are only captions; no shortcut is installed here.
    QFrame *display = addGroupFrame(body, "frame_5", 90);
    addButton(display, 0, "btnModules", tr("Modules"), "label_F1", tr("(F1)"));
    addButton(display, 1, "btnPCB", tr("PCB"), "label_F2", tr("(F2)"));
    splitLine("splitline_menu");
    QFrame *selection = addGroupFrame(body, "frame_2", 150);
    addButton(selection, 0, "btnRanks", tr("Ranks"), "label_F3", tr("(F3)"));
    addButton(selection, 1, "btnRows", tr("Rows"), "label_F4", tr("(F4)"));
    addButton(selection, 2, "btnCols", tr("Cols"), "label_F5", tr("(F5)"));
    splitLine("splitline2_menu");
    QFrame *view = addGroupFrame(body, "frame_3", 250);
    addButton(view, 0, "btnZoomIn", tr("Enlarge Canvas"), "label_ZoomIn", tr("(+)"));
    addButton(view, 1, "btnZoomOut", tr("Shrink the canvas"), "label_ZoomOut", tr("(\uFF0D)"));
    addButton(view, 2, "btnEqualProportion", tr("Equal proportion"), "label_F10", tr("(F10)"));
    addButton(view, 3, "bnFullScreen", tr("Full screen"), "label_F11", tr("(F11)"));
    addButton(view, 4, "btnAdjust", tr("Adjust"), "label_F12", tr("(F12)"));

    // The form has no .ui file: wire the on_<object>_clicked slots the way setupUi would.
    QMetaObject::connectSlotsByName(this);
}

// Asks for the canvas to be fitted in view; the window state is not touched here.
void GraphicsMenuBar::on_bnFullScreen_clicked()
{
    emit sig_requestToFitInView();
}

void GraphicsMenuBar::on_btnAdjust_clicked()
{
    emit sig_selectedItemsFitInView();
}

void GraphicsMenuBar::on_btnZoomIn_clicked()
{
    emit sig_requestToZoomIn();
}

void GraphicsMenuBar::on_btnZoomOut_clicked()
{
    emit sig_requestToZoomOut();
}

void GraphicsMenuBar::on_btnEqualProportion_clicked()
{
    emit sig_requestToZoomToOne();
}

// Checking one button unchecks the rest through the exclusive group, but the "switched" property
// has to be written on each button by hand. No idPressed results from this, so callers decide
// whether to emit.
void GraphicsMenuBar::switchTo(QButtonGroup *group, int id)
{
    const QList<QAbstractButton *> buttons = group->buttons();
    for (QAbstractButton *button : buttons) {
        const int buttonId = group->id(button);
        if (buttonId == id)
            button->setChecked(true);
        button->setProperty("switched", buttonId == id);
        // A button not styled yet takes the property when it first is.
        if (button->testAttribute(Qt::WA_WState_Polished)) {
            // A style sheet does not re-evaluate property selectors when a dynamic property
            // changes; unpolish and polish force it to.
            button->style()->unpolish(button);
            button->style()->polish(button);
        }
        button->update();
    }
}

// Ignores unknown ids and the current choice. With Modules checked, id 1 switches to PCB and emits
// 1; a second call with 1 returns early. The state changes before the signal, so receivers already
// see the new checked button.
void GraphicsMenuBar::ClassifyBtnClicked(int id)
{
    QAbstractButton *button = m_displayGroup->button(id);
    if (!button || button->isChecked())
        return;
    switchTo(m_displayGroup, id);
    emit sig_moduleDisplayTypeChanged(id);
}

void GraphicsMenuBar::SelectModeBtnClicked(int id)
{
    QAbstractButton *button = m_selectionGroup->button(id);
    if (!button || button->isChecked())
        return;
    switchTo(m_selectionGroup, id);
    emit sig_requestSelectedObjectRange(id);
}

// Goes straight to switchTo(), so neither mode signal is emitted; a caller that needs the canvas
// to follow must update it itself.
void GraphicsMenuBar::resetAll()
{
    switchTo(m_displayGroup, 0);
    switchTo(m_selectionGroup, 0);
}

// Button and caption are separate widgets in the grid, so both must be toggled or a lone "(F12)"
// would remain.
void GraphicsMenuBar::setAdjustBtnVisible(bool visible)
{
    findChild<QToolButton *>(QStringLiteral("btnAdjust"))->setVisible(visible);
    findChild<QLabel *>(QStringLiteral("label_F12"))->setVisible(visible);
}

// Only affects whether the button can be pressed; if PCB is the current choice, it stays checked.
void GraphicsMenuBar::setBtnPCBEnabled(bool enabled)
{
    findChild<QToolButton *>(QStringLiteral("btnPCB"))->setEnabled(enabled);
}

// The split line after the group goes with it, which leaves a single line between the display and
// view groups. The chosen range is kept.
void GraphicsMenuBar::setSelectModeBtnVisible(bool visible)
{
    findChild<QFrame *>(QStringLiteral("frame_2"))->setVisible(visible);
    findChild<QFrame *>(QStringLiteral("splitline2_menu"))->setVisible(visible);
}

// Takes pos in bar coordinates; mapFrom() converts it through the nested frames to each button's
// own. Hidden buttons do not count, so their place can start a drag. The view buttons belong to no
// group and are looked up by name.
bool GraphicsMenuBar::onButton(const QPoint &pos) const
{
    for (QButtonGroup *group : {m_displayGroup, m_selectionGroup}) {
        for (QAbstractButton *button : group->buttons()) {
            if (button->isVisible() && button->rect().contains(button->mapFrom(this, pos)))
                return true;
        }
    }
    for (const char *name : {"btnZoomIn", "btnZoomOut", "btnEqualProportion", "bnFullScreen", "btnAdjust"}) {
        const QToolButton *button = findChild<QToolButton *>(QLatin1String(name));
        if (button && button->isVisible() && button->rect().contains(button->mapFrom(this, pos)))
            return true;
    }
    return false;
}

void GraphicsMenuBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && !onButton(event->pos())) {
        m_dragging = true;
        // Mixes screen and parent coordinates on purpose, so that subtracting it later gives a
        // parent position. With the bar at (40, 10) and a press at screen (560, 320) the offset is
        // (520, 310); moving to (570, 325) puts the bar at (50, 15).
        m_pressOffset = event->globalPos() - pos();
        setCursor(Qt::SizeAllCursor);
    }
    // The base handler ignores the event, so a hosted bar passes it on to its parent as well.
    QWidget::mousePressEvent(event);
}

void GraphicsMenuBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        const QPoint topLeft = event->globalPos() - m_pressOffset;
        // Lies one past the last pixel. In bounds spanning x 0 to 799, a bar 546 wide can reach x
        // = 253, as 253 + 546 = 799.
        const QPoint bottomRight(topLeft.x() + width(), topLeft.y() + height());
        const QWidget *host = parentWidget();
        // A bar without a host is a window of its own and moves freely; hosted, it stays wholly inside
        // the host's layout (or the host itself while that layout has not been laid out).
        QRect bounds = host && host->layout() ? host->layout()->contentsRect() : QRect();
        if (host && !bounds.isValid())
            bounds = host->contentsRect();
        // A step that would leave the bounds is skipped, not clamped: the bar keeps its last
        // accepted position until the pointer comes back into range.
        if (!host || (bounds.contains(topLeft) && bounds.contains(bottomRight)))
            move(topLeft);
    }
    QWidget::mouseMoveEvent(event);
}

void GraphicsMenuBar::mouseReleaseEvent(QMouseEvent *event)
{
    // Runs for whichever button is released, so that also ends a drag.
    setCursor(Qt::ArrowCursor);
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
