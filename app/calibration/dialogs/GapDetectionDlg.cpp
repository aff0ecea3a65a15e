/*
 * Runs the gap detection wizard as a stack of pages in one frameless dialog. buildUi() creates the
 * pages from a table, and the buttons reach their slots through object names, so names in the
 * tables, the style sheet and the slots must agree. Starting a detection leads to the pattern
 * page, where the user's choice selects the success, import, retry or failed page. The dialog does
 * no device work itself: it emits signals and moves on when the emit returns. A re-detection
 * counter shared by the slots decides when retrying is no longer offered.
 */
#include "GapDetectionDlg.h"

#include "DialogStyle.h"
#include "OperatingInstructionsDlg.h"
#include <cuswidget/MovieWhileShown.h>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVariant>

#include <utility>
#include <vector>

namespace {

// Re-detections after which a normal picture means the computer, not its settings, is at fault.
constexpr int kReDetectionLimit = 3;

// The name is what connectSlotsByName matches against on_<name>_clicked; the text stays
// untranslated here and goes through tr() when the button is made.
struct PageButton
{
    const char *name;
    const char *text;
};

// One stack page: its object name, an optional text label and the buttons of its bottom row.
struct PageForm
{
    const char *page;
    const char *tipsLabel;   // null: the page has its own content
    const char *tips;
    std::vector<PageButton> buttons;
};

// The position in this table is the page's index in the stack, so the order has to match the page
// constants passed to setCurrentIndex() and widget(). QT_TRANSLATE_NOOP only marks the texts for
// extraction, and its context must stay the class name for tr() to find them.
const std::vector<PageForm> &pageForms()
{
    static const std::vector<PageForm> forms = {
        {"page_1", "label_Tips",
         QT_TRANSLATE_NOOP("GapDetectionDlg", "Prior to operation, verify the on-screen display effect and select the "
                                              "appropriate graphic pattern to confirm proper seam correction performance."),
         {{"pushButton_Cancel_1", QT_TRANSLATE_NOOP("GapDetectionDlg", "Cancel")},
          {"pushButton_StartDetection", QT_TRANSLATE_NOOP("GapDetectionDlg", "Start Detection")}}},
        {"page_2", nullptr, nullptr, {}},
        {"page_3", nullptr, nullptr,
         {{"pushButton_ReDetection_3", QT_TRANSLATE_NOOP("GapDetectionDlg", "ReDetection")},
          {"pushButton_OK_3", QT_TRANSLATE_NOOP("GapDetectionDlg", "OK")}}},
        {"page_4", "label_Tips_4",
         QT_TRANSLATE_NOOP("GapDetectionDlg",
                           "Please choose the import method to ensure the accuracy of the current screen data."),
         {{"pushButton_NoCorrectionData", QT_TRANSLATE_NOOP("GapDetectionDlg", "No corrected data")},
          {"pushButton_CorrectionData", QT_TRANSLATE_NOOP("GapDetectionDlg", "Correction data file")}}},
        {"page_5", "label_Tips_5",
         QT_TRANSLATE_NOOP("GapDetectionDlg",
                           "Detection successful. Please initialize the data and proceed with seam correction."),
         {{"pushButton_Cancel_5", QT_TRANSLATE_NOOP("GapDetectionDlg", "Cancel")},
          {"pushButton_Reset", QT_TRANSLATE_NOOP("GapDetectionDlg", "Initialize")}}},
        {"page_6", "label_Tips_6",
         QT_TRANSLATE_NOOP("GapDetectionDlg",
                           "Detection failed, please retest or check the graphics card configuration again."),
         {{"pushButton_CheckConfig", QT_TRANSLATE_NOOP("GapDetectionDlg", "Check Config")},
          {"pushButton_ReDetection_6", QT_TRANSLATE_NOOP("GapDetectionDlg", "ReDetction")}}},
        {"page_7", "label_Tips_7",
         QT_TRANSLATE_NOOP("GapDetectionDlg", "Detection failed, please replace the computer and try again."),
         {{"pushButton_Cancel_7", QT_TRANSLATE_NOOP("GapDetectionDlg", "Cancel")},
          {"pushButton_OK_7", QT_TRANSLATE_NOOP("GapDetectionDlg", "OK")}}},
    };
    return forms;
}

// The patterns, each shown only by its picture: unchosen and chosen.
struct Pattern
{
    // Object name of the radio button, used by the style rules and by chosen().
    const char *name;
    // Base name of two pictures: "normal" stands for normal.png and normal-checked.png.
    const char *picture;
};

const Pattern kPatterns[] = {
    {"radioButton_Gap", "yuanquan"},
    {"radioButton_Correct", "xingxing"},
    {"radioButton_CorrectAndGap", "yuanquanhexingxing"},
    {"radioButton_Normal", "normal"},
};

// Replaces each radio button's indicator with a 90 by 90 picture and swaps in the "-checked" one
// when it is chosen. The rules select by object name, so each button shows its own pattern.
QString patternStyle()
{
    QString style;
    for (const Pattern &pattern : kPatterns) {
        style += QStringLiteral("QRadioButton#%1::indicator { width: 90px; height: 90px; "
                                "image: url(:/Resources/Normal/GapDetection/%2.png); }\n"
                                "QRadioButton#%1::indicator:checked { "
                                "image: url(:/Resources/Normal/GapDetection/%2-checked.png); }\n")
                     .arg(QLatin1String(pattern.name), QLatin1String(pattern.picture));
    }
    return style;
}

} // namespace

