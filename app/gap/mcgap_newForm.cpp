/*
 * Builds the widget tree of a settings page in code and keeps the pointers in members for the page
 * to work with. setupUi makes a splitter with a canvas host on the left and a stacked widget on
 * the right, whose first page is a scrolling column of sections. Small helpers in the unnamed
 * namespace create the repeated pieces and hand the new widgets back through reference parameters.
 * Once the tree stands, setupUi calls retranslateUi for the texts and then lets Qt connect the
 * page's slots by object name. retranslateUi writes through the member pointers, so it may run
 * again later, but not before setupUi has created the widgets.
 */
#include "mcgap_newForm.h"

#include "CustomScrollArea.h"
#include "shell/ScrollPanel.h"
#include "shell/NamedWidget.h"

#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/WheelAnimationButton.h>

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Nine digits stay below the 32-bit int limit of 2147483647, so both this value and its negative
// fit in a QSpinBox range.
constexpr int kStartPosLimit = 999999999;
// Shared by the brightness slider and spin box, so that a value taken from one is not clamped by
// the other.
constexpr int kBrightnessMax = 100;
// A wheel button shows its wheel at the proportions of the picture's frames (1 : 3).
constexpr QSize kWheelSize(32, 96);

// Passing the host to the layout's constructor installs the layout on it, and the host then owns
// it. A widget can have just one such layout: for a host that already has one, Qt prints a warning
// and leaves the old one in place, so call this once per host.
template <typename Layout>
Layout *layoutOn(QWidget *host, const char *name)
{
    auto *layout = new Layout(host);
    layout->setObjectName(QLatin1String(name));
    return layout;
}

// With NoFrame the frame has no border width, so the distance between its edge and its content
// comes from the layout margins alone.
QFrame *frameIn(QWidget *parent, const char *name)
{
    auto *frame = named<QFrame>(parent, name);
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

// A title row of a folding section: its radio button, its caption and a stretch.
QHBoxLayout *titleRow(QFrame *frame, const char *layoutName, QRadioButton *&radio, const char *radioName,
                      QLabel *&caption, const char *captionName)
{
    // radio and caption are references to the caller's pointers, so the members passed in are set
    // when this returns. By default Qt makes radio buttons exclusive among siblings only. Each
    // title row has its own frame, so checking one section's radio button does not uncheck that of
    // another section.
    QHBoxLayout *layout = layoutOn<QHBoxLayout>(frame, layoutName);
    radio = named<QRadioButton>(frame, radioName);
    caption = named<QLabel>(frame, captionName);
    layout->addWidget(radio);
    layout->addWidget(caption);
    // The stretch is the last item at this point. A widget that the caller adds to the returned
    // layout lands behind it and is pushed to the right edge, as btn_SwitchSimulate and
    // btnSwitchExtremity are.
    layout->addStretch();
    return layout;
}

// One of the three seam value columns: caption over a wheel button inside two nested frames.
QFrame *wheelColumn(QWidget *parent, const char *frameName, const char *layoutName, QLabel *&caption,
                    const char *captionName, QFrame *&outer, const char *outerName, QFrame *&inner,
                    const char *innerName, WheelAnimationButton *&button, const char *buttonName)
{
    // The nesting is column, outer, inner, button, and it has to be built in that order because
    // each new widget is the parent of the next. Caption, frames and button go back through the
    // references; the column's own layout does not, so setupUi fetches it from the returned frame.
    QFrame *column = frameIn(parent, frameName);
    QVBoxLayout *layout = layoutOn<QVBoxLayout>(column, layoutName);
    caption = named<QLabel>(column, captionName);
    caption->setAlignment(Qt::AlignCenter);
    outer = frameIn(column, outerName);
    inner = frameIn(outer, innerName);
    button = named<WheelAnimationButton>(inner, buttonName);
    // The fixed size keeps the wheel's proportions whatever width the three columns get; spare
    // room goes to the frames around it.
    button->setFixedSize(kWheelSize);
    layoutOn<QHBoxLayout>(outer, "")->addWidget(inner);
    layoutOn<QHBoxLayout>(inner, "")->addWidget(button);
    layout->addWidget(caption);
    layout->addWidget(outer);
    return column;
}

} // namespace

