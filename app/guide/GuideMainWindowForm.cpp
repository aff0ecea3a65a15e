/*
 * Builds the start window's widget tree in one pass and keeps a pointer to the widgets the window
 * later works with. setupUi styles the window first, then stacks a title row, a large heading
 * label and a three-page stack below one another. Page indexes follow the order in which the pages
 * are added, and callers rely on them as numbers: 0 for the two ways on, 1 for the lock, 2 for the
 * change. No signal is connected and no password is checked here; the tip and status labels start
 * blank for the window's code to fill.
 */
#include "GuideMainWindowForm.h"

#include "ProjectClient/PasswordHash.h"
#include "shell/ICore.h"
#include "shell/NamedWidget.h"
#include "shell/TitleBar.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// The window's own look: the fixed body, the two large buttons, the red tip lines and the status
// icons of the change form, which follow the labels' "status" property.
const char kWindowStyleSheet[] = R"(
GuideMainWindow {
    min-width: 739px; max-width: 739px; min-height: 369px; max-height: 369px;
    background-color: #14202F;
}
GuideMainWindow QLabel { color: #9BACC2; }
GuideMainWindow QLabel#label_icon { font-size: 50px; font-weight: bold; color: #4A9EFF; }
GuideMainWindow QLabel#label_tip, GuideMainWindow QLabel#label_changeTip { color: #FF6B6B; font-size: 14px; }
GuideMainWindow QLabel#label_CapsLockTip { color: #F5BE3C; }
GuideMainWindow QLabel[status="validity"] { image: url(:/skin/type_success.png); }
GuideMainWindow QLabel[status="invalid"] { image: url(:/skin/type_error.png); }
GuideMainWindow QPushButton {
    background-color: #27374D; color: #E6EDF5; border: 1px solid #3A5070; border-radius: 4px;
}
GuideMainWindow QPushButton:hover { background-color: #4A9EFF; }
GuideMainWindow QLineEdit {
    background-color: #1A2533; color: #E6EDF5; border: 1px solid #3A5070; border-radius: 4px; padding: 3px;
}
GuideMainWindow QCheckBox { color: #9BACC2; }
GuideMainWindow QToolButton#toolBtnClose {
    border: none; image: url(:/Resources/Normal/titlebar/close.svg);
}
)";

// Makes the masked entry shared by the lock and the change form, so old, new and confirmed
// passwords are all cut at the same length. Typed or pasted text beyond PasswordHash::kMaxLength
// never reaches the edit's text.
QLineEdit *passwordEdit(QWidget *parent, const char *name, int minWidth, int minHeight)
{
    auto *edit = named<QLineEdit>(parent, name);
    edit->setMinimumSize(minWidth, minHeight);
    edit->setMaxLength(PasswordHash::kMaxLength);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// Makes a 25 by 25 button without text; callers add a tool tip, since the picture alone has to say
// what it does.
QToolButton *imageButton(QWidget *parent, const char *name, const QString &image)
{
    auto *button = named<QToolButton>(parent, name);
    button->setFixedSize(25, 25);
    // border-image stretches the picture over the whole button, whereas image would keep its own
    // proportions. The declaration has no selector, so it applies to this button itself.
    button->setStyleSheet(QStringLiteral("border-image: url(%1)").arg(image));
    return button;
}

} // namespace

// Call once per window: a widget accepts a single layout, so a second root layout would be refused
// while the fields already pointed to new widgets. The widgets belong to the window's tree, not to
// the form, whose pointers are null before this call and dangle once the window is gone.
void GuideMainWindowForm::setupUi(QWidget *window)
{
    // The style sheet's GuideMainWindow selectors match the class name, not this object name, so
    // the look depends on window being of that class.
    window->setObjectName(QStringLiteral("GuideMainWindow"));
    window->resize(739, 396);
    window->setAutoFillBackground(true);
    window->setWindowTitle(Core::ICore::applicationTitle());
    window->setStyleSheet(QString::fromLatin1(kWindowStyleSheet));
    auto *root = new QVBoxLayout(window);
    root->setContentsMargins(0, 0, 0, 12);

    frameTitle = named<QFrame>(window, "frameTitle");
    auto *titleRow = new QHBoxLayout(frameTitle);
    titleRow->setContentsMargins(8, 4, 8, 4);
    // The stretch ahead of the close button pushes it to the right edge.
    titleRow->addStretch();
    toolBtnClose = named<QToolButton>(frameTitle, "toolBtnClose");
    toolBtnClose->setFixedSize(24, 24);
    TitleBar::nameWindowButtons(nullptr, toolBtnClose);
    titleRow->addWidget(toolBtnClose);
    root->addWidget(frameTitle);

    // No text is set here; the minimum height keeps the row's place while the label is empty.
    label_icon = named<QLabel>(window, "label_icon");
    label_icon->setMinimumSize(320, 50);
    label_icon->setAlignment(Qt::AlignCenter);
    root->addWidget(label_icon);

    stackedWidget = named<QStackedWidget>(window, "stackedWidget");
    stackedWidget->setMaximumHeight(200);
    root->addWidget(stackedWidget, 1);

    // Page 0: the two ways on.
    page_main = named<QWidget>(stackedWidget, "page_main");
    auto *mainRow = new QHBoxLayout(page_main);
    mainRow->addStretch();
    btnGuide = named<QPushButton>(page_main, "btnGuide");
    // Texts are looked up in the GuideMainWindow translation context that the header declares, so
    // editing a source string detaches it from its translations.
    btnGuide->setText(tr("screen-navigation"));
    btnGuide->setMinimumSize(200, 52);
    mainRow->addWidget(btnGuide);
    mainRow->addSpacing(40);
    btnDebug = named<QPushButton>(page_main, "btnDebug");
    btnDebug->setText(tr("professional-debug"));
    btnDebug->setMinimumSize(200, 52);
    mainRow->addWidget(btnDebug);
    mainRow->addStretch();
    stackedWidget->addWidget(page_main);

    // Page 1: the lock.
    page_password = named<QWidget>(stackedWidget, "page_password");
    auto *lock = new QVBoxLayout(page_password);
    label_title = named<QLabel>(page_password, "label_title");
    label_title->setText(tr("Please input a password"));
    label_title->setAlignment(Qt::AlignCenter);
    lock->addWidget(label_title);
    framepassword = named<QFrame>(page_password, "framepassword");
    framepassword->setMinimumWidth(400);
    auto *entryRow = new QHBoxLayout(framepassword);
    entryRow->addStretch();
    lineEdit_password = passwordEdit(framepassword, "lineEdit_password", 260, 50);
    // Starting from the edit's own font keeps its family and changes just size and weight.
    QFont entryFont = lineEdit_password->font();
    entryFont.setPointSize(15);
    entryFont.setWeight(QFont::Normal);
    lineEdit_password->setFont(entryFont);
    entryRow->addWidget(lineEdit_password);
    // The starting picture and tool tip must agree with the Password echo mode that passwordEdit
    // sets: text hidden, a click offers to show it.
    btnPasswordVisibility = imageButton(framepassword, "btnPasswordVisibility",
                                        QStringLiteral(":/Resources/Default/CustomButton/password_hide.svg"));
    btnPasswordVisibility->setToolTip(tr("Show password"));
    entryRow->addWidget(btnPasswordVisibility);
    btnOK = imageButton(framepassword, "btnOK", QStringLiteral(":/Resources/Default/CustomButton/send.svg"));
    btnOK->setToolTip(tr("Log in"));
    entryRow->addWidget(btnOK);
    entryRow->addStretch();
    lock->addWidget(framepassword);
    // This row has no parent until addLayout hands it to the page's layout, so its widgets are
    // given page_password as parent explicitly.
    auto *optionsRow = new QHBoxLayout;
    optionsRow->addStretch();
    label_CapsLockTip = named<QLabel>(page_password, "label_CapsLockTip");
    optionsRow->addWidget(label_CapsLockTip);
    checkBox = named<QCheckBox>(page_password, "checkBox");
    checkBox->setText(tr("Remember"));
    checkBox->setToolTip(tr("Apply to each mode switch in this run"));
    optionsRow->addWidget(checkBox);
    btnChangePassword = named<QPushButton>(page_password, "btnChangePassword");
    btnChangePassword->setText(tr("Change Password"));
    optionsRow->addWidget(btnChangePassword);
    optionsRow->addStretch();
    lock->addLayout(optionsRow);
    label_tip = named<QLabel>(page_password, "label_tip");
    label_tip->setAlignment(Qt::AlignCenter);
    lock->addWidget(label_tip);
    stackedWidget->addWidget(page_password);

    // Page 2: the password change.
    page_changePassword = named<QWidget>(stackedWidget, "page_changePassword");
    auto *change = new QGridLayout(page_changePassword);
    // The pointers are taken by reference so that one call fills three fields of the form. Inside,
    // label is the parameter and hides the field of that name; row 0 alone binds it to that field.
    const auto addRow = [&](int row, QLabel *&label, const char *labelName, const QString &text, QLineEdit *&edit,
                            const char *editName, QLabel *&status, const char *statusName) {
        label = named<QLabel>(page_changePassword, labelName);
        label->setText(text);
        change->addWidget(label, row, 0, Qt::AlignRight);
        edit = passwordEdit(page_changePassword, editName, 250, 40);
        change->addWidget(edit, row, 1);
        status = named<QLabel>(page_changePassword, statusName);
        // The fixed size reserves room for an icon in a label without text. The icon appears once
        // the "status" property is "validity" or "invalid"; Qt does not re-evaluate such selectors
        // by itself, so the style has to be polished again after a change.
        status->setFixedSize(20, 20);
        change->addWidget(status, row, 2);
    };
    addRow(0, label, "label", tr("Old password: "), lineEdit_Oldpassword, "lineEdit_Oldpassword", labelStatus_old,
           "labelStatus_old");
    addRow(1, label_2, "label_2", tr("New password: "), lineEdit_Newpassword, "lineEdit_Newpassword", labelStatus_new,
           "labelStatus_new");
    addRow(2, label_3, "label_3", tr("Confirm password: "), lineEdit_Confirmpassword, "lineEdit_Confirmpassword",
           labelStatus_conf, "labelStatus_conf");
    auto *changeButtons = new QHBoxLayout;
    btnReturnPasswordPage = named<QToolButton>(page_changePassword, "btnReturnPasswordPage");
    btnReturnPasswordPage->setStyleSheet(
        QStringLiteral("border-image: url(:/Resources/Default/Button/return/return.svg)"));
    btnReturnPasswordPage->setFixedSize(25, 25);
    btnReturnPasswordPage->setToolTip(tr("Back"));
    changeButtons->addWidget(btnReturnPasswordPage);
    btnChangedOK = named<QPushButton>(page_changePassword, "btnChangedOK");
    btnChangedOK->setText(tr("OK"));
    changeButtons->addWidget(btnChangedOK);
    // Rows 0 to 2 hold the entries, so the buttons go to row 3 and the tip to row 4, both in
    // column 1 under the edits.
    change->addLayout(changeButtons, 3, 1);
    label_changeTip = named<QLabel>(page_changePassword, "label_changeTip");
    change->addWidget(label_changeTip, 4, 1);
    stackedWidget->addWidget(page_changePassword);

    // Adding the first page made index 0 current, so without this line the stack would start on
    // the two ways on instead of the lock. It has to follow the addWidget calls, as an index
    // without a page is ignored.
    stackedWidget->setCurrentIndex(1);
}
