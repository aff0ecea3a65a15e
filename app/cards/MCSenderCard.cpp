/*
 * Shows and changes the settings of one sending card: the form is built in code, a refresh reads
 * the card into the controls, and a click writes one setting back. The refresh adopts the card in
 * use as m_shownCard, and most click handlers write to that remembered card, so a click goes to
 * the card on view even after another has come into use. Small card holders next to it record
 * which card the resolution, zoom size and settings dialog belong to, so values read from one card
 * are not offered for another. The constructor must build the form before it connects slots by
 * name, and only then hand two groups to the dialog.
 */
#include "MCSenderCard.h"

#include "CardPages.h"
#include "MCSenderCardForm.h"
#include "mcscothersetting.h"

#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/positions/TestPositionWnd.h"
#include "shell/ICore.h"
#include "shell/MaskWidget.h"
#include "shell/PageLinks.h"
#include "shell/PageNavigator.h"
#include "shell/ReCardFeatureList.h"
#include "shell/ScrollPanel.h"
#include "shell/ShellPages.h"
#include "ProjectClient/ShellResources.h"

#include "DAPI.h"
#include <ConnectionControl/ConnectionDiagramScene.h>
#include <ConnectionControl/ConnectionFrame.h>
#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/QRegExpTextBrowser.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Used for every direct read here, and also for the master, zoom mode and zoom size writes.
// Switches that go through writeSwitch get the longer limit below.
constexpr int kReadTimeoutMs = 2000;
constexpr int kSenderSwitchTimeoutMs = 3000;
constexpr int kDetectionTimeoutMs = 30000;
constexpr int kSenderResultMs = 2500;
// How long the page's word about the receiving cards' feature list stays on the status bar.
constexpr int kAdviceMs = 8000;

// Free functions have no tr() of the page, so the translation context is named by hand. It must
// stay "MCSenderCard" to share the page's own translations.
void senderInformBox(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, QCoreApplication::translate("MCSenderCard", "Tip"), text, QMessageBox::Ok,
                             QMessageBox::Ok);
}

void senderWarnBox(QWidget *parent, const QString &text)
{
    QMessageBox::warning(parent, QCoreApplication::translate("MCSenderCard", "Tip"), text, QMessageBox::Ok,
                         QMessageBox::Ok);
}

// Checkable is essential: a click flips the state before the clicked slot runs, so the handlers
// read isChecked() as the wanted new state and go back to its inverse when the write is refused or
// fails.
MCCusSwitchButton *switchButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new MCCusSwitchButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setCheckable(true);
    return button;
}

} // namespace

// The set is created on the first call and shared by all pages. It is returned by non-const
// reference, so replacing an entry changes the dialogs for the whole program, not for one page.
MCSenderCard::Prompts &MCSenderCard::prompts()
{
    static Prompts prompts{[](QWidget *parent, const QString &title, const QString &folder, const QString &filter) {
                               return FilePrompt::ask(parent, true, title, folder, filter, QString());
                           },
                           senderInformBox, senderWarnBox};
    return prompts;
}

// The order matters. The form has to exist before anything touches ui, and the slots are connected
// before groupBox_FPGAVideoSetting and groupBox_CutOut go into the dialog.
MCSenderCard::MCSenderCard(QWidget *parent)
    : AbstractWidget(parent)
    , ui(new Form)
{
    ShellResources::init();
    buildUi();
    setUpRegisterTool();

    setZoomSizeVisible(false);
    ui->groupBox_ZoomMode->hide();

    // StrongFocus accepts focus by click and Tab but not by the wheel. The filter installed here
    // lets eventFilter widen and narrow that policy as each box gains and loses focus.
    for (QSpinBox *box : {ui->spinBoxBrightness_XorR, ui->spinBoxBrightness_YorG, ui->spinBoxBrightness_ZorB,
                          ui->CutoutWidthspinBox, ui->CutoutHeightspinBox, ui->spinBoxZoomWidht, ui->spinBoxZoomHeight,
                          ui->spinBoxRegLength}) {
        box->setFocusPolicy(Qt::StrongFocus);
        box->installEventFilter(this);
    }

    // Hidden, not removed: the refresh and the reset go on setting several of these buttons
    // through ui, so the pointers must stay valid.
    for (QWidget *hidden : {static_cast<QWidget *>(ui->btnSwitchErrorBitRateClean), static_cast<QWidget *>(ui->btnSwitchSCS),
                            static_cast<QWidget *>(ui->btnSwitchCorrect), static_cast<QWidget *>(ui->btnSwitchMaster),
                            static_cast<QWidget *>(ui->btnSwitchGap), static_cast<QWidget *>(ui->CutoutSetpushButton)})
        hidden->hide();

    // The form's by-name connections, made while every control is still the page's own.
    QMetaObject::connectSlotsByName(this);
    connectForm();

    m_otherSettingDialog = new mcscothersetting(this);
    // The groups keep their ui pointers after the move, so refreshPage fills the same resolution
    // box and slot_DisConnectItem clears the same cutout boxes, whether the dialog is open or not.
    m_otherSettingDialog->insertPage(0, ui->groupBox_FPGAVideoSetting);
    m_otherSettingDialog->insertPage(1, ui->groupBox_CutOut);
    connect(m_otherSettingDialog.data(), &QDialog::accepted, this, &MCSenderCard::acceptOtherSetting);

    ui->btnTestModulePosition->setEnabled(false);
    ui->btnTestLightbordPosition->setEnabled(false);
    createTestPosition();
    // Dropped blocks leave the position display nothing to show, also when no new wiring follows:
    // it closes as for a new wiring, and the next one opens it again.
    connect(CorrectManger::WorkDocuments::relay(), &CorrectManger::WorkDocuments::blocksCleared, this,
            [this](const CorrectManger::CorrectDataHelperManger *document) {
                // The signal covers the documents of all cards, so it is compared with the
                // document of the card shown here. Cleared blocks of another card leave the
                // position display open.
                if (document == CorrectManger::documentOf(shownCard()))
                    closeTestPosition();
            });

    // With no card read yet both switches start usable; the end of each refresh decides again from
    // the card.
    setBlackAndLowDelayEnabled(true);
}