void mcgap_newForm::setupUi(QWidget *page)
{
    // A name the caller has already given the page is kept, so style rules or lookups that use it
    // go on working.
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("mcgap_new"));
    verticalLayout_9 = layoutOn<QVBoxLayout>(page, "verticalLayout_9");
    verticalLayout_9->setContentsMargins(0, 0, 0, 0);
    splitter = named<QSplitter>(page, "splitter");
    splitter->setOrientation(Qt::Horizontal);
    verticalLayout_9->addWidget(splitter);

    // Left: the canvas host, with the focus-mode sign laid over it later.
    windowArea = frameIn(splitter, "windowArea");
    gridLayout_4 = layoutOn<QGridLayout>(windowArea, "gridLayout_4");
    gridLayout_4->setContentsMargins(0, 0, 0, 0);
    graphicsFrame = frameIn(windowArea, "graphicsFrame");
    gridLayout_4->addWidget(graphicsFrame, 0, 0);
    // The sign is not added to gridLayout_4, so the grid neither places nor resizes it. As a
    // sibling created after graphicsFrame it is stacked above it.
    frame_focusSign = frameIn(windowArea, "frame_focusSign");
    verticalLayout_16 = layoutOn<QVBoxLayout>(frame_focusSign, "verticalLayout_16");
    label_focusSign = named<QLabel>(frame_focusSign, "label_focusSign");
    verticalLayout_16->addWidget(label_focusSign);
    splitter->addWidget(windowArea);

    // Right: the settings panel, or the troubleshooting window put in at index 1 by the page.
    stackedWidget = named<QStackedWidget>(splitter, "stackedWidget");
    // Added after windowArea, which puts it second in the splitter. Swapping the two addWidget
    // calls would swap the sides.
    splitter->addWidget(stackedWidget);
    page_common = named<QWidget>(stackedWidget, "page_common");
    verticalLayout = layoutOn<QVBoxLayout>(page_common, "verticalLayout");
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea = named<CustomScrollArea>(page_common, "scrollArea");
    // Without this a click on the panel's background could move keyboard focus to the scroll area.
    scrollArea->setFocusPolicy(Qt::NoFocus);
    // Lets the contents follow the width of the viewport; otherwise they would keep their own size
    // when the splitter is moved.
    scrollArea->setWidgetResizable(true);
    verticalLayout->addWidget(scrollArea);
    scrollAreaWidgetContents = named<QWidget>(scrollArea, "scrollAreaWidgetContents");
    // The layout must be installed before setWidget is called, as Qt requires for a widget shown
    // in a scroll area. The sections can still be added to it afterwards.
    verticalLayout_2 = layoutOn<QVBoxLayout>(scrollAreaWidgetContents, "verticalLayout_2");
    scrollArea->setWidget(scrollAreaWidgetContents);
    keepPanelWhole(scrollArea);
    stackedWidget->addWidget(page_common);
    // This page takes index 1 for now. A widget inserted at index 1 later moves it to index 2, so
    // find it by its pointer and not by a fixed number.
    page_Troubleshoot = named<QWidget>(stackedWidget, "page_Troubleshoot");
    verticalLayout_6 = layoutOn<QVBoxLayout>(page_Troubleshoot, "verticalLayout_6");
    stackedWidget->addWidget(page_Troubleshoot);

    // The sections below are created as children of this widget, but they get their place only in
    // the loop near the end. Creation order still matters, because Qt takes its default tab order
    // from it.
    QWidget *const contents = scrollAreaWidgetContents;

    frame0 = frameIn(contents, "frame0");
    horizontalLayout = titleRow(frame0, "horizontalLayout", radioButton_DisplaySettings, "radioButton_DisplaySettings",
                                label_7, "label_7");
    frame1 = frameIn(contents, "frame1");
    gridLayout_2 = layoutOn<QGridLayout>(frame1, "gridLayout_2");
    btnSwitchIndexVisibled = named<MCCusSwitchButton>(frame1, "btnSwitchIndexVisibled");
    btn_SwitchOnGap = named<MCCusSwitchButton>(frame1, "btn_SwitchOnGap");
    btn_SwitchByPass = named<MCCusSwitchButton>(frame1, "btn_SwitchByPass");
    btn_SwitchOnMark = named<MCCusSwitchButton>(frame1, "btn_SwitchOnMark");
    // Must come before setChecked, since Qt's buttons ignore a checked state while they are not
    // checkable.
    btn_SwitchOnMark->setCheckable(true);
    // The mark switch starts on. The slots are connected by name only at the end of setupUi, so
    // this change does not reach them, and the page has to apply the initial state itself if it
    // needs it.
    btn_SwitchOnMark->setChecked(true);
    gridLayout_2->addWidget(btnSwitchIndexVisibled, 0, 0);
    gridLayout_2->addWidget(btn_SwitchOnGap, 0, 1);
    gridLayout_2->addWidget(btn_SwitchByPass, 1, 0);
    gridLayout_2->addWidget(btn_SwitchOnMark, 1, 1);

    settingsFrame = frameIn(contents, "settingsFrame");
    gridLayout = layoutOn<QGridLayout>(settingsFrame, "gridLayout");
    frame = frameIn(settingsFrame, "frame");
    horizontalLayout_5 = layoutOn<QHBoxLayout>(frame, "horizontalLayout_5");
    // Row 0 spans the three columns that row 1 fills with icon, slider and spin box.
    gridLayout->addWidget(frame, 0, 0, 1, 3);
    label = named<QLabel>(settingsFrame, "label");
    // The label has no text to take a size from, only a style sheet image, so its size is fixed
    // here.
    label->setFixedSize(24, 24);
    label->setStyleSheet(QStringLiteral("image: url(:/Resources/Normal/brightness.svg);"));
    hSliderBrightness_gap = named<QSlider>(settingsFrame, "hSliderBrightness_gap");
    hSliderBrightness_gap->setOrientation(Qt::Horizontal);
    // Qt's default maximum is 99 for sliders and spin boxes alike, so without these calls a
    // brightness of 100 would be cut to 99. The two controls are not linked here; whoever changes
    // one has to update the other.
    hSliderBrightness_gap->setMaximum(kBrightnessMax);
    spinBoxBrightness = named<QSpinBox>(settingsFrame, "spinBoxBrightness");
    spinBoxBrightness->setMaximum(kBrightnessMax);
    // A typed value goes to the cards once it is finished, not at every keystroke.
    spinBoxBrightness->setKeyboardTracking(false);
    gridLayout->addWidget(label, 1, 0);
    gridLayout->addWidget(hSliderBrightness_gap, 1, 1);
    gridLayout->addWidget(spinBoxBrightness, 1, 2);

    frame_ScreenPrintTitle = frameIn(contents, "frame_ScreenPrintTitle");
    horizontalLayout_20 = titleRow(frame_ScreenPrintTitle, "horizontalLayout_20", radioButton_ScreenPrint,
                                   "radioButton_ScreenPrint", label_8, "label_8");
    btn_SwitchSimulate = named<MCCusSwitchButton>(frame_ScreenPrintTitle, "btn_SwitchSimulate");
    horizontalLayout_20->addWidget(btn_SwitchSimulate);
    frame_ScreenPrint = frameIn(contents, "frame_ScreenPrint");
    horizontalLayout_3 = layoutOn<QHBoxLayout>(frame_ScreenPrint, "horizontalLayout_3");
    // With no margins, whatever is placed in this layout gets the full width of the section.
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);

    frame3 = frameIn(contents, "frame3");
    horizontalLayout_17 = titleRow(frame3, "horizontalLayout_17", radioButton_SendType, "radioButton_SendType",
                                   label_17, "label_17");
    frame4 = frameIn(contents, "frame4");
    gridLayout_5 = layoutOn<QGridLayout>(frame4, "gridLayout_5");
    label_send = named<QLabel>(frame4, "label_send");
    // The five radio buttons share frame4 as parent, which makes them one exclusive group by
    // default. Moving one to another frame would take it out of the group.
    radioBtnSixPic = named<QRadioButton>(frame4, "radioBtnSixPic");
    radioBtnEightPic = named<QRadioButton>(frame4, "radioBtnEightPic");
    radioBtn10Pic = named<QRadioButton>(frame4, "radioBtn10Pic");
    radioBtnLowGray = named<QRadioButton>(frame4, "radioBtnLowGray");
    radioBtnCH = named<QRadioButton>(frame4, "radioBtnCH");
    gridLayout_5->addWidget(label_send, 0, 0);
    gridLayout_5->addWidget(radioBtnSixPic, 0, 1);
    gridLayout_5->addWidget(radioBtnEightPic, 0, 2);
    gridLayout_5->addWidget(radioBtn10Pic, 0, 3);
    gridLayout_5->addWidget(radioBtnLowGray, 1, 1);
    gridLayout_5->addWidget(radioBtnCH, 1, 2);

    frame5 = frameIn(contents, "frame5");
    horizontalLayout_13 = titleRow(frame5, "horizontalLayout_13", radioButton_StartPos, "radioButton_StartPos",
                                   label_14, "label_14");
    frame6 = frameIn(contents, "frame6");
    horizontalLayout_18 = layoutOn<QHBoxLayout>(frame6, "horizontalLayout_18");
    label_15 = named<QLabel>(frame6, "label_15");
    spinBoxStartX = named<QSpinBox>(frame6, "spinBoxStartX");
    label_16 = named<QLabel>(frame6, "label_16");
    spinBoxStartY = named<QSpinBox>(frame6, "spinBoxStartY");
    // The default range of 0 to 99 would clamp a start position of -1500 to 0 and one of 1920 to
    // 99. The range has to be set before a position is loaded into the boxes.
    for (QSpinBox *box : {spinBoxStartX, spinBoxStartY})
        box->setRange(-kStartPosLimit, kStartPosLimit);
    horizontalLayout_18->addWidget(label_15);
    horizontalLayout_18->addWidget(spinBoxStartX);
    horizontalLayout_18->addWidget(label_16);
    horizontalLayout_18->addWidget(spinBoxStartY);
    frame_resetPCBDlg = frameIn(contents, "frame_resetPCBDlg");
    // The margins of the section title rows, so that the strip's heading lines up with theirs.
    horizontalLayout_19 = layoutOn<QHBoxLayout>(frame_resetPCBDlg, "horizontalLayout_19");

    frame7 = frameIn(contents, "frame7");
    horizontalLayout_15 = titleRow(frame7, "horizontalLayout_15", radioButton_CoefficientAdjustment,
                                   "radioButton_CoefficientAdjustment", label_2, "label_2");
    btnSwitchExtremity = named<MCCusSwitchButton>(frame7, "btnSwitchExtremity");
    horizontalLayout_15->addWidget(btnSwitchExtremity);
    frame8 = frameIn(contents, "frame8");
    horizontalLayout_16 = layoutOn<QHBoxLayout>(frame8, "horizontalLayout_16");
    label_3 = named<QLabel>(frame8, "label_3");
    // These three form their own exclusive group, separate from the send type buttons, because
    // their parent is frame8.
    radioButton_fast = named<QRadioButton>(frame8, "radioButton_fast");
    radioButton_common = named<QRadioButton>(frame8, "radioButton_common");
    radioButton_highprecision = named<QRadioButton>(frame8, "radioButton_highprecision");
    horizontalLayout_16->addWidget(label_3);
    horizontalLayout_16->addWidget(radioButton_fast);
    horizontalLayout_16->addWidget(radioButton_common);
    horizontalLayout_16->addWidget(radioButton_highprecision);
    frame_CoefficientTips = frameIn(contents, "frame_CoefficientTips");
    horizontalLayout_6 = layoutOn<QHBoxLayout>(frame_CoefficientTips, "horizontalLayout_6");
    label_number4 = named<QLabel>(frame_CoefficientTips, "label_number4");
    label_Plus = named<QLabel>(frame_CoefficientTips, "label_Plus");
    label_Up = named<QLabel>(frame_CoefficientTips, "label_Up");
    label_Or = named<QLabel>(frame_CoefficientTips, "label_Or");
    label_Down = named<QLabel>(frame_CoefficientTips, "label_Down");
    // The order of this list is the reading order of the hint, which with the texts from
    // retranslateUi gives 1-4 + ↑ / ↓.
    for (QLabel *hint : {label_number4, label_Plus, label_Up, label_Or, label_Down})
        horizontalLayout_6->addWidget(hint);
    horizontalLayout_6->addStretch();

    operationFrame = frameIn(contents, "operationFrame");
    horizontalLayout_2 = layoutOn<QHBoxLayout>(operationFrame, "horizontalLayout_2");
    upperleftFrame = wheelColumn(operationFrame, "upperleftFrame", "verticalLayout_7", label_4, "label_4", frame_4,
                                 "frame_4", frame_7, "frame_7", btnUpperleft, "btnUpperleft");
    // wheelColumn installed a QVBoxLayout on the column, so the cast succeeds. It would give null
    // if the helper changed to another layout type.
    verticalLayout_7 = qobject_cast<QVBoxLayout *>(upperleftFrame->layout());
    verticalFrame = frameIn(operationFrame, "verticalFrame");
    averageFrame = wheelColumn(operationFrame, "averageFrame", "verticalLayout_4", label_5, "label_5", frame_5,
                               "frame_5", frame_8, "frame_8", btnAverage, "btnAverage");
    verticalLayout_4 = qobject_cast<QVBoxLayout *>(averageFrame->layout());
    bottomrightFrame = wheelColumn(operationFrame, "bottomrightFrame", "verticalLayout_5", label_6, "label_6",
                                   frame_6, "frame_6", frame_9, "frame_9", btnBottomright, "btnBottomright");
    verticalLayout_5 = qobject_cast<QVBoxLayout *>(bottomrightFrame->layout());
    verticalFrame_3 = frameIn(operationFrame, "verticalFrame_3");
    // Left to right order of the row: a plain frame stands between the first two wheel columns and
    // another one after the last.
    for (QFrame *column : {upperleftFrame, verticalFrame, averageFrame, bottomrightFrame, verticalFrame_3})
        horizontalLayout_2->addWidget(column);

    CoefficientFrame = frameIn(contents, "CoefficientFrame");
    verticalLayout_3 = layoutOn<QVBoxLayout>(CoefficientFrame, "verticalLayout_3");
    operationBtnFrame = frameIn(CoefficientFrame, "operationBtnFrame");
    gridLayout_3 = layoutOn<QGridLayout>(operationBtnFrame, "gridLayout_3");
    btnReset = named<QPushButton>(operationBtnFrame, "btnReset");
    btnRevert = named<QPushButton>(operationBtnFrame, "btnRevert");
    // Created with named and not with frameIn, because here the frame shape is itself the visible
    // line. It spans both button columns in the row below them.
    splitline = named<QFrame>(operationBtnFrame, "splitline");
    splitline->setFrameShape(QFrame::HLine);
    gridLayout_3->addWidget(btnReset, 0, 0);
    gridLayout_3->addWidget(btnRevert, 0, 1);
    gridLayout_3->addWidget(splitline, 1, 0, 1, 2);
    verticalLayout_3->addWidget(operationBtnFrame);

    horizontalFrame = frameIn(contents, "horizontalFrame");
    horizontalLayout_9 = layoutOn<QHBoxLayout>(horizontalFrame, "horizontalLayout_9");
    btnImport = named<QPushButton>(horizontalFrame, "btnImport");
    btnExport = named<QPushButton>(horizontalFrame, "btnExport");
    btnSend = named<QPushButton>(horizontalFrame, "btnSend");
    btnSolidify = named<QPushButton>(horizontalFrame, "btnSolidify");
    for (QPushButton *button : {btnImport, btnExport, btnSend, btnSolidify})
        horizontalLayout_9->addWidget(button);

    frame_10 = frameIn(contents, "frame_10");
    horizontalLayout_14 = layoutOn<QHBoxLayout>(frame_10, "horizontalLayout_14");
    btnSimulateCoeffImage = named<QToolButton>(frame_10, "btnSimulateCoeffImage");
    btnGapDetection = named<QToolButton>(frame_10, "btnGapDetection");
    btnTroubleshoot = named<QToolButton>(frame_10, "btnTroubleshoot");
    // The stretch comes first here, so the tool buttons sit at the right edge, unlike the contents
    // of a title row.
    horizontalLayout_14->addStretch();
    for (QToolButton *button : {btnSimulateCoeffImage, btnGapDetection, btnTroubleshoot})
        horizontalLayout_14->addWidget(button);

    label_workCard = named<QLabel>(contents, "label_workCard");
    // Added ahead of the loop, so the label stands above the first section.
    verticalLayout_2->addWidget(label_workCard);
    // This list sets the order from top to bottom, with each title frame directly before the
    // frames that belong to it, such as frame5 before frame6. A new section must be added here as
    // well, or it stays outside the layout at the corner of the panel. A box layout gives hidden
    // widgets no space, so hiding a section's frames closes the gap.
    for (QFrame *section : {frame0, frame1, settingsFrame, frame_ScreenPrintTitle, frame_ScreenPrint, frame3, frame4,
                            frame5, frame6, frame_resetPCBDlg, frame7, frame8, frame_CoefficientTips, operationFrame,
                            CoefficientFrame, horizontalFrame, frame_10})
        verticalLayout_2->addWidget(section);
    // Takes up the spare height, so that the sections stay together at the top when some are
    // hidden instead of spreading over the panel.
    verticalLayout_2->addStretch();

    // Has to follow the creation of the widgets, since it writes through their pointers without
    // checking them.
    retranslateUi(page);
    stackedWidget->setCurrentIndex(0);
    // Qt looks through the page's descendants for objects whose names match slots of the form
    // on_name_signal. It sees only what exists at the time of the call, so this stays last. The
    // names given above are therefore part of the wiring: renaming one without its slot drops the
    // connection, which the compiler does not notice.
    QMetaObject::connectSlotsByName(page);
}

