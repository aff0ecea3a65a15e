/*
 * Builds a column of collapsible help pages from one constant table and restyles them when the
 * open page changes. The constructor first has the widgets made, then finds each page's frame by
 * object name and puts it in the tool box, so the names in the table tie the two passes together.
 * The page-change slot marks each page's wrapper as expanded or retracted, which the style sheet
 * turns into a card or a bare header. The title bar's buttons are wired by object name: one emits
 * the close signal, the other runs the instructions dialog and passes its requests on as signals.
 */
#include "CorrectGapTroubleshootWnd.h"

#include "calibration/dialogs/OperatingInstructionsDlg.h"

#include <cuswidget/EToolBox.h>

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVariant>

#include <vector>

namespace {

// One word-wrapped label on a page; a page stacks its answers from top to bottom.
struct Answer
{
    // Object name of the label. buildUi() looks two of them up again by name, so names must be
    // unique within the panel: findChild returns a single match.
    const char *name;
    // Source text, still untranslated; tr() looks it up when the label is made.
    const char *text;
};

struct Page
{
    // Object name that buildUi() gives the frame and the constructor searches for; hidePage()
    // takes the same name to remove the page.
    const char *frame;
    const char *title;
    std::vector<Answer> answers;
};

// The questions in the order the tool box shows them.
const std::vector<Page> &pages()
{
    // Built on the first call and shared by later panels. QT_TRANSLATE_NOOP only marks the
    // literals for extraction, so each new panel translates them with the translators installed at
    // that moment. The context must stay the class name, because tr() searches under that one.
    static const std::vector<Page> table = {
    {"frame_answer_1",
     QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd", "What is the 100% ratio?"),
     {{"label_answer_1_1", QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd",
                              "1. Maintain consistent resolution between the computer output source and the sending card input source; ")},
      {"label_answer_1_2", QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd",
                              "2. Keep the input source of the sending card consistent with the output source of the sending card")}}},
    {"frame_answer_2",
     QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd", "About screen offset issue"),
     {{"label_answer_2_1", QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd",
                              "When the display connected to the sending card is a duplicate screen, if the starting position of the screen display is not set, it is prone to position deviation. Therefore, it is necessary to set the display connected to the sending card as an extended screen.")}}},
    {"frame_answer_3",
     QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd", "The screen does not respond after adjusting the gap data"),
     {{"label_answer_3_1", QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd",
                              "If the gapparameters are adjusted, the screen does not respond due to the following reasons:  ")},
      {"label_answer_3_2", QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd",
                              "1. The gap switch is not turned on; ")},
      {"label_answer_3_3", QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd",
                              "2. Incorrect GPU settings")}}},
    {"frame_answer_4",
     QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd", "Flower screen during adjustment of gap parameters"),
     {{"label_answer_4_1", QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd",
                              "During the process of adjusting the Gap parameters, the screen image was blurred due to the following reasons:  ")},
      {"label_answer_4_2", QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd",
                              "1. The bypass switch on the upper computer is not turned on")}}},
    {"frame_answer_5",
     QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd", "About reset and recovery functions"),
     {{"label_answer_5_1", QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd",
                              "1. Reset: Reset the data of the gaps on the screen to 1.0;")},
      {"label_answer_5_1_2", QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd",
                              "Note: If the adjustment of the sewing data is completed, click \"Solidify\" to save the screen coefficient to avoid restoring the previous adjustment coefficient when the screen is powered off and restarted, which may cause the sewing coefficient to be lost")},
      {"label_answer_5_2", QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd",
                              "2. Recovery: Reload to the last solidified data, with the screen display effect as the main focus, and the software repair coefficient is the latest software modification value.")}}},
    {"frame_answer_6",
     QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd", "Unable to switch PCB mode"),
     {{"label_answer_6_1", QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd",
                              "When the light panel parameters are not configured/connected to the device, it is not supported to enter the light panel mode to adjust the coefficient")}}},
    {"frame_answer_7",
     QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd", "Regarding Erasure and Reload Functionality"),
     {{"label_answer_7_1", QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd",
                              "1. Erasure: Restores the calibration data on the screen to default values. The erasure time varies depending on the receiving card model. If performing the erasure-reload/erasure-power off-power on operation, the calibration data will still remain on the screen. Please resend the erasure command and wait for 10 seconds before performing other operations.")},
      {"label_answer_7_2", QT_TRANSLATE_NOOP("CorrectGapTroubleshootWnd",
                              "2. Reload: Restores the calibration data on the screen to the last solidified value.")}}},    };
    return table;
}