MCSenderCard::~MCSenderCard()
{
    // The guarded pointer is null if the window has already been destroyed elsewhere, and deleting
    // null does nothing. The retired windows below rely on the same rule.
    delete m_testPositionWnd.data();
    for (const QPointer<TestPositionWnd> &retired : qAsConst(m_retiredPositionWnds))
        delete retired.data();
    // This frees the struct of pointers. The widgets are Qt children of the page and go
    // afterwards, in the base class destructor, so nothing may use ui from that point on.
    delete ui;
}

TestPositionWnd *MCSenderCard::testPositionWindow() const
{
    return m_testPositionWnd;
}

// Callers should be ready for null, as refreshPage and slot_DisConnectItem are.
mcscothersetting *MCSenderCard::otherSettingDialog() const
{
    return m_otherSettingDialog;
}

// Form --------------------------------------------------------------------------------------------

void MCSenderCard::buildUi()
{
    setObjectName(QStringLiteral("MCSenderCard"));
    setWindowTitle(QStringLiteral("Form"));
    resize(772, 655);

    ui->horizontalLayout = new QHBoxLayout(this);
    ui->horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    ui->horizontalLayout->setContentsMargins(0, 0, 0, 0);
    // Stays empty: the navigator moves the connection diagram in when the page is entered.
    ui->frame_left = new QFrame(this);
    ui->frame_left->setObjectName(QStringLiteral("frame_left"));
    ui->frame_left->setFrameShape(QFrame::StyledPanel);
    ui->frame_left->setFrameShadow(QFrame::Raised);
    ui->horizontalLayout->addWidget(ui->frame_left, 12);

    ui->scrollArea = new QScrollArea(this);
    ui->scrollArea->setObjectName(QStringLiteral("scrollArea"));
    ui->scrollArea->setMinimumWidth(300);
    ui->scrollArea->setMaximumWidth(650);
    ui->scrollArea->setWidgetResizable(true);
    // Created without a parent because setWidget below passes it to the scroll area, which then
    // owns it.
    ui->scrollAreaWidgetContents = new QWidget;
    ui->scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    ui->verticalLayout_2 = new QVBoxLayout(ui->scrollAreaWidgetContents);
    ui->verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    // A margin of -1 keeps the style's default for that side, so only the top margin is fixed, at
    // 27 pixels.
    ui->verticalLayout_2->setContentsMargins(-1, 27, -1, -1);
    QWidget *contents = ui->scrollAreaWidgetContents;

    // The switches, the other groups and the register group are appended to verticalLayout_2 in
    // turn, so the call order is their order down the page. The stretch after them takes up spare
    // height and keeps the groups at the top.
    buildTestArea(contents);
    buildSwitches(contents);
    buildOtherGroups(contents);
    ui->verticalLayout_2->addWidget(buildRegisterGroup(contents));
    ui->verticalLayout_2->addStretch(1);

    ui->scrollArea->setWidget(contents);
    keepPanelWhole(ui->scrollArea);
    // The stretch factors 12 and 5 share the width within the panel's limits of 300 and 650. At
    // 1700 pixels the panel gets about 500; at the initial 772 its share would be about 227, so
    // the minimum of 300 applies instead.
    ui->horizontalLayout->addWidget(ui->scrollArea, 5);
}