GapDetectionDlg::GapDetectionDlg(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setMode("Detection", QT_TRANSLATE_NOOP("GapDetectionDlg", "Detection"));
    m_stack->setCurrentIndex(StartPage);
    // Has to come after buildUi(), because it looks up existing children by object name. A button
    // renamed without its slot is left unconnected.
    QMetaObject::connectSlotsByName(this);
}

// Works in passes: first every page with its optional text, then the special content of the wait
// and pattern pages, and last the button rows. The later passes find their pages by index, so all
// pages must be in the stack before them.
void GapDetectionDlg::buildUi()
{
    // The same name is given to tipsStyle() below, whose QDialog rules select by it.
    setObjectName(QStringLiteral("GapDetectionDlg"));
    resize(434, 244);
    setWindowTitle(tr("Dialog"));
    setStyleSheet(DialogStyle::tipsStyle(QStringLiteral("GapDetectionDlg"),
                                         {QStringLiteral("pushButton_StartDetection"), QStringLiteral("pushButton_OK_3"),
                                          QStringLiteral("pushButton_CorrectionData"), QStringLiteral("pushButton_Reset"),
                                          QStringLiteral("pushButton_ReDetection_6"), QStringLiteral("pushButton_OK_7")})
                  + patternStyle());
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(10, 10, 10, 10);

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("widget"));
    auto *headerRow = new QHBoxLayout(header);
    m_icon = new QLabel(header);
    m_icon->setObjectName(QStringLiteral("label_Icon"));
    m_icon->setMinimumSize(22, 22);
    headerRow->addWidget(m_icon);
    m_describe = new QLabel(header);
    m_describe->setObjectName(QStringLiteral("label_Describe"));
    m_describe->setMinimumSize(22, 22);
    headerRow->addWidget(m_describe);
    headerRow->addStretch(1);
    layout->addWidget(header);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(m_stack, 1);

    for (const PageForm &form : pageForms()) {
        auto *page = new QWidget;
        page->setObjectName(QString::fromLatin1(form.page));
        auto *pageLayout = new QVBoxLayout(page);
        // Pages without a text label get only an empty layout here; the wait and pattern pages are
        // filled further down.
        if (form.tipsLabel) {
            auto *tips = new QLabel(tr(form.tips), page);
            tips->setObjectName(QString::fromLatin1(form.tipsLabel));
            tips->setWordWrap(true);
            pageLayout->addWidget(tips, 1);
        }
        m_stack->addWidget(page);
    }

    QWidget *waitPage = m_stack->widget(WaitPage);
    auto *waitRow = new QHBoxLayout;
    waitRow->addStretch(1);
    auto *loading = new QLabel(waitPage);
    loading->setObjectName(QStringLiteral("label_Icon_2"));
    loading->setFixedSize(22, 22);
    // The label owns the movie, so both are destroyed together.
    auto *movie = new QMovie(QStringLiteral(":/Resources/Normal/icon/loading.gif"), QByteArray(), loading);
    loading->setMovie(movie);
    runMovieWhileShown(loading, movie); // only while the wait page shows
    waitRow->addWidget(loading);
    m_waitTips = new QLabel(waitPage);
    m_waitTips->setObjectName(QStringLiteral("label_Tips_2"));
    m_waitTips->setMinimumWidth(200);
    m_waitTips->setWordWrap(true);
    waitRow->addWidget(m_waitTips);
    waitRow->addStretch(1);
    // The cast holds because the loop above gave each page a QVBoxLayout.
    static_cast<QVBoxLayout *>(waitPage->layout())->addLayout(waitRow, 1);

    QWidget *patternPage = m_stack->widget(PatternPage);
    auto *patternRow = new QHBoxLayout;
    auto *group = new QButtonGroup(patternPage);
    // At most one pattern can be checked, and none is at first, so the OK slot also has to cope
    // with no choice.
    group->setExclusive(true);
    for (const Pattern &pattern : kPatterns) {
        auto *radio = new QRadioButton(patternPage);
        radio->setObjectName(QString::fromLatin1(pattern.name));
        radio->setMinimumSize(90, 90);
        group->addButton(radio);
        patternRow->addWidget(radio);
    }
    static_cast<QVBoxLayout *>(patternPage->layout())->addLayout(patternRow, 1);

    // Added last so that the buttons sit below the text, the busy row or the patterns.
    for (std::size_t i = 0; i < pageForms().size(); ++i) {
        const PageForm &form = pageForms()[i];
        if (form.buttons.empty())
            continue;
        QWidget *page = m_stack->widget(int(i));
        auto *row = new QHBoxLayout;
        // One stretch before the first button and one after each spreads them evenly: two buttons
        // get three equal gaps.
        row->addStretch(1);
        for (const PageButton &entry : form.buttons) {
            auto *button = new QPushButton(tr(entry.text), page);
            button->setObjectName(QString::fromLatin1(entry.name));
            row->addWidget(button);
            row->addStretch(1);
        }
        static_cast<QVBoxLayout *>(page->layout())->addLayout(row);
    }
}