// Margins at the bottom of the open page, so its text does not touch the next header.
constexpr int kExpandedBottomMargin = 10;

// The open page is framed as one card with its header; closed pages are only their header.
const char kStyle[] = R"(
QWidget#pageWidget[status="expand"] { background: #1F2C3D; border: 1px solid #33455C; border-radius: 6px; }
QWidget#pageWidget[status="retract"] { background: transparent; border: none; }
QFrame#title_Troubleshoot QLabel#title_Troubleshoot_2 { font-size: 16px; font-weight: bold; }
)";

} // namespace

// buildUi() has to come first: the loop needs the frames and the tool box it makes, and the wiring
// by name at the end needs the buttons.
CorrectGapTroubleshootWnd::CorrectGapTroubleshootWnd(QWidget *parent)
    : QWidget(parent)
{
    buildUi();
    for (const Page &page : pages()) {
        auto *frame = findChild<QFrame *>(QString::fromLatin1(page.frame));
        m_toolBox->insertItem(-1, frame, QIcon(), tr(page.title));
    }
    m_toolBox->setLayoutSpacing(16);
    setStyleSheet(QString::fromLatin1(kStyle));
    // Called by hand because the signal is not connected yet while the pages go in; without it the
    // page open at the start would have no "status" and no frame until the user changed pages. The
    // argument is ignored, so 0 selects nothing.
    slot_onTroubleshootCurrentPageChanged(0);
    connect(m_toolBox, &EToolBox::currentChanged, this,
            &CorrectGapTroubleshootWnd::slot_onTroubleshootCurrentPageChanged);
    // Connects the on_<object name>_clicked slots to the children of those names. This is the only
    // wiring of btnCloseTroubleshoot and btnInstructions: renaming a button or its slot alone
    // leaves the click without effect, and an explicit connect as well would run the slot twice.
    QMetaObject::connectSlotsByName(this);
}