void MCSenderCard::buildSwitches(QWidget *parent)
{
    ui->groupBox_Switch = new QGroupBox(tr("Switch"), parent);
    ui->groupBox_Switch->setObjectName(QStringLiteral("groupBox_Switch"));
    auto *grid = new QGridLayout(ui->groupBox_Switch);
    QWidget *box = ui->groupBox_Switch;
    const struct
    {
        // A pointer to member tells the loop which field of Form receives the new button. A switch
        // is therefore added with one row here, plus its field and its slot.
        MCCusSwitchButton *Form::*button;
        const char *name;
        QString text;
    } rows[] = {
        {&Form::btnSwitchBypass, "btnSwitchBypass", tr("Bypass")},
        {&Form::btnSwitch3_0Sys, "btnSwitch3_0Sys", tr("3.0 System")},
        {&Form::btnSwitchBlackScreen, "btnSwitchBlackScreen", tr("Black screen")},
        {&Form::btnSwitchLockScreen, "btnSwitchLockScreen", tr("Lock screen")},
        {&Form::btnSwitchGap, "btnSwitchGap", tr("Gap")},
        {&Form::btnSwitchMaster, "btnSwitchMaster", tr("Master")},
        {&Form::btnLowDelay, "btnLowDelay", tr("Low delay")},
        {&Form::btn10bitSource, "btn10bitSource", tr("10Bit Source")},
        {&Form::btnSwitchCorrect, "btnSwitchCorrect", tr("Correct")},
        {&Form::btnSwitch24BitGamma, "btnSwitch24BitGamma", tr("24Bit Gamma")},
        {&Form::btnSwitchSCS, "btnSwitchSCS", tr("SCS")},
        {&Form::btnSwitchErrorBitRateClean, "btnSwitchErrorBitRateClean", tr("ErrorBitRateClean")},
    };
    int index = 0;
    for (const auto &row : rows) {
        ui->*row.button = switchButton(row.name, row.text, box);
        // Two columns, filled row by row: index 5, btnSwitchMaster, lands in row 5 / 2 = 2, column
        // 5 % 2 = 1. Reordering the table moves the buttons, and the hidden ones still occupy
        // their cells.
        grid->addWidget(ui->*row.button, index / 2, index % 2);
        ++index;
    }
    ui->verticalLayout_2->addWidget(ui->groupBox_Switch);
}

void MCSenderCard::buildOtherGroups(QWidget *parent)
{
    ui->groupBox_FPGAVideoSetting = new QGroupBox(tr("FPGA Video Settings"), parent);
    ui->groupBox_FPGAVideoSetting->setObjectName(QStringLiteral("groupBox_FPGAVideoSetting"));
    auto *videoRow = new QHBoxLayout(ui->groupBox_FPGAVideoSetting);
    ui->labelNT68400Resolutions = formLabel(ui->groupBox_FPGAVideoSetting, "labelNT68400Resolutions", tr("Resolutions"));
    ui->comboBoxNT68400Resolutions = new QComboBox(ui->groupBox_FPGAVideoSetting);
    ui->comboBoxNT68400Resolutions->setObjectName(QStringLiteral("comboBoxNT68400Resolutions"));
    SenderCardSettings::addResolutions(ui->comboBoxNT68400Resolutions);
    videoRow->addWidget(ui->labelNT68400Resolutions);
    videoRow->addWidget(ui->comboBoxNT68400Resolutions, 1);
    ui->verticalLayout_2->addWidget(ui->groupBox_FPGAVideoSetting);

    ui->groupBox_CutOut = new QGroupBox(tr("Cutout"), parent);
    ui->groupBox_CutOut->setObjectName(QStringLiteral("groupBox_CutOut"));
    auto *cutout = new QGridLayout(ui->groupBox_CutOut);
    ui->label_3 = formLabel(ui->groupBox_CutOut, "label_3", tr("Width:"));
    // The record holds each side in 16 bits.
    ui->CutoutWidthspinBox = formSpinBox(ui->groupBox_CutOut, "CutoutWidthspinBox", 65535);
    ui->label_4 = formLabel(ui->groupBox_CutOut, "label_4", tr("Height:"));
    ui->CutoutHeightspinBox = formSpinBox(ui->groupBox_CutOut, "CutoutHeightspinBox", 65535);
    ui->CutoutSetpushButton = new QPushButton(tr("Set"), ui->groupBox_CutOut);
    ui->CutoutSetpushButton->setObjectName(QStringLiteral("CutoutSetpushButton"));
    cutout->addWidget(ui->label_3, 0, 0);
    cutout->addWidget(ui->CutoutWidthspinBox, 0, 1);
    cutout->addWidget(ui->label_4, 1, 0);
    cutout->addWidget(ui->CutoutHeightspinBox, 1, 1);
    cutout->addWidget(ui->CutoutSetpushButton, 2, 1);
    ui->verticalLayout_2->addWidget(ui->groupBox_CutOut);

    ui->groupBox_ZoomMode = new QGroupBox(tr("ZoomMode"), parent);
    ui->groupBox_ZoomMode->setObjectName(QStringLiteral("groupBox_ZoomMode"));
    auto *zoom = new QGridLayout(ui->groupBox_ZoomMode);
    ui->btnSwitchZoomMode = switchButton("btnSwitchZoomMode", tr("ZoomMode"), ui->groupBox_ZoomMode);
    ui->btnZoomSizeSend = new QPushButton(tr("Send"), ui->groupBox_ZoomMode);
    ui->btnZoomSizeSend->setObjectName(QStringLiteral("btnZoomSizeSend"));
    ui->label = formLabel(ui->groupBox_ZoomMode, "label", tr("Zoom Width:"));
    ui->spinBoxZoomWidht = formSpinBox(ui->groupBox_ZoomMode, "spinBoxZoomWidht", 65535);
    ui->label_2 = formLabel(ui->groupBox_ZoomMode, "label_2", tr("Zoom Height:"));
    ui->spinBoxZoomHeight = formSpinBox(ui->groupBox_ZoomMode, "spinBoxZoomHeight", 65535);
    zoom->addWidget(ui->btnSwitchZoomMode, 0, 0);
    zoom->addWidget(ui->btnZoomSizeSend, 0, 1);
    zoom->addWidget(ui->label, 1, 0);
    zoom->addWidget(ui->spinBoxZoomWidht, 1, 1);
    zoom->addWidget(ui->label_2, 2, 0);
    zoom->addWidget(ui->spinBoxZoomHeight, 2, 1);
    ui->verticalLayout_2->addWidget(ui->groupBox_ZoomMode);
}