// Sets the header icon and title together. The style sheet has picture rules for Detecting,
// DetectionSuccess and DetectionFailed; "Detection" matches none of them and so shows the plain
// icon. The title must be a text marked for translation in this class's context.
void GapDetectionDlg::setMode(const char *mode, const char *title)
{
    m_icon->setProperty("mode", QString::fromLatin1(mode));
    m_describe->setText(tr(title));
    // Style-sheet rules on "mode" apply only after a new polish.
    m_icon->style()->unpolish(m_icon);
    m_icon->style()->polish(m_icon);
    m_icon->update();
}

// Switches to the busy page and leaves it there; the caller has to select the next page once its
// work is done.
void GapDetectionDlg::showWait(const char *mode, const char *title, const char *tips)
{
    setMode(mode, title);
    m_waitTips->setText(tr(tips));
    m_stack->setCurrentIndex(WaitPage);
}

// Counts re-detections from the pattern page and from the retry page alike, which is what
// on_pushButton_OK_3_clicked() compares with the limit.
void GapDetectionDlg::startOver()
{
    ++m_reDetections;
    setMode("Detection", QT_TRANSLATE_NOOP("GapDetectionDlg", "Detection"));
    m_stack->setCurrentIndex(StartPage);
}

// A name without a radio button counts as not chosen.
bool GapDetectionDlg::chosen(const char *radioName) const
{
    const auto *radio = findChild<QRadioButton *>(QLatin1String(radioName));
    return radio && radio->isChecked();
}

void GapDetectionDlg::on_pushButton_Cancel_1_clicked()
{
    close();
}

// Shows the wait page, lets the receivers of the signal do the work, then goes to the pattern
// page, or back to the start page when the start was refused.
void GapDetectionDlg::on_pushButton_StartDetection_clicked()
{
    showWait("Detecting", QT_TRANSLATE_NOOP("GapDetectionDlg", "Detecting"),
             QT_TRANSLATE_NOOP("GapDetectionDlg", "Detecting in progress, please wait..."));
    // Cleared before the emit so that an earlier refusal is not taken for this one. The flag
    // counts only if it is raised before the emit returns, so a queued receiver would be too late.
    m_startRefused = false;
    emit sig_StartDetection();
    if (std::exchange(m_startRefused, false)) {
        setMode("Detection", QT_TRANSLATE_NOOP("GapDetectionDlg", "Detection"));
        m_stack->setCurrentIndex(StartPage);
        return;
    }
    // The icon mode stays as it was; only the title changes, to ask for the pattern.
    setMode("Detecting", QT_TRANSLATE_NOOP("GapDetectionDlg", "Select Current LED Pattern"));
    m_stack->setCurrentIndex(PatternPage);
}

// Goes back to the start page without reporting a result, unlike the re-detection button of the
// retry page.
void GapDetectionDlg::on_pushButton_ReDetection_3_clicked()
{
    startOver();
}