// Sets texts and nothing else, so it can be called again after a language change without touching
// values or check states. It does overwrite a text that the page has meanwhile given one of these
// widgets, so such texts must be set again afterwards.
void mcgap_newForm::retranslateUi(QWidget *page)
{
    // Translations are looked up by the context mcgap_new together with the English source text.
    // Changing either one here without the translation files makes translate fall back to the
    // source text. The context is a fixed string and does not follow the page's object name.
    page->setWindowTitle(QCoreApplication::translate("mcgap_new", "Form"));
    label_focusSign->setText(QCoreApplication::translate("mcgap_new", "Locking..."));
    label_7->setText(QCoreApplication::translate("mcgap_new", "Display Settings"));
    btnSwitchIndexVisibled->setText(QCoreApplication::translate("mcgap_new", "Number"));
    btn_SwitchOnGap->setText(QCoreApplication::translate("mcgap_new", "Gap"));
    btn_SwitchByPass->setText(QCoreApplication::translate("mcgap_new", "ByPass"));
    btn_SwitchOnMark->setText(QCoreApplication::translate("mcgap_new", "Mark"));
    // The label shows only a picture, so the word is given as its tooltip.
    label->setToolTip(QCoreApplication::translate("mcgap_new", "Brightness"));
    label_8->setText(QCoreApplication::translate("mcgap_new", "Screen Print"));
    btn_SwitchSimulate->setText(QCoreApplication::translate("mcgap_new", "Simulate"));
    label_17->setText(QCoreApplication::translate("mcgap_new", "Send Type"));
    radioBtnSixPic->setText(QCoreApplication::translate("mcgap_new", "6P"));
    radioBtnEightPic->setText(QCoreApplication::translate("mcgap_new", "8P"));
    radioBtn10Pic->setText(QCoreApplication::translate("mcgap_new", "10P"));
    radioBtnLowGray->setText(QCoreApplication::translate("mcgap_new", "Low Gray"));
    radioBtnCH->setText(QCoreApplication::translate("mcgap_new", "CH"));
    label_14->setText(QCoreApplication::translate("mcgap_new", "Start Pos"));
    label_15->setText(QCoreApplication::translate("mcgap_new", "X:"));
    label_16->setText(QCoreApplication::translate("mcgap_new", "Y:"));
    label_2->setText(QCoreApplication::translate("mcgap_new", "Coefficient Adjustment"));
    btnSwitchExtremity->setText(QCoreApplication::translate("mcgap_new", "extremity"));
    label_3->setText(QCoreApplication::translate("mcgap_new", "Form:"));
    radioButton_fast->setText(QCoreApplication::translate("mcgap_new", "Fast"));
    radioButton_common->setText(QCoreApplication::translate("mcgap_new", "Standard"));
    // The dots are part of the source text, not Qt shortening it, so they remain however wide the
    // button is.
    radioButton_highprecision->setText(QCoreApplication::translate("mcgap_new", "High-pre..."));
    // The key hint: a number key held with Up or Down. The program's style sheet has no pictures
    // for the keys, so they are named.
    label_number4->setText(QCoreApplication::translate("mcgap_new", "1-4"));
    label_Plus->setText(QCoreApplication::translate("mcgap_new", "+"));
    // translate reads its source text as UTF-8, so the compiler must store the escape that way:
    // U+2191 has to become the bytes E2 86 91. The same goes for the down arrow below.
    label_Up->setText(QCoreApplication::translate("mcgap_new", "\u2191"));
    label_Or->setText(QCoreApplication::translate("mcgap_new", "/"));
    label_Down->setText(QCoreApplication::translate("mcgap_new", "\u2193"));
    label_4->setText(QCoreApplication::translate("mcgap_new", "Upper-left"));
    label_5->setText(QCoreApplication::translate("mcgap_new", "Average"));
    label_6->setText(QCoreApplication::translate("mcgap_new", "Bottom-right"));
    // The captions differ from the member names: btnRevert reads Reload and btnReset reads
    // Initialize. Keep this in mind when tracing a button on screen back to its slot.
    btnRevert->setText(QCoreApplication::translate("mcgap_new", "Reload"));
    btnReset->setText(QCoreApplication::translate("mcgap_new", "Initialize"));
    btnImport->setText(QCoreApplication::translate("mcgap_new", "Import"));
    btnExport->setText(QCoreApplication::translate("mcgap_new", "Export"));
    btnSend->setText(QCoreApplication::translate("mcgap_new", "Send"));
    btnSolidify->setText(QCoreApplication::translate("mcgap_new", "Solidify"));
}