// Only builds and returns the group; unlike the other builders it leaves adding it to the layout
// to the caller.
QGroupBox *MCSenderCard::buildRegisterGroup(QWidget *parent)
{
    ui->groupBox_3 = new QGroupBox(tr("Register Read/Write"), parent);
    ui->groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    QGroupBox *box = ui->groupBox_3;
    auto *grid = new QGridLayout(box);
    grid->setObjectName(QStringLiteral("gridLayout_3"));

    // The field spans columns 1 and 2 because the grid has three columns, one for each button in
    // the bottom row.
    const auto labelled = [box, grid](int row, const char *labelName, const QString &text, QWidget *field) {
        auto *label = new QLabel(text, box);
        label->setObjectName(QLatin1String(labelName));
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1, 1, 2);
        return label;
    };
    // The text is an address in hexadecimal. The starting "0" is also what slot_DisConnectItem
    // puts back when the shown card goes.
    ui->lineEditRegAddr = new QLineEdit(QStringLiteral("0"), box);
    ui->lineEditRegAddr->setObjectName(QStringLiteral("lineEditRegAddr"));
    ui->labelRegAddr = labelled(0, "labelRegAddr", tr("Address(Hex):"), ui->lineEditRegAddr);
    ui->spinBoxRegLength = new QSpinBox(box);
    ui->spinBoxRegLength->setObjectName(QStringLiteral("spinBoxRegLength"));
    ui->labelRegLength = labelled(1, "labelRegLength", tr("Length(Dec):"), ui->spinBoxRegLength);

    ui->textBrowserReg = new QRegExpTextBrowser(box);
    ui->textBrowserReg->setObjectName(QStringLiteral("textBrowserReg"));
    // A QTextBrowser starts read-only and without undo. Both are reversed so that the register
    // text can be edited in place.
    ui->textBrowserReg->setReadOnly(false);
    ui->textBrowserReg->setUndoRedoEnabled(true);
    grid->addWidget(ui->textBrowserReg, 2, 0, 1, 3);

    const auto button = [box](const char *name, const QString &text) {
        auto *pushButton = new QPushButton(text, box);
        pushButton->setObjectName(QLatin1String(name));
        return pushButton;
    };
    ui->btnRegRead = button("btnRegRead", tr("Read"));
    ui->btnRegWrite = button("btnRegWrite", tr("Write"));
    ui->btnRegExport = button("btnRegExport", tr("Export"));
    grid->addWidget(ui->btnRegRead, 3, 0);
    grid->addWidget(ui->btnRegWrite, 3, 1);
    grid->addWidget(ui->btnRegExport, 3, 2);
    return box;
}

// currentIndexChanged also fires for changes made in code. Any new place that sets the box must
// block its signals as clearResolution and refreshPage do, or showing a value would send a write.
void MCSenderCard::connectForm()
{
    // A user's choice of resolution goes to the card at once; the refresh sets the box with its
    // signals blocked.
    connect(ui->comboBoxNT68400Resolutions, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MCSenderCard::writeResolution);
}

// Page hooks --------------------------------------------------------------------------------------

void MCSenderCard::slot_ConnectItem()
{
    // refreshPage resets the switches only when the card differs from the one shown, and a failed
    // read leaves its switch untouched. Resetting here first means the same card, connected again,
    // does not keep old positions either.
    resetSwitches();
    clearResolution();
    refreshPage();
}

void MCSenderCard::slot_EnterNavigatPage()
{
    // Unlike slot_ConnectItem, entering the page resets nothing beforehand, so for an unchanged
    // card a failed read leaves the last known state on view.
    ConnectionFrame::instance()->setCurrentMode(ConnectionDiagramScene::NoneMode);
    refreshPage();
}

void MCSenderCard::slot_DisConnectItem(QUuid internalUuid)
{
    // The other-settings dialog of the card that went closes.
    if (m_settingCard.id() == internalUuid) {
        // Done before the check of the shown card, because the dialog may belong to a different
        // card than the page does.
        m_settingCard.clear();
        if (m_otherSettingDialog)
            m_otherSettingDialog->hide();
    }
    // Another card went: the page goes on showing its own, still in use.
    if (!m_shownCard.letGoWith(internalUuid))
        return;
    // From here on the page's own card is gone, so everything that could pass for its state is
    // cleared before another card is looked for.
    resetSwitches();
    ui->textBrowserReg->clear();
    ui->CutoutHeightspinBox->setValue(0);
    ui->CutoutWidthspinBox->setValue(0);
    ui->lineEditRegAddr->setText(QStringLiteral("0"));
    ui->spinBoxRegLength->setValue(0);
    ui->btnTestNormal->setChecked(true);
    if (m_otherSettingDialog)
        m_otherSettingDialog->hide();
    closeTestPosition();
    // Another card stays in use: the page shows that one, read afresh.
    const QUuid next = ShownCard::cardInUseAfter(internalUuid);
    if (!next.isNull())
        slot_ConnectItem();
}

