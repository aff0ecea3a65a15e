/*
 * Builds the frame of the guide window as one vertical stack: title bar, page area, bottom bar.
 * Layouts place everything except the step buttons and the warning button, which get fixed
 * rectangles computed from their texts. Object names tie the widgets to the style sheet, so
 * renaming one here without changing its selector drops its look. The page area and the status
 * bar's layout are left empty for the caller to fill, and no signals are connected here.
 */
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

#include <algorithm>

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
    padding: 0px 6px;
}
QFrame#frame QPushButton:hover { background-color: #4A9EFF; }
QFrame#frame QPushButton:disabled { color: #5C6B7E; }
QToolButton#toolBtnWarning { border: none; image: url(:/Resources/Normal/Guide/Warning.svg); }
QWidget#scrollAreaWidgetContents_guide { background-color: #14202F; }
)";

// The step buttons are 81 wide, wider where their text needs it, side by side inside the bar's
// right end; Next and Finish share one place, and the restart warning sits on it.
constexpr int kStepWidth = 81;
constexpr int kStepTop = 10;
constexpr int kStepHeight = 24;
constexpr int kStepGap = 4;
// A lower limit for the button area: with both places at 81 the buttons need only 4 + 81 + 4 + 81
// + 4 = 174, so 191 applies until the two widths add up to more than 179.
constexpr int kStepsWidth = 191;
constexpr int kWarningOffset = 30;

int stepWidth(const QPushButton *button)
{
    return std::max(kStepWidth, button->sizeHint().width());
}

} // namespace

// The form's pointers are null until this has run. It expects a window that has no layout yet,
// since it installs its own.
void GuideBodyForm::setupUi(QWidget *window)
{
    window->setObjectName(QStringLiteral("GuideBoby"));
    // Only the starting size; it sets no minimum.
    window->resize(739, 396);
    window->setWindowTitle(Core::ICore::applicationTitle());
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
    // The only stretch in the column, so extra height goes to the pages and not to the bars.
    root->addWidget(frameGuideContent, 1);

    horizontalFrame = named<QFrame>(window, "horizontalFrame");
    // The step buttons are in no layout and ask for no height themselves; they end at 10 + 24 =
    // 34, which 36 just holds.
    horizontalFrame->setMinimumHeight(36);
    auto *bottomRow = new QHBoxLayout(horizontalFrame);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    statusBarLayout = new QVBoxLayout;
    statusBarLayout->setObjectName(QStringLiteral("statusBarLayout"));
    bottomRow->addLayout(statusBarLayout, 1);
    frame = named<QFrame>(horizontalFrame, "frame");
    btnPreStep = named<QPushButton>(frame, "btnPreStep", tr("《Previous"));
    btnNextStep = named<QPushButton>(frame, "btnNextStep", tr("Next》"));
    btnGuideFinish = named<QPushButton>(frame, "btnGuideFinish", tr("Finish"));
    // Sized once the frame's style sheet gives the buttons their padding.
    window->ensurePolished();
    btnPreStep->setGeometry(kStepGap, kStepTop, stepWidth(btnPreStep), kStepHeight);
    const int next = btnPreStep->x() + btnPreStep->width() + kStepGap;
    // The wider of the two texts sets the shared width, so swapping Next and Finish moves nothing.
    const int nextWidth = std::max(stepWidth(btnNextStep), stepWidth(btnGuideFinish));
    for (QPushButton *button : {btnNextStep, btnGuideFinish})
        button->setGeometry(next, kStepTop, nextWidth, kStepHeight);
    // Without a layout the frame cannot derive its width from the buttons, so it is fixed here,
    // after their widths are known.
    frame->setFixedWidth(std::max(kStepsWidth, next + nextWidth + kStepGap));
    toolBtnWarning = named<QToolButton>(frame, "toolBtnWarning");
    // With Previous at 81, next is 4 + 81 + 4 = 89 and the warning covers 119 to 143, inside the
    // shared place.
    toolBtnWarning->setGeometry(next + kWarningOffset, kStepTop, kStepHeight, kStepHeight);
    toolBtnWarning->raise();
    bottomRow->addWidget(frame);
    root->addWidget(horizontalFrame);
}
