#pragma once

#include <QCoreApplication>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QWidget;

// The widgets of the start window, by the object names its slots and style sheet use: page 0 the
// two ways on (guide, professional pages), page 1 the password lock, page 2 the password change.
struct GuideMainWindowForm
{
    Q_DECLARE_TR_FUNCTIONS(GuideMainWindow)

public:
    void setupUi(QWidget *window);

    QFrame *frameTitle = nullptr;
    QToolButton *toolBtnClose = nullptr;
    QLabel *label_icon = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    // Page 0.
    QWidget *page_main = nullptr;
    QPushButton *btnGuide = nullptr;
    QPushButton *btnDebug = nullptr;
    // Page 1.
    QWidget *page_password = nullptr;
    QLabel *label_title = nullptr;
    QFrame *framepassword = nullptr;
    QLineEdit *lineEdit_password = nullptr;
    QToolButton *btnPasswordVisibility = nullptr;
    QToolButton *btnOK = nullptr;
    QLabel *label_CapsLockTip = nullptr;
    QPushButton *btnChangePassword = nullptr;
    QCheckBox *checkBox = nullptr;
    QLabel *label_tip = nullptr;
    // Page 2.
    QWidget *page_changePassword = nullptr;
    QLabel *label = nullptr;
    QLineEdit *lineEdit_Oldpassword = nullptr;
    QLabel *labelStatus_old = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *lineEdit_Newpassword = nullptr;
    QLabel *labelStatus_new = nullptr;
    QLabel *label_3 = nullptr;
    QLineEdit *lineEdit_Confirmpassword = nullptr;
    QLabel *labelStatus_conf = nullptr;
    QPushButton *btnChangedOK = nullptr;
    QToolButton *btnReturnPasswordPage = nullptr;
    QLabel *label_changeTip = nullptr;
};