void MCSenderCard::slot_MasterSettingChecked(bool checked)
{
    // Only shows a state decided elsewhere; the write to the card happens in
    // on_btnSwitchMaster_clicked.
    ui->btnSwitchMaster->setSwitchStatus(checked);
}

// Refresh -----------------------------------------------------------------------------------------

void MCSenderCard::resetSwitches()
{
    // btnSwitchBypass is not in this list; refreshPage resets it separately when the card changes.
    for (MCCusSwitchButton *button : {ui->btnSwitch3_0Sys, ui->btnSwitchBlackScreen, ui->btnSwitchLockScreen,
                                      ui->btnSwitchErrorBitRateClean, ui->btnSwitchCorrect, ui->btnSwitchSCS,
                                      ui->btnSwitch24BitGamma, ui->btn10bitSource, ui->btnLowDelay, ui->btnSwitchZoomMode,
                                      ui->btnSwitchGap, ui->btnSwitchMaster})
        button->setSwitchStatus(false);
    // readTenBitAndProtocol may have disabled the 3.0 switch for the previous card's receiving
    // cards. That limit must not carry over to the next card.
    for (MCCusSwitchButton *button : {ui->btnSwitch3_0Sys, ui->btnSwitch24BitGamma, ui->btn10bitSource})
        button->setEnabled(true);
}

void MCSenderCard::clearResolution()
{
    // Without the blocker, going to index -1 would emit currentIndexChanged and run
    // writeResolution although the user chose nothing.
    const QSignalBlocker blocker(ui->comboBoxNT68400Resolutions);
    ui->comboBoxNT68400Resolutions->setCurrentIndex(-1);
    // Forgetting the card marks the box as holding no card's value, so a later failed read cannot
    // treat its content as known.
    m_resolutionCard.clear();
}

void MCSenderCard::setZoomSizeVisible(bool visible)
{
    for (QWidget *widget : {static_cast<QWidget *>(ui->btnZoomSizeSend), static_cast<QWidget *>(ui->label),
                            static_cast<QWidget *>(ui->label_2), static_cast<QWidget *>(ui->spinBoxZoomWidht),
                            static_cast<QWidget *>(ui->spinBoxZoomHeight)})
        widget->setVisible(visible);
}

// The boxes show only while zoom is on and hold a size once read from this card. If a read fails
// after an earlier one succeeded for the same card, the earlier size stays; if the last size came
// from another card, the boxes are hidden. With zoom off nothing is read.
void MCSenderCard::showZoomSize(const CardHandle &card, bool zoom)
{
    if (zoom && !card.ReadSCZoomSize(true, kReadTimeoutMs).isEmpty()) {
        const QSize size = card.GetSCZoomSize();
        ui->spinBoxZoomWidht->setValue(size.width());
        ui->spinBoxZoomHeight->setValue(size.height());
        m_zoomSizeCard.set(card.id());
    }
    setZoomSizeVisible(zoom && m_zoomSizeCard.id() == card.id());
}

void MCSenderCard::setBlackAndLowDelayEnabled(bool enabled)
{
    // In Qt, making a button non-checkable also clears its checked state, so disabling these two
    // drops a lit position as well as blocking clicks.
    for (MCCusSwitchButton *button : {ui->btnSwitchBlackScreen, ui->btnLowDelay}) {
        button->setEnabled(enabled);
        button->setCheckable(enabled);
    }
}

CardHandle MCSenderCard::shownCard() const
{
    // Goes through idOrCardInUse, whereas the click handlers take m_shownCard.card() and refuse
    // when no card is shown.
    return CardHandle::of(m_shownCard.idOrCardInUse());
}