void CorrectGapTroubleshootWnd::buildUi()
{
    setObjectName(QStringLiteral("CorrectGapTroubleshootWnd"));
    resize(420, 674);
    setWindowTitle(tr("Form"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    // The names of this frame and its label are selectors in kStyle; the bold 16px title depends
    // on both.
    auto *title = new QFrame(this);
    title->setObjectName(QStringLiteral("title_Troubleshoot"));
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout_15"));
    titleLayout->setContentsMargins(1, 4, 1, 18);
    auto *titleLabel = new QLabel(tr("Troubleshoot"), title);
    titleLabel->setObjectName(QStringLiteral("title_Troubleshoot_2"));
    titleLayout->addWidget(titleLabel);
    auto *instructions = new QPushButton(tr("Instructions"), title);
    instructions->setObjectName(QStringLiteral("btnInstructions"));
    instructions->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    titleLayout->addWidget(instructions);
    // Takes up the spare width, so the close button sits at the right edge while the title and
    // Instructions stay together at the left.
    titleLayout->addStretch(1);
    auto *close = new QToolButton(title);
    close->setObjectName(QStringLiteral("btnCloseTroubleshoot"));
    close->setToolTip(tr("Close"));
    titleLayout->addWidget(close);
    verticalLayout->addWidget(title);

    m_toolBox = new EToolBox(this);
    m_toolBox->setObjectName(QStringLiteral("etoolbox"));
    m_toolBox->setFrameShape(QFrame::StyledPanel);
    m_toolBox->setFrameShadow(QFrame::Raised);
    verticalLayout->addWidget(m_toolBox);

    // The frames belong to the panel but to no layout yet; the constructor moves them into the
    // tool box afterwards.
    for (const Page &page : pages()) {
        auto *frame = new QFrame(this);
        frame->setObjectName(QString::fromLatin1(page.frame));
        frame->setFrameShape(QFrame::StyledPanel);
        auto *layout = new QVBoxLayout(frame);
        for (const Answer &answer : page.answers) {
            auto *label = new QLabel(tr(answer.text), frame);
            label->setObjectName(QString::fromLatin1(answer.name));
            label->setWordWrap(true);
            layout->addWidget(label);
        }
        // Keeps the labels at the top when the page is taller than its text.
        layout->addStretch(1);
    }
    // The label names used from here on must stay in the table of pages(), since the lookups are
    // dereferenced directly.
    auto *firstAnswer = findChild<QLabel *>(QStringLiteral("label_answer_1_2"));
    QFont font = firstAnswer->font();
    font.setPointSize(15);
    font.setBold(false);
    font.setItalic(false);
    firstAnswer->setFont(font);
    firstAnswer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    firstAnswer->setMargin(0);
    findChild<QLabel *>(QStringLiteral("label_answer_2_1"))->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Works for any named child, not just pages. "frame_answer_6" is hidden and its page removed,
// while "label_answer_5_2", which is no page itself, is only hidden. An unknown name changes
// nothing. Removing a page shifts the index of those behind it, so pages are better addressed by
// name than by a remembered index.
void CorrectGapTroubleshootWnd::hidePage(const QString &objectName)
{
    QWidget *widget = findChild<QWidget *>(objectName);
    if (!widget)
        return;
    widget->hide();
    const int index = m_toolBox->indexOf(widget);
    if (index != -1)
        m_toolBox->removeItem(index);
}

void CorrectGapTroubleshootWnd::on_btnCloseTroubleshoot_clicked()
{
    emit sig_closeTroubleshoot();
}

// Reads the current index from the tool box instead of the argument, so it can be called at any
// time to bring the styling up to date. All pages are visited because the one just closed must
// lose its frame too; if the current index matches no page, all become retracted.
void CorrectGapTroubleshootWnd::slot_onTroubleshootCurrentPageChanged(int)
{
    const int current = m_toolBox->currentIndex();
    for (int i = 0; i < m_toolBox->count(); ++i) {
        QWidget *wrapper = m_toolBox->pageWidget(i);
        if (!wrapper)
            continue;
        const bool expanded = i == current;
        if (QLayout *layout = wrapper->layout()) {
            // With page 2 open, its wrapper gets a bottom margin of 10 and the others 0, so closed
            // pages add no gap of their own.
            layout->setContentsMargins(0, 0, 0, expanded ? kExpandedBottomMargin : 0);
            layout->setSpacing(0);
        }
        // The two values must match the status selectors in kStyle exactly, or neither rule
        // applies.
        wrapper->setProperty("status", QString::fromLatin1(expanded ? "expand" : "retract"));
        // style-sheet rules on "status" apply only after a new polish
        wrapper->style()->unpolish(wrapper);
        wrapper->style()->polish(wrapper);
        wrapper->update();
    }
}

// The dialog lives on the stack and exec() returns only once it is closed, so every relay has to
// be in place before that call. Its mode is fixed from m_type here; a later setType() shows only
// at the next opening. Both the calibration and the gap request are relayed, though the dialog
// builds just one of those switches for its mode. The result of exec() is not needed, since each
// request has already gone out as a signal.
void CorrectGapTroubleshootWnd::on_btnInstructions_clicked()
{
    OperatingInstructionsDlg dialog(this, m_type, 0);
    dialog.onSwitchOfCardInUse(&OperatingInstructionsDlg::sig_switchOnCorrectByDialog, this,
                               [this](bool on) { emit sig_switchOnCorrectByDialog(on); });
    dialog.onSwitchOfCardInUse(&OperatingInstructionsDlg::sig_switchOnGapByDialog, this,
                               [this](bool on) { emit sig_switchOnGapByDialog(on); });
    dialog.onSwitchOfCardInUse(&OperatingInstructionsDlg::sig_switchOnByPassByDialog, this,
                               [this](bool on) { emit sig_switchOnByPassByDialog(on); });
    connect(&dialog, &OperatingInstructionsDlg::sig_questSwitchConnectionPage, this,
            &CorrectGapTroubleshootWnd::sig_questSwitchConnectionPage);
    dialog.exec();
}
