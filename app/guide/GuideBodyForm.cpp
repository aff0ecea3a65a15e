#include "GuideBodyForm.h"

#include "shell/NamedWidget.h"
#include "shell/ICore.h"
#include "shell/TitleBar.h"

#include <QBoxLayout>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// The frame's own look; the title-bar buttons and the application icon take the program's style.
const char kStyleSheet[] = R"(
QWidget#GuideBoby { background-color: #14202F; }
QFrame#frameTitleBar { background-color: #101A27; }
QLabel#labelAppName { color: #E6EDF5; }
QFrame#horizontalFrame { background-color: #101A27; }
QFrame#horizontalFrame QStatusBar { color: #9BACC2; }
QFrame#frame QPushButton {
    background-color: #27374D; color: #E6EDF5; border: 1px solid #3A5070; border-radius: 4px;
}
QFrame#frame QPushButton:hover { background-color: #4A9EFF; }
QFrame#frame QPushButton:disabled { color: #5C6B7E; }
QToolButton#toolBtnWarning { border: none; image: url(:/Resources/Normal/Guide/Warning.svg); }
QWidget#scrollAreaWidgetContents_guide { background-color: #14202F; }
)";

QPushButton *stepButton(QFrame *frame, const char *name, const QString &text, int x)
{
    auto *button = named<QPushButton>(frame, name, text);
    button->setGeometry(x, 10, 81, 24);
    return button;
}

} // namespace

void GuideBodyForm::setupUi(QWidget *window)
{
    window->setObjectName(QStringLiteral("GuideBoby"));
    window->resize(739, 396);
    window->setStyleSheet(QString::fromLatin1(kStyleSheet));
    auto *root = new QVBoxLayout(window);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    frameTitleBar = named<QFrame>(window, "frameTitleBar");
    auto *titleRow = new QHBoxLayout(frameTitleBar);
    titleRow->setContentsMargins(6, 2, 6, 2);
    toolBtnAppIcon = named<QToolButton>(frameTitleBar, "toolBtnAppIcon");
    toolBtnAppIcon->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBtnAppIcon->setToolTip(Core::ICore::applicationTitle());
    titleRow->addWidget(toolBtnAppIcon);
    labelAppName = named<QLabel>(frameTitleBar, "labelAppName");
    labelAppName->setFont(QFont(QStringLiteral("Microsoft YaHei"), 15));
    labelAppName->setMinimumSize(86, 24);
    titleRow->addWidget(labelAppName);
    titleRow->addStretch();
    toolBtnMinSize = named<QToolButton>(frameTitleBar, "toolBtnMinSize");
    toolBtnMaxSize = named<QToolButton>(frameTitleBar, "toolBtnMaxSize");
    toolBtnClose = named<QToolButton>(frameTitleBar, "toolBtnClose");
    for (QToolButton *button : {toolBtnMinSize, toolBtnMaxSize, toolBtnClose})
        titleRow->addWidget(button);
    TitleBar::nameWindowButtons(toolBtnMinSize, toolBtnClose);
    root->addWidget(frameTitleBar);

    frameGuideContent = named<QFrame>(window, "frameGuideContent");
    // At least 717 wide, and wider where a page needs it: a minimum set on the frame itself would
    // stand in for its pages' own.
    root->addStrut(717);
    root->addWidget(frameGuideContent, 1);

    horizontalFrame = named<QFrame>(window, "horizontalFrame");
    horizontalFrame->setMinimumHeight(36);
    auto *bottomRow = new QHBoxLayout(horizontalFrame);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    statusBarLayout = new QVBoxLayout;
    statusBarLayout->setObjectName(QStringLiteral("statusBarLayout"));
    bottomRow->addLayout(statusBarLayout, 1);
    frame = named<QFrame>(horizontalFrame, "frame");
    frame->setFixedWidth(191);
    btnPreStep = stepButton(frame, "btnPreStep", tr("《Previous"), -6);
    btnNextStep = stepButton(frame, "btnNextStep", tr("Next》"), 80);
    btnGuideFinish = stepButton(frame, "btnGuideFinish", tr("Finish"), 80);
    toolBtnWarning = named<QToolButton>(frame, "toolBtnWarning");
    toolBtnWarning->setGeometry(110, 10, 24, 24);
    toolBtnWarning->raise();
    bottomRow->addWidget(frame);
    root->addWidget(horizontalFrame);
}