// Brings every control in line with the card in use. Each read stands alone: one that fails leaves
// its control as it was, and the later reads still run. That is why leftovers of another card have
// to be cleared before the first read.
void MCSenderCard::refreshPage()
{
    busyOverlay()->showMask(QString());
    // The switches and the DC self test of another card go first: a read of this card that fails
    // must not leave them, nor let a later write carry them to this card.
    const QUuid inUse = ShownCard::cardInUse();
    if (!inUse.isNull() && inUse != m_shownCard.id()) {
        resetSwitches();
        ui->btnSwitchBypass->setSwitchStatus(false);
        resetDcTest();
    }
    // The resolution box follows the card in use again: a dialog opened for another card's row
    // would show one card and write another. A dialog open for the card in use stays with it by
    // name, also when another card comes into use while this page is not told.
    if (!m_settingCard.isNull() && m_settingCard.id() != inUse && m_otherSettingDialog)
        m_otherSettingDialog->hide();
    // Both holders are updated only now because the checks above compare their old ids with the
    // card in use. Moving either line up would make those comparisons always match.
    m_settingCard.set(inUse);
    m_shownCard.takeCardInUse();
    const CardHandle card = m_shownCard.card();
    // Detection stays off during the reads and is started again near the end. An early return
    // added in between would leave it stopped and the mask on the page, so both must be undone on
    // every path.
    DAPI::StopCurrentUsingItemDetectServer(false, kDetectionTimeoutMs);

    // The card answers 0 when it is the master: the switch shows the inverse.
    if (card.ReadSCMasterSwitch(true, kReadTimeoutMs) == DAPI::ER_Success)
        ui->btnSwitchMaster->setSwitchStatus(card.GetSCMasterSwitch() == 0);

    refreshTestArea();

    if (card.ReadHDMIByPassStatus(false, kReadTimeoutMs) == DAPI::ER_Success)
        ui->btnSwitchBypass->setSwitchStatus(card.GetHDMIByPassStatus() != 0);

    // Holds the settings that share one pattern: a read that returns bytes, empty on failure, and
    // a getter for the value just read. Getting without a successful read could show an outdated
    // value, so the loop always checks the read first.
    const struct
    {
        QByteArray (CardHandle::*read)(bool, int) const;
        quint8 (CardHandle::*get)() const;
        MCCusSwitchButton *button;
    } reads[] = {
        {&CardHandle::ReadSCScreenBlack, &CardHandle::GetSCScreenBlack, ui->btnSwitchBlackScreen},
        {&CardHandle::ReadSCScreenLock, &CardHandle::GetSCScreenLock, ui->btnSwitchLockScreen},
        {&CardHandle::ReadSCErrorBitRateStatisticalSwitch, &CardHandle::GetSCErrorBitRateStatisticalSwitch,
         ui->btnSwitchErrorBitRateClean},
        {&CardHandle::ReadSCCorrectionSwitch, &CardHandle::GetSCCorrectionSwitch, ui->btnSwitchCorrect},
        {&CardHandle::ReadSCGapSwitch, &CardHandle::GetSCGapSwitch, ui->btnSwitchGap},
        {&CardHandle::ReadSCSpreadSpectrumSwitch, &CardHandle::GetSCSpreadSpectrumSwitch, ui->btnSwitchSCS},
    };
    for (const auto &read : reads) {
        // Any non-zero value counts as on, so 1 and 2 both light the switch.
        if (!(card.*read.read)(true, kReadTimeoutMs).isEmpty())
            read.button->setSwitchStatus((card.*read.get)() != 0);
    }

    readTenBitAndProtocol(card);

    if (!card.ReadSCLowDelay(true, kReadTimeoutMs).isEmpty())
        ui->btnLowDelay->setSwitchStatus(card.GetSCLowDelay() != 0);

    if (!card.ReadSCNT68400Resolution(true, kReadTimeoutMs).isEmpty()) {
        const QSignalBlocker blocker(ui->comboBoxNT68400Resolutions);
        // The card's value is used directly as the list index. The entries from addResolutions
        // must therefore keep the order of the card's values, with 0 as the first entry.
        ui->comboBoxNT68400Resolutions->setCurrentIndex(card.GetSCNT68400Resolution());
        m_resolutionCard.set(card.id());
    } else if (m_resolutionCard.id() != card.id()) {
        // After a failed read the box keeps its entry only if that was read from this same card;
        // an entry from another card is removed.
        clearResolution();
    }

    if (!card.ReadSCZoomMode(true, kReadTimeoutMs).isEmpty()) {
        const bool zoom = card.GetSCZoomMode() != 0;
        ui->btnSwitchZoomMode->setSwitchStatus(zoom);
        showZoomSize(card, zoom);
    } else if (m_zoomSizeCard.id() != card.id()) {
        // The same rule for the zoom size: a failed mode read keeps the boxes as they are for this
        // card and hides them when they hold another card's size.
        setZoomSizeVisible(false);
    }

    DAPI::StartCurrentUsingItemDetectServer(false, kDetectionTimeoutMs);
    busyOverlay()->hideMask(true, QString());

    // The two switches are blocked only for a connected bus card. With no card at all they stay
    // enabled, as they were after construction.
    setBlackAndLowDelayEnabled(card.isNull() || !card.isBus());
}