// Turns the chosen pattern into the next page. Both patterns with a gap reload with the gap and go
// to the success page, the correction-only pattern reloads without it and goes to the import page,
// and the rest counts as a failed detection.
void GapDetectionDlg::on_pushButton_OK_3_clicked()
{
    // The wait page is set before the emit, and the code after each call replaces it as soon as
    // the emit returns.
    const auto reload = [this](bool withGap) {
        showWait("Detecting", QT_TRANSLATE_NOOP("GapDetectionDlg", "Reloading"),
                 QT_TRANSLATE_NOOP("GapDetectionDlg", "Reloading in progress, please wait..."));
        emit sig_ReloadGapData(withGap);
    };
    if (chosen("radioButton_Gap") || chosen("radioButton_CorrectAndGap")) {
        reload(true);
        setMode("DetectionSuccess", QT_TRANSLATE_NOOP("GapDetectionDlg", "DetectionSuccess"));
        m_stack->setCurrentIndex(SuccessPage);
    } else if (chosen("radioButton_Correct")) {
        reload(false);
        setMode("Detecting", QT_TRANSLATE_NOOP("GapDetectionDlg", "Import Correction Data file"));
        m_stack->setCurrentIndex(ImportPage);
    } else {
        setMode("DetectionFailed", QT_TRANSLATE_NOOP("GapDetectionDlg", "DetectionFailed"));
        // Retrying is offered with 0, 1 or 2 re-detections behind; from the third on, a normal
        // picture leads to the failed page. With no pattern chosen the failed page comes at once,
        // whatever the count.
        const bool retry = chosen("radioButton_Normal") && m_reDetections < kReDetectionLimit;
        m_stack->setCurrentIndex(retry ? RetryPage : FailedPage);
    }
}

// Closes first, then says whether correction data is to be imported, and only then reports the
// detection as successful. The data file button follows the same order.
void GapDetectionDlg::on_pushButton_NoCorrectionData_clicked()
{
    close();
    emit sig_CorrectionData(false);
    emit sig_ResultDetection(true);
}

void GapDetectionDlg::on_pushButton_CorrectionData_clicked()
{
    close();
    emit sig_CorrectionData(true);
    emit sig_ResultDetection(true);
}

// Declining the initialisation still reports success, because the detection itself succeeded; only
// the reset signal carries false.
void GapDetectionDlg::on_pushButton_Cancel_5_clicked()
{
    close();
    emit sig_ResetGapData(false);
    emit sig_ResultDetection(true);
}

void GapDetectionDlg::on_pushButton_Reset_clicked()
{
    close();
    emit sig_ResetGapData(true);
    emit sig_ResultDetection(true);
}

// Replaces the wizard with the operating instructions in gap mode. Their switch signals are
// re-emitted as this dialog's own, so whoever listens to the wizard needs no connection to the
// instructions. show() does not block, and no detection result is emitted on this path.
void GapDetectionDlg::on_pushButton_CheckConfig_clicked()
{
    close();
    auto *instructions = new OperatingInstructionsDlg(this, OperatingInstructionsDlg::GapMode, 0);
    instructions->onSwitchOfCardInUse(&OperatingInstructionsDlg::sig_switchOnCorrectByDialog, this,
                                      [this](bool on) { emit sig_switchOnCorrectByDialog(on); });
    instructions->onSwitchOfCardInUse(&OperatingInstructionsDlg::sig_switchOnGapByDialog, this,
                                      [this](bool on) { emit sig_switchOnGapByDialog(on); });
    instructions->onSwitchOfCardInUse(&OperatingInstructionsDlg::sig_switchOnByPassByDialog, this,
                                      [this](bool on) { emit sig_switchOnByPassByDialog(on); });
    connect(instructions, &OperatingInstructionsDlg::sig_questSwitchConnectionPage, this,
            [this] { emit sig_questSwitchConnectionPage(); });
    instructions->show();
}

// Reports the failed attempt but keeps the dialog open on its start page, ready for the next one.
void GapDetectionDlg::on_pushButton_ReDetection_6_clicked()
{
    startOver();
    emit sig_ResultDetection(false);
}

// Both buttons of the failed page report false, and here the result goes out before the dialog
// closes.
void GapDetectionDlg::on_pushButton_Cancel_7_clicked()
{
    emit sig_ResultDetection(false);
    close();
}

void GapDetectionDlg::on_pushButton_OK_7_clicked()
{
    emit sig_ResultDetection(false);
    close();
}
