#pragma once

#include <QCoreApplication>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The widgets of the guide's frame, by the object names its slots and the style sheet use: the title
// bar, the page area and the bottom bar with the status bar and the step buttons.
struct GuideBodyForm
{
    Q_DECLARE_TR_FUNCTIONS(GuideBody)

public:
    void setupUi(QWidget *frame);

    QFrame *frameTitleBar = nullptr;
    QToolButton *toolBtnAppIcon = nullptr;
    QLabel *labelAppName = nullptr;
    QToolButton *toolBtnMinSize = nullptr;
    QToolButton *toolBtnMaxSize = nullptr;
    QToolButton *toolBtnClose = nullptr;
    QFrame *frameGuideContent = nullptr;
    QFrame *horizontalFrame = nullptr;
    QVBoxLayout *statusBarLayout = nullptr;
    // The step buttons sit side by side in it, each wide enough for its text: Next and Finish share
    // one place.
    QFrame *frame = nullptr;
    QPushButton *btnPreStep = nullptr;
    QPushButton *btnNextStep = nullptr;
    QPushButton *btnGuideFinish = nullptr;
    QToolButton *toolBtnWarning = nullptr;
};
