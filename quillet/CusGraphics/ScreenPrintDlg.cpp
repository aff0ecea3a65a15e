/*
 * Turns clicks and keys into pattern requests for the window behind TestToolDlg::instance(). The
 * one request, m_request, gathers rectangle, modules and backup map from the setters, while choose
 * sets the pattern code, sends the request and emits both signals. Clicks, letter keys and Tab all
 * end in choose. The rectangle and module data should therefore be set before a pattern is picked,
 * as a setter other than SetClient does not repaint.
 */
#include "ScreenPrintDlg.h"

#include "TestToolDlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

namespace {
// Button ids in the group are also the request's type codes, so these values must stay in step
// with tagScreenType.
enum PatternId { Red = 0, Green = 1, Blue = 2, RedGreen = 3, GreenBlue = 4, RedBlue = 5, White = 6, Normal = 7,
                 Cabinets = 8, Boards = 9 };

// Panel keys: the button they check and the code they apply (Y, O and U mix two channels).
struct KeyChoice {
    int key;
    int buttonId;
    int code;
};
// Mixed colours have no button of their own: Y checks the red button but applies code 3, red and
// green.
constexpr KeyChoice kKeyChoices[] = {
    {Qt::Key_M, Cabinets, Cabinets}, {Qt::Key_N, Normal, Normal}, {Qt::Key_Escape, Normal, Normal},
    {Qt::Key_P, Boards, Boards},     {Qt::Key_R, Red, Red},       {Qt::Key_G, Green, Green},
    {Qt::Key_B, Blue, Blue},         {Qt::Key_W, White, White},   {Qt::Key_Y, Red, RedGreen},
    {Qt::Key_O, Green, GreenBlue},   {Qt::Key_U, Blue, RedBlue},
};
} // namespace

ScreenPrintDlg::ScreenPrintDlg(QRectF rect, QWidget *parent)
    : QWidget(parent)
{
    m_request.rect = rect;
    // Creates m_group, so it has to run before the connect below.
    buildForm();
    connect(m_group, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &ScreenPrintDlg::onButtonClicked);
}

QRadioButton *ScreenPrintDlg::addChoice(int column, const char *buttonName, int id, const char *labelName,
                                        const QString &text)
{
    // The cast relies on buildForm having installed the grid before its first addChoice call.
    auto *grid = static_cast<QGridLayout *>(layout());
    auto *button = new QRadioButton(this);
    button->setObjectName(QLatin1String(buttonName));
    button->setMinimumSize(20, 20);
    m_group->addButton(button, id);
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(labelName));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(button, 0, column);
    grid->addWidget(label, 1, column);
    return button;
}

void ScreenPrintDlg::buildForm()
{
    setObjectName(QStringLiteral("ScreenPrintDlg"));
    setWindowTitle(QStringLiteral("Form"));
    resize(240, 48);
    auto *grid = new QGridLayout(this);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label_Icon"));
    icon->setMinimumSize(20, 20);
    grid->addWidget(icon, 0, 0);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    // Checked to match the request's default type of 7. Column 0 is taken by the icon, so choices
    // start at 1.
    addChoice(1, "radioButton_Normal", Normal, "label_Normal", tr("(Tab)"))->setChecked(true);
    addChoice(2, "radioButton_Module", Cabinets, "label_Module", tr("(Tab)"));
    addChoice(3, "radioButton_PCB", Boards, "label_PCB", tr("(Tab)"));
    addChoice(4, "radioButton_R", Red, "label_R", tr("(R)"));
    addChoice(5, "radioButton_G", Green, "label_G", tr("(G)"));
    addChoice(6, "radioButton_B", Blue, "label_B", tr("(B)"));
    addChoice(7, "radioButton_W", White, "label_W", tr("(W)"));
}

void ScreenPrintDlg::SetRect(const QRectF &rect)
{
    m_request.rect = rect;
}

// Unlike SetRect, this also shows the pattern window and repaints it at once with the pattern last
// chosen.
void ScreenPrintDlg::SetClient(const QRectF &rect)
{
    m_request.rect = rect;
    TestToolDlg *window = TestToolDlg::instance();
    if (!window->isPatternVisible())
        window->setPatternVisible(true);
    window->ScreenPrint(m_request);
}

void ScreenPrintDlg::ShowScreen()
{
    TestToolDlg::instance()->setPatternVisible(true);
    emit signal_IsShow(true);
}

void ScreenPrintDlg::HideScreen()
{
    TestToolDlg::instance()->setPatternVisible(false);
    emit signal_IsShow(false);
}

void ScreenPrintDlg::setModuleInfo(const QList<tagModule> &modules)
{
    m_request.modules = modules;
}

void ScreenPrintDlg::setBackupList(const QMap<int, int> &backupMap)
{
    m_request.backupMap = backupMap;
}

// Applies a code and sends the request. A negative code keeps the current pattern but still sends
// it again; a null button does nothing.
void ScreenPrintDlg::choose(QAbstractButton *button, int code)
{
    if (!button)
        return;
    if (code >= 0) {
        m_request.type = code;
        // Only these two codes touch moduleFlag, so a colour chosen afterwards still carries the
        // last outline kind: M and then R sends type 0 with moduleFlag 1.
        if (code == Cabinets)
            m_request.moduleFlag = 1;
        else if (code == Boards)
            m_request.moduleFlag = 0;
    }
    TestToolDlg *window = TestToolDlg::instance();
    if (!window->isPatternVisible())
        window->setPatternVisible(true);
    window->ScreenPrint(m_request);
    // Visibility is read again after ScreenPrint, because the request itself may hide the window,
    // as code 7 does.
    emit signal_IsShow(window->isPatternVisible());
    emit signal_ScreenType(m_request);
    // Takes focus back to the panel; on a radio button, Tab would move the focus instead of
    // reaching event() here.
    setFocus();
}

void ScreenPrintDlg::onButtonClicked(QAbstractButton *button)
{
    // A button of another group has no id here (-1) and leaves the code as it is.
    choose(button, button ? m_group->id(button) : -1);
}

void ScreenPrintDlg::keyPressEvent(QKeyEvent *event)
{
    for (const KeyChoice &choice : kKeyChoices) {
        if (choice.key != event->key())
            continue;
        QAbstractButton *button = m_group->button(choice.buttonId);
        // setChecked does not emit buttonClicked, so choose is called directly, which also allows
        // a code other than the button's id.
        button->setChecked(true);
        choose(button, choice.code);
        break;
    }
    // Handled keys go on to the base class too, which normally ignores them so that the parent
    // widget sees them.
    QWidget::keyPressEvent(event);
}

// Catches Tab before QWidget::event uses it to move focus. The first press selects Cabinets, the
// second Boards, the third Normal. The count runs on its own: after R, the next Tab continues the
// cycle where it stopped.
bool ScreenPrintDlg::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab) {
        ++m_tabCount;
        static constexpr int kTabCycle[] = {Normal, Cabinets, Boards};
        QAbstractButton *button = m_group->button(kTabCycle[m_tabCount % 3]);
        button->setChecked(true);
        // Emitting the group's signal reaches onButtonClicked and other listeners to the group, as
        // a real click would.
        emit m_group->buttonClicked(button);
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

// Lets another widget forward its key events. Tab has to go through event(), as keyPressEvent has
// no entry for it.
void ScreenPrintDlg::slot_keyPressEvent(QKeyEvent *keyEvent)
{
    if (!keyEvent)
        return;
    if (keyEvent->key() == Qt::Key_Tab)
        event(keyEvent);
    else
        keyPressEvent(keyEvent);
}