// Works in two steps: it first shows what the card reports, then compares that with the feature
// list of the receiving cards. Nothing is written to the card, and a setting whose read failed is
// left out of the comparison.
void MCSenderCard::readTenBitAndProtocol(const CardHandle &card)
{
    const bool tenBitRead = !card.ReadSC10BitSource(true, kReadTimeoutMs).isEmpty();
    if (tenBitRead) {
        ui->btn10bitSource->setSwitchStatus(card.GetSC10BitSource() != 0);
        ui->btn10bitSource->setEnabled(true);
    }
    const bool protocolRead = SenderCardSettings::readProtocolType(card, ui->btnSwitch3_0Sys, kReadTimeoutMs);
    // Lifts a lock from an earlier refresh. The comparison below may set it again, but if the
    // feature list is not valid for this card the switch stays free.
    if (protocolRead)
        ui->btnSwitch3_0Sys->setEnabled(true);

    // The receiving cards' feature list names the 10-bit source and the protocol they take. The
    // card is not told unasked (another protocol can black out the wall): the page says what
    // differs, and a click on the switch sends it.
    ReCardFeatureList *features = ReCardFeatureList::instance();
    // A list read behind another card tells nothing of this card's receiving cards.
    if (!card.connected() || !features->featureListIsValidFor(card))
        return;
    QStringList differing;
    if (tenBitRead && ui->btn10bitSource->isChecked() != features->show10Bit())
        differing << ui->btn10bitSource->text();
    // Receiving cards of another protocol than the first take only the 3.0 system.
    const bool threeZero = features->protocolVersion() != QLatin1String("2.0");
    // With protocol "3.0" and the switch off, its name goes into the message and it stays
    // clickable so the user can send the change. With the switch already on it is disabled, so it
    // cannot be turned off. With "2.0", a lit switch is reported and an unlit one is left alone.
    if (protocolRead && ui->btnSwitch3_0Sys->isChecked() != threeZero)
        differing << ui->btnSwitch3_0Sys->text();
    else if (protocolRead && threeZero)
        ui->btnSwitch3_0Sys->setEnabled(false);
    // Said only where its switches are: not while another page (user mode's among them) shows.
    const bool switchesShown = isWindow() || isVisibleTo(window());
    if (!differing.isEmpty() && switchesShown)
        Core::ICore::showStatusMessage(tr("The receiving cards call for the other setting of: %1. Click the switch to "
                                          "send it.")
                                           .arg(differing.join(QStringLiteral(", "))),
                                       kAdviceMs);
}

// Switches ----------------------------------------------------------------------------------------

void MCSenderCard::writeSwitch(const CardHandle &card, MCCusSwitchButton *button,
                               DAPI::EResult (CardHandle::*write)(quint8, bool, int) const)
{
    // Common path of the on/off slots: each slot supplies its button and the matching CardHandle
    // write, while the refusal, mask, detection pause and restart are handled here.
    if (ShownCard::refusedWithNoneShown(card)) {
        // The click has already flipped the button, so inverting it restores the position from
        // before the click.
        button->setSwitchStatus(!button->isChecked());
        return;
    }
    busyOverlay()->showMask(QString());
    DAPI::StopCurrentUsingItemDetectServer(false, kDetectionTimeoutMs);
    const DAPI::EResult result =
        SenderCardSettings::writeSwitch(button, SenderCardSettings::writeOf(card, write), kSenderSwitchTimeoutMs);
    // Runs whatever the result is, so a failed write does not leave detection stopped.
    DAPI::StartCurrentUsingItemDetectServer(false, kDetectionTimeoutMs);
    // The card went before the page heard of it: the user learns which, not only that it failed.
    if (result != DAPI::ER_Success && !card.connected())
        Core::ICore::showStatusMessage(card.goneText(), kSenderResultMs);
    busyOverlay()->hideMask(result == DAPI::ER_Success, QString());
}

// Qt finds this slot by its name, on_<object name>_clicked. Renaming the slot or the button's
// object name alone still compiles, but the click then does nothing. The same holds for the other
// on_ slots.
void MCSenderCard::on_btnSwitchBypass_clicked()
{
    writeSwitch(m_shownCard.card(), ui->btnSwitchBypass, &CardHandle::WriteHDMIByPassStatus);
}

void MCSenderCard::on_btnSwitch3_0Sys_clicked()
{
    writeSwitch(m_shownCard.card(), ui->btnSwitch3_0Sys, &CardHandle::WriteSCProtocolType);
}

void MCSenderCard::on_btnSwitchBlackScreen_clicked()
{
    writeSwitch(m_shownCard.card(), ui->btnSwitchBlackScreen, &CardHandle::WriteSCScreenBlack);
}

void MCSenderCard::on_btnSwitchLockScreen_clicked()
{
    writeSwitch(m_shownCard.card(), ui->btnSwitchLockScreen, &CardHandle::WriteSCScreenLock);
}

void MCSenderCard::on_btnSwitchErrorBitRateClean_clicked()
{
    writeSwitch(m_shownCard.card(), ui->btnSwitchErrorBitRateClean, &CardHandle::WriteSCErrorBitRateStatisticalSwitch);
}

void MCSenderCard::on_btnSwitchCorrect_clicked()
{
    writeSwitch(m_shownCard.card(), ui->btnSwitchCorrect, &CardHandle::WriteSCCorrectionSwitch);
}

void MCSenderCard::on_btnSwitchSCS_clicked()
{
    writeSwitch(m_shownCard.card(), ui->btnSwitchSCS, &CardHandle::WriteSCSpreadSpectrumSwitch);
}

void MCSenderCard::on_btnSwitch24BitGamma_clicked()
{
    // Once the colour page holds the switch, the click is for the card whose switch that page
    // shows, as every other control there, also once another card came into use. Until then the
    // switch is this page's, for the card this page shows; the click builds no other page.
    QWidget *colour = PageNavigator::instance()->builtPage(QByteArray(ShellPages::kColorCtrl));
    // isAncestorOf follows the button's present parents, so it tells which page holds it now. If
    // the colour page gives no id, a null id is used and not this page's card, so the click cannot
    // reach a card other than the one that page shows.
    const CardHandle card = colour && colour->isAncestorOf(ui->btnSwitch24BitGamma)
                                ? CardHandle::of(PageLinks::ask<QUuid>(colour, "shownCard").value_or(QUuid()))
                                : m_shownCard.card();
    writeSwitch(card, ui->btnSwitch24BitGamma, &CardHandle::WriteSC24BitGammaSwitch);
}

void MCSenderCard::on_btn10bitSource_clicked()
{
    writeSwitch(m_shownCard.card(), ui->btn10bitSource, &CardHandle::WriteSC10BitSource);
}

void MCSenderCard::on_btnLowDelay_clicked()
{
    writeSwitch(m_shownCard.card(), ui->btnLowDelay, &CardHandle::WriteSCLowDelay);
}

void MCSenderCard::on_btnSwitchGap_clicked()
{
    writeSwitch(m_shownCard.card(), ui->btnSwitchGap, &CardHandle::WriteSCGapSwitch);
}

// The checked argument is the state after the click, so !checked is the position to return to.
// This slot does its own write because the value is inverted: checked sends 0, unchecked sends 1.
void MCSenderCard::on_btnSwitchMaster_clicked(bool checked)
{
    const CardHandle card = m_shownCard.card();
    if (ShownCard::refusedWithNoneShown(card)) {
        ui->btnSwitchMaster->setSwitchStatus(!checked);
        return;
    }
    // The card takes 0 for the master.
    const DAPI::EResult result = card.WriteSCMasterSwitch(checked ? 0 : 1, true, kReadTimeoutMs);
    if (result != DAPI::ER_Success)
        ui->btnSwitchMaster->setSwitchStatus(!checked);
    Core::ICore::showResultMessage(result, kSenderResultMs);
}

// When the boxes already hold a size read from this card, turning zoom on only shows them again. A
// size typed but not yet sent therefore survives switching zoom off and on, as long as no refresh
// comes between.
void MCSenderCard::on_btnSwitchZoomMode_clicked()
{
    const bool zoom = ui->btnSwitchZoomMode->isChecked();
    const CardHandle card = m_shownCard.card();
    if (ShownCard::refusedWithNoneShown(card)) {
        ui->btnSwitchZoomMode->setSwitchStatus(!zoom);
        return;
    }
    busyOverlay()->showMask(QString());
    // The size boxes are offered only with a size read from this card.
    if (zoom && m_zoomSizeCard.id() != card.id())
        showZoomSize(card, zoom);
    else
        setZoomSizeVisible(zoom);
    const DAPI::EResult result = card.WriteSCZoomMode(zoom ? 1 : 0, true, kReadTimeoutMs);
    if (result != DAPI::ER_Success)
        ui->btnSwitchZoomMode->setSwitchStatus(!zoom);
    Core::ICore::showResultMessage(result, kSenderResultMs);
    busyOverlay()->hideMask(result == DAPI::ER_Success, QString());
}

// Width and height go out as one size in a single write. On failure the boxes keep their values,
// so the user can send them again without retyping.
void MCSenderCard::on_btnZoomSizeSend_clicked()
{
    const CardHandle card = m_shownCard.card();
    if (ShownCard::refusedWithNoneShown(card))
        return;
    busyOverlay()->showMask(QString());
    const QSize size(ui->spinBoxZoomWidht->value(), ui->spinBoxZoomHeight->value());
    const DAPI::EResult result = card.WriteSCZoomSize(size, true, kReadTimeoutMs);
    Core::ICore::showResultMessage(result, kSenderResultMs);
    busyOverlay()->hideMask(result == DAPI::ER_Success, QString());
}

// Events ------------------------------------------------------------------------------------------

// The test area's rows are measured once it shows. The program-wide rule keeps every spin box's
// value under the wheel; here the guarded boxes take the wheel's focus only once clicked or tabbed
// into, so that scrolling the page passes over them.
bool MCSenderCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->frameTestSet && event->type() == QEvent::Show)
        limitTestAreaHeight(m_testAreaHeight);
    // inherits compares class names along the inheritance chain, so subclasses of QSpinBox are
    // covered too. The cast needs only QWidget, which isWidgetType has already confirmed.
    if (watched->isWidgetType() && watched->inherits("QSpinBox")) {
        auto *box = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            box->setFocusPolicy(Qt::WheelFocus);
            break;
        case QEvent::FocusOut:
            box->setFocusPolicy(Qt::StrongFocus);
            break;
        case QEvent::Wheel:
            // The filter sees the event before the box does, so the policy is right for this very
            // turn of the wheel. A box without focus is put back to StrongFocus and is not focused
            // by scrolling over it; a focused one keeps WheelFocus.
            box->setFocusPolicy(box->hasFocus() ? Qt::WheelFocus : Qt::StrongFocus);
            break;
        default:
            break;
        }
    }
    // No branch above consumes the event: it only adjusts the height or the focus policy, and the
    // base class decides whether the event goes on to the widget.
    return AbstractWidget::eventFilter(watched, event);
}
