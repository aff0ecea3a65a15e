/*
 * Builds the receiving-card page and keeps its status table tied to one sender card, which may
 * differ from the card in use. The constructor makes the form, connects it and sets up the table,
 * and it creates the monitor view and gamma editor up front. Connecting, disconnecting and
 * informationFor() clear the rows and change the card remembered in m_shownCard; a refresh reads
 * that card, fills the table and a port-to-cards map, and has the event driver compare the map
 * with the expected wiring. Device reads and the counter reset run while a DetectionPause object
 * is alive.
 */
#include "MCReceiveCard.h"
#include "RCStatusTable.h"

#include "CardPages.h"

#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "monitor/gamma/MCGammaTable.h"
#include "monitor/monitoring/MCMonitor.h"
#include "device/DetectionPause.h"
#include "device/DeviceLibrary.h"
#include "upgrade/page/FileUpgradeDataDriver.h"
#include "shell/ICore.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"
#include "ProjectClient/ShellResources.h"

#include "DAPI.h"
#include "DataManager9K.h"
#include <ConnectionControl/ConnectionDiagramScene.h>
#include <ConnectionControl/ConnectionFrame.h>
#include <cuswidget/AnimationHeaderView.h>
#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/QRegExpTextBrowser.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegExpValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace MCMonitorTables;

namespace {

// Sections count from zero, so 7 is the eighth column: the one whose header carries the animated
// picture set up in setUpInfoTable().
constexpr int kCleanSection = 7;
constexpr int kConnectionTimeoutMs = 1000;
constexpr int kStatusTimeoutMs = 2000;
constexpr int kSwitchTimeoutMs = 3000;
constexpr int kRefreshMessageMs = 1000;
constexpr int kRegisterColumnSpacing = 6;

// The static QMessageBox call returns once the box is closed, so whatever the caller does next
// waits for the user.
void informBox(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::information(parent, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void warnBox(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace

// Returns a reference to one set of functions shared by all instances of the page. Assigning to a
// member of it changes the prompts for every later caller.
MCReceiveCard::Prompts &MCReceiveCard::prompts()
{
    static Prompts prompts{&FilePrompt::ask, informBox, warnBox};
    return prompts;
}

// The order matters: buildUi() fills the pointers in ui that connectForm() and the rest of the
// constructor use without checking them.
MCReceiveCard::MCReceiveCard(QWidget *parent)
    : AbstractWidget(parent)
    , ui(new Form)
{
    ShellResources::init();
    buildUi();
    connectForm();

    auto *hexText = new QRegExpValidator(QRegExp(QStringLiteral("^[A-Fa-f0-9 ]+$")), this);
    // The pattern takes hex digits and spaces. Its plus sign asks for at least one character, so
    // an empty text does not match it.
    ui->textBrowserReg->setValidator(hexText);
    // Eight hex digits make a complete address, that is 32 bits. Fewer digits count as
    // intermediate input, so they can be typed, and setText("0") is not refused because a line
    // edit does not check text set by code.
    ui->lineEditRegAddr->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[A-Fa-f0-9]{8}")), this));

    // The page listens to clicked(), which setChecked() does not emit. The port and module boxes
    // are therefore disabled by hand further down to suit the broadcast state.
    ui->btnRegBroadCast->setChecked(true);
    // A spin box starts with the range 0 to 99 and the value 0. The new minimum lifts the value to
    // 1, so a length of zero cannot be entered.
    ui->spinBoxRegLength->setRange(1, 65535);
    ui->spinBoxRegPort->setRange(0, 255);
    ui->spinBoxRegModule->setRange(0, 255);
    ui->lineEditReceiveCardNUm->setText(QStringLiteral("0"));

    setUpInfoTable();

    // Both windows are made here and not on the first click. For the gamma editor this matters
    // beyond showing it: Ask2ImportGamma() merely emits a signal, which would reach no editor if
    // none had been created and connected yet.
    monitor();
    gammaTable();
    m_Scene = ConnectionDiagramScene::instance();

    // The filter is this page's eventFilter(), which keeps the wheel from changing a box that has
    // no focus.
    for (QSpinBox *box : {ui->spinBoxRegLength, ui->spinBoxRegPort, ui->spinBoxRegModule})
        box->installEventFilter(this);
    connect(m_Scene, &ConnectionDiagramScene::sig_receiveSettingChanged, this, &MCReceiveCard::slot_receiveModuleItemChanged);

    setEditing(false);
    ui->spinBoxRegPort->setEnabled(false);
    ui->spinBoxRegModule->setEnabled(false);

    connect(DataManager9K::instance(), &DataManager9K::sig_9KParaChanged, this, &MCReceiveCard::slot_9KParaChanged);
}

MCReceiveCard::~MCReceiveCard()
{
    // Form holds plain pointers, so this frees the struct alone. The widgets belong to their Qt
    // parents, and a group or table moved to another page goes with its new parent.
    delete ui;
}

// Form --------------------------------------------------------------------------------------------

void MCReceiveCard::buildUi()
{
    setObjectName(QStringLiteral("PageMCReceiveCard"));
    setWindowTitle(QStringLiteral("Form"));
    resize(772, 655);

    ui->horizontalLayout_2 = new QHBoxLayout(this);
    ui->horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    // Stays empty: the navigator moves the connection diagram in when the page is entered.
    ui->frame_left = new QFrame(this);
    ui->frame_left->setObjectName(QStringLiteral("frame_left"));
    // The stretch factors 12 here and 5 for the scroll area share the width. At the initial 772
    // pixels, 5/17 would be about 227, below the scroll area's minimum of 300, so the minimum wins
    // and the left frame gets the rest.
    ui->horizontalLayout_2->addWidget(ui->frame_left, 12);

    ui->scrollArea = new QScrollArea(this);
    ui->scrollArea->setObjectName(QStringLiteral("scrollArea"));
    ui->scrollArea->setMinimumWidth(300);
    ui->scrollArea->setWidgetResizable(true);
    // Made without a parent; setWidget() at the end hands it to the scroll area, which then owns
    // it. The layout is in place before that call, as QScrollArea needs in order to show the
    // contents.
    ui->scrollAreaWidgetContents = new QWidget;
    ui->scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    ui->verticalLayout = new QVBoxLayout(ui->scrollAreaWidgetContents);
    ui->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    ui->verticalLayout->setSpacing(16);
    // A margin of -1 leaves that side to the style's default; the top alone is fixed, at 27
    // pixels.
    ui->verticalLayout->setContentsMargins(-1, 27, -1, -1);
    QWidget *contents = ui->scrollAreaWidgetContents;

    const auto button = [](const char *name, const QString &text, QWidget *parent) {
        auto *pushButton = new QPushButton(text, parent);
        pushButton->setObjectName(QLatin1String(name));
        return pushButton;
    };
    const auto group = [](const char *name, const QString &title, QWidget *parent) {
        auto *box = new QGroupBox(title, parent);
        box->setObjectName(QLatin1String(name));
        return box;
    };

    ui->groupBox_6 = group("groupBox_6", tr("Param Import"), contents);
    auto *paramRow = new QHBoxLayout(ui->groupBox_6);
    ui->btnParamExport = button("btnParamExport", tr("Export"), ui->groupBox_6);
    ui->btnParamImport = button("btnParamImport", tr("Import"), ui->groupBox_6);
    ui->btnParamSave = button("btnParamSave", tr("Save"), ui->groupBox_6);
    for (QPushButton *pushButton : {ui->btnParamExport, ui->btnParamImport, ui->btnParamSave})
        paramRow->addWidget(pushButton);
    ui->verticalLayout->addWidget(ui->groupBox_6);

    ui->groupBox = group("groupBox", tr("Gamma"), contents);
    auto *gammaRow = new QHBoxLayout(ui->groupBox);
    ui->btnGamma = button("btnGamma", tr("Gamma"), ui->groupBox);
    gammaRow->addWidget(ui->btnGamma);
    ui->verticalLayout->addWidget(ui->groupBox);

    ui->groupBox_2 = group("groupBox_2", tr("Info"), contents);
    auto *infoColumn = new QVBoxLayout(ui->groupBox_2);
    auto *countRow = new QHBoxLayout;
    ui->labelReceiveCardNUm = new QLabel(tr("ReceiveCardNUm"), ui->groupBox_2);
    ui->labelReceiveCardNUm->setObjectName(QStringLiteral("labelReceiveCardNUm"));
    // A label in spite of its name: the user cannot edit the count, and code writes it as text.
    ui->lineEditReceiveCardNUm = new QLabel(ui->groupBox_2);
    ui->lineEditReceiveCardNUm->setObjectName(QStringLiteral("lineEditReceiveCardNUm"));
    countRow->addWidget(ui->labelReceiveCardNUm);
    countRow->addWidget(ui->lineEditReceiveCardNUm, 1);
    infoColumn->addLayout(countRow);
    ui->tableWidgetSRCInfo = new QTableWidget(ui->groupBox_2);
    ui->tableWidgetSRCInfo->setObjectName(QStringLiteral("tableWidgetSRCInfo"));
    infoColumn->addWidget(ui->tableWidgetSRCInfo);
    auto *infoButtons = new QHBoxLayout;
    ui->btnRCUpgradeAll = button("btnRCUpgradeAll", tr("Monitor"), ui->groupBox_2);
    ui->btnRCInfoRefresh = button("btnRCInfoRefresh", tr("Refresh"), ui->groupBox_2);
    infoButtons->addWidget(ui->btnRCUpgradeAll);
    infoButtons->addWidget(ui->btnRCInfoRefresh);
    infoColumn->addLayout(infoButtons);
    ui->verticalLayout->addWidget(ui->groupBox_2);

    ui->verticalLayout->addWidget(buildRegisterGroup(contents));
    ui->verticalLayout->addStretch(1);

    ui->scrollArea->setWidget(contents);
    ui->horizontalLayout_2->addWidget(ui->scrollArea, 5);
}

// Builds the register tool as one self-contained group. Each widget in it is a child of the group,
// so the whole tool can be moved to another parent, as MCParaEngine does, while ui keeps valid
// pointers and the connections to this page stay.
QGroupBox *MCReceiveCard::buildRegisterGroup(QWidget *parent)
{
    ui->groupBox_3 = new QGroupBox(parent);
    // The object name is part of the contract with MCParaEngine, which looks the group up by it
    // and presses the buttons inside by theirs. Renaming any of them here needs the same change
    // there.
    ui->groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    QGroupBox *box = ui->groupBox_3;
    ui->gridLayout_3 = new QGridLayout(box);
    ui->gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    ui->gridLayout_3->setVerticalSpacing(3);
    ui->gridLayout_3->setContentsMargins(0, 0, 0, 0);

    ui->textBrowserReg = new QRegExpTextBrowser(box);
    ui->textBrowserReg->setObjectName(QStringLiteral("textBrowserReg"));
    ui->textBrowserReg->setFocusPolicy(Qt::ClickFocus);
    ui->textBrowserReg->setUndoRedoEnabled(true);
    ui->gridLayout_3->addWidget(ui->textBrowserReg, 1, 0, 1, 2);

    const auto button = [box](const char *name, const QString &text) {
        auto *pushButton = new QPushButton(text, box);
        pushButton->setObjectName(QLatin1String(name));
        return pushButton;
    };
    ui->btnRegImport = button("btnRegImport", tr("Import"));
    ui->btnRegExport = button("btnRegExport", tr("Export"));
    ui->gridLayout_3->addWidget(ui->btnRegImport, 3, 0);
    ui->gridLayout_3->addWidget(ui->btnRegExport, 3, 1);

    auto *inner = new QGridLayout;
    // A layout inside the group's grid takes no spacing of its own from it once the group's rows are
    // spaced apart from its columns: the switch's text and the labels would touch what lies beside them.
    inner->setHorizontalSpacing(kRegisterColumnSpacing);
    ui->btnRegBroadCast = new MCCusSwitchButton(box);
    ui->btnRegBroadCast->setObjectName(QStringLiteral("btnRegBroadCast"));
    ui->btnRegBroadCast->setText(tr("BroadCast"));
    // Must follow setText(), because the size hint taken as the minimum depends on the text.
    ui->btnRegBroadCast->setMinimumWidth(ui->btnRegBroadCast->sizeHint().width());
    inner->addWidget(ui->btnRegBroadCast, 0, 0);
    auto *editRow = new QHBoxLayout;
    editRow->setSpacing(2);
    ui->btn_edit = button("btn_edit", tr("Edit"));
    ui->btn_ok = button("btn_ok", tr("OK"));
    ui->btn_cancel = button("btn_cancel", tr("Cancel"));
    for (QPushButton *pushButton : {ui->btn_edit, ui->btn_ok, ui->btn_cancel})
        editRow->addWidget(pushButton);
    inner->addLayout(editRow, 0, 1);

    // Puts a label in column 0 and its field in column 1 of the given row, and returns the label
    // so that the caller can store it. The field must already exist.
    const auto labelled = [box, inner](int row, const char *labelName, const QString &text, QWidget *field) {
        auto *label = new QLabel(text, box);
        label->setObjectName(QLatin1String(labelName));
        inner->addWidget(label, row, 0);
        inner->addWidget(field, row, 1);
        return label;
    };
    const auto spinBox = [box](const char *name) {
        auto *spin = new QSpinBox(box);
        spin->setObjectName(QLatin1String(name));
        // Spin boxes take focus from the wheel by default. With that policy the box would already
        // have focus when eventFilter() looks, and scrolling past would change its value.
        spin->setFocusPolicy(Qt::StrongFocus);
        return spin;
    };
    ui->lineEditRegAddr = new QLineEdit(QStringLiteral("0"), box);
    ui->lineEditRegAddr->setObjectName(QStringLiteral("lineEditRegAddr"));
    ui->labelRegAddr = labelled(1, "labelRegAddr", tr("Address(Hex):"), ui->lineEditRegAddr);
    ui->spinBoxRegLength = spinBox("spinBoxRegLength");
    ui->labelRegLength = labelled(2, "labelRegLength", tr("Length(Dec):"), ui->spinBoxRegLength);
    ui->spinBoxRegPort = spinBox("spinBoxRegPort");
    ui->labelRegPort = labelled(3, "labelRegPort", tr("Port:"), ui->spinBoxRegPort);
    ui->spinBoxRegModule = spinBox("spinBoxRegModule");
    ui->labelRegModule = labelled(4, "labelRegModule", tr("Module:"), ui->spinBoxRegModule);
    ui->gridLayout_3->addLayout(inner, 4, 0, 1, 2);

    ui->btnRegRead = button("btnRegRead", tr("Read"));
    ui->btnRegWrite = button("btnRegWrite", tr("Write"));
    ui->gridLayout_3->addWidget(ui->btnRegRead, 6, 0);
    ui->gridLayout_3->addWidget(ui->btnRegWrite, 6, 1);
    return box;
}

// Ties the buttons to their slots by member pointer, so a missing or renamed slot is a compile
// error. It needs the finished form and is to run once: a second run would make each click act
// twice.
void MCReceiveCard::connectForm()
{
    const struct
    {
        QAbstractButton *button;
        void (MCReceiveCard::*slot)();
    } clicks[] = {
        {ui->btnParamImport, &MCReceiveCard::on_btnParamImport_clicked},
        {ui->btnParamExport, &MCReceiveCard::on_btnParamExport_clicked},
        {ui->btnParamSave, &MCReceiveCard::on_btnParamSave_clicked},
        {ui->btnGamma, &MCReceiveCard::on_btnGamma_clicked},
        {ui->btnRCUpgradeAll, &MCReceiveCard::on_btnRCUpgradeAll_clicked},
        {ui->btnRCInfoRefresh, &MCReceiveCard::on_btnRCInfoRefresh_clicked},
        {ui->btnRegRead, &MCReceiveCard::on_btnRegRead_clicked},
        {ui->btnRegWrite, &MCReceiveCard::on_btnRegWrite_clicked},
        {ui->btnRegImport, &MCReceiveCard::on_btnRegImport_clicked},
        {ui->btnRegExport, &MCReceiveCard::on_btnRegExport_clicked},
        {ui->btn_edit, &MCReceiveCard::on_btn_edit_clicked},
        {ui->btn_ok, &MCReceiveCard::on_btn_ok_clicked},
        {ui->btn_cancel, &MCReceiveCard::on_btn_cancel_clicked},
        {ui->btnRegBroadCast, &MCReceiveCard::on_btnRegBroadCast_clicked},
    };
    for (const auto &click : clicks)
        connect(click.button, &QAbstractButton::clicked, this, click.slot);
    // The field got its initial "0" in its constructor, before this connection, so the slot does
    // not run for it. Later setText() calls that change the text do reach the slot.
    connect(ui->lineEditRegAddr, &QLineEdit::textChanged, this, &MCReceiveCard::on_lineEditRegAddr_textChanged);
}

void MCReceiveCard::setUpInfoTable()
{
    QTableWidget *table = ui->tableWidgetSRCInfo;
    m_header = new AnimationHeaderView(Qt::Horizontal, table);
    m_header->setStyleSheet(QStringLiteral("alignment: center;"));
    m_header->setMinimumHeight(48);
    m_header->setAnimated(true, kCleanSection);
    AnimationHeaderView::AB_PixmapInfo strip;
    strip.pixmapPath = QStringLiteral(":/Resources/Default/Animation/clean_all.png");
    strip.frameCount = 28;
    strip.duration = 3000;
    m_header->setAnimationPixmap(QStringLiteral(":/Resources/Default/Animation/clean.png"), strip);
    // The table takes over the header. The page keeps m_header as well, because
    // cleanErrorStatistics() later sets the result picture on it.
    table->setHorizontalHeader(m_header);
    connect(m_header, &AnimationHeaderView::AnimationItemClicked, this, &MCReceiveCard::cleanErrorStatistics);

    // With the table, so that the cells never outlive it (the upgrade page may adopt the table).
    m_UpgradeDriver = new FileUpgradeDataDriver(table);
    RCStatusTable::setUp(table, m_UpgradeDriver);
    // Connected before any setFuture(), so that no end of an upgrade is missed. The stored id is
    // taken out and nulled before informationFor() runs, since that call may store one again if
    // another upgrade has begun. A null id means no change of card was asked for.
    connect(&m_upgradeEnd, &QFutureWatcher<quint16>::finished, this, [this] {
        const QUuid card = std::exchange(m_rowsAfterUpgrade, QUuid());
        if (!card.isNull())
            informationFor(card);
    });
}

// Page hooks --------------------------------------------------------------------------------------

void MCReceiveCard::slot_ConnectItem()
{
    // The old rows go before the card changes, so the table never shows one card's rows under
    // another card's id.
    clearCardInformation();
    m_shownCard.takeCardInUse();
    const DetectionPause pause;
    m_shownCard.card().ReadConnection(true, kConnectionTimeoutMs);
}

void MCReceiveCard::slot_DisConnectItem(QUuid internalUuid)
{
    // Another card went: the page goes on showing its own, still in use.
    if (!m_shownCard.letGoWith(internalUuid))
        return;
    clearCardInformation();
    // When the text changes, this runs on_lineEditRegAddr_textChanged(). That is why
    // m_AddrWarnArmed is set after it: the flag ends up armed whatever the slot did.
    ui->lineEditRegAddr->setText(QStringLiteral("0"));
    // The length box starts at 1, so setValue(0) leaves it at 1; the module and port boxes do
    // reach 0.
    for (QSpinBox *box : {ui->spinBoxRegLength, ui->spinBoxRegModule, ui->spinBoxRegPort})
        box->setValue(0);
    m_AddrWarnArmed = true;
    // Another card stays in use: the page shows that one, read afresh.
    const QUuid next = ShownCard::cardInUseAfter(internalUuid);
    // The id decides merely whether to go on. slot_ConnectItem() asks for the card in use itself,
    // and it clears the information a second time, which does no harm.
    if (!next.isNull())
        slot_ConnectItem();
}

void MCReceiveCard::slot_EnterNavigatPage()
{
    // Entering the page switches the shared diagram to the receiving cards and reads the wiring.
    // It leaves m_shownCard and the rows alone, so the table may go on showing a different card.
    ConnectionFrame::instance()->setCurrentMode(ConnectionDiagramScene::ReceiveMode);
    const DetectionPause pause;
    // The diagram shows the wiring of the card in use.
    CardHandle::inUse().ReadConnection(true, kConnectionTimeoutMs);
}

void MCReceiveCard::informationFor(const QUuid &card)
{
    // While an upgrade runs its cell stays, with its progress and its Cancel; the device library
    // starts no other upgrade meanwhile. The rows follow the card asked for last once it ends.
    if (m_UpgradeDriver->IsUpgrading()) {
        // A later request overwrites an earlier one. If card A and then card B are asked for
        // during one upgrade, the rows go over to B alone when it ends.
        m_rowsAfterUpgrade = card;
        // If the upgrade ended after the check above, nothing is lost: a watcher given a finished
        // future still emits finished().
        m_upgradeEnd.setFuture(DeviceLibrary::UpgradeFuture());
        return;
    }
    // Reached with no upgrade running, so a request still waiting is out of date. Left in place,
    // it could switch the rows back to an older card later.
    m_rowsAfterUpgrade = QUuid();
    // A page that shows no card any more: the rows go with their own card (slot_DisConnectItem).
    if (card.isNull() || m_shownCard.id() == card)
        return;
    // The register tool keeps what it holds: it reads and writes the card in use.
    clearInformationTable();
    // Nothing is read here. The table stays empty for the new card until it is filled by a
    // refresh, which takes the card in use.
    m_shownCard.set(card);
}

void MCReceiveCard::clearCardInformation()
{
    clearInformationTable();
    ui->textBrowserReg->clear();
}

// The rows, the count and both maps describe the same read, so they are emptied together. Maps
// left behind would describe wiring that the table no longer shows.
void MCReceiveCard::clearInformationTable()
{
    m_PortModules.clear();
    m_PortModules3rd.clear();
    ui->tableWidgetSRCInfo->clearContents();
    ui->tableWidgetSRCInfo->setRowCount(0);
    ui->lineEditReceiveCardNUm->setText(QStringLiteral("0"));
}

// The monitor view and the gamma editor -----------------------------------------------------------

MCGammaTable *MCReceiveCard::gammaTable()
{
    if (!m_GammaTable) {
        m_GammaTable = new MCGammaTable(this);
        // Connected inside the branch that creates the editor. Outside it, each call of
        // gammaTable() would add a connection, and one request would then start the import several
        // times.
        connect(this, &MCReceiveCard::sig_ImportFromExternalAndSend, m_GammaTable.data(),
                &MCGammaTable::slot_ImportFromExternalAndSend);
    }
    return m_GammaTable;
}

MCMonitor *MCReceiveCard::monitor()
{
    if (!m_Monitor)
        m_Monitor = new MCMonitor(this);
    return m_Monitor;
}

void MCReceiveCard::on_btnGamma_clicked()
{
    MCGammaTable *editor = gammaTable();
    editor->raise();
    editor->show();
}

void MCReceiveCard::on_btnRCUpgradeAll_clicked()
{
    MCMonitor *view = monitor();
    view->raise();
    view->show();
}

void MCReceiveCard::Ask2ImportGamma()
{
    emit sig_ImportFromExternalAndSend();
}

// Information table -------------------------------------------------------------------------------

void MCReceiveCard::on_btnRCInfoRefresh_clicked()
{
    const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver();
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    // From here on each way out must hide the mask: the empty read does so before its return, the
    // other path after the comparison.
    mask->showMask(tr("Refreshing..."));

    m_shownCard.takeCardInUse();
    const CardHandle card = m_shownCard.card();
    // The rows' upgrade cells upgrade the receiving cards of the card the rows show, also once
    // another card has come into use while the table stays (on the upgrade page, which holds it).
    m_UpgradeDriver->setCard(card);
    bool read = false;
    // Points at the member map that the chosen branch has just filled, so the comparison below
    // does not pick up what the other kind of card left in its own map.
    const QMap<int, QVector<int>> *cards = nullptr;
    {
        // The inner block ends the pause as soon as the read is done. Otherwise detection would
        // stay paused for as long as the warning box below is open.
        const DetectionPause pause(DetectionPause::Form::Synchronous);
        if (card.isBus()) {
            const std::vector<PortInfoEntity> ports = card.ReadRCMonitorInfo3rd(true, kStatusTimeoutMs);
            m_PortModules3rd.clear();
            fillBusCardTable(ports);
            // A list of ports without cards still counts as read; the page then shows 0 cards and
            // goes on to the comparison. Only a list with no port at all is a failed read.
            read = !ports.empty();
            cards = &m_PortModules3rd;
        } else {
            // The library's cached list is one answer for the whole wall, possibly of another
            // sender card: an empty read stays empty.
            const QList<VDL::RC::tagRCStatusInfo> records = card.ReadRCStatusInfo(true, kStatusTimeoutMs);
            m_PortModules.clear();
            fillStatusTable(records);
            read = !records.isEmpty();
            cards = &m_PortModules;
        }
    }

    if (!read) {
        mask->hideMask(false, Core::ICore::resultText(0));
        return;
    }
    // Without an event driver there is nothing to compare with, and the read passes as matching.
    const bool matches = !driver || driver->isSameConnection(*cards);
    // The mask goes before the warning box opens, so the user is not left with a "Refreshing" mask
    // while the box waits.
    mask->hideMask(matches, QString());
    if (driver && !matches)
        prompts().warn(this, tr("Tip"), tr("CheckReceiveCardInfo Failed."));
    // Shown after a mismatch too, because the read itself was completed.
    Core::ICore::showStatusMessage(tr("Receive card info refresh completion."), kRefreshMessageMs);
}

// Appends to m_PortModules, so the caller clears it first or the cards would be listed twice.
// Records for port 0 card 0, port 0 card 1 and port 1 card 0 give 0: [0, 1] and 1: [0], and a
// count of 3.
void MCReceiveCard::fillStatusTable(const QList<VDL::RC::tagRCStatusInfo> &records)
{
    ui->lineEditReceiveCardNUm->setText(QString::number(records.size()));
    for (const VDL::RC::tagRCStatusInfo &record : records)
        m_PortModules[record.portIndex].append(record.cardIndex);
    RCStatusTable::fillStatusRows(ui->tableWidgetSRCInfo, records);
}

void MCReceiveCard::fillBusCardTable(const std::vector<PortInfoEntity> &ports)
{
    // The map and the count use different rules: the map takes entries of type 0, the count takes
    // a port's entries less one.
    int cardCount = 0;
    for (const PortInfoEntity &port : ports) {
        for (const EndPointInfoEntity &card : port.getCards()) {
            // The first entry of a port is its network interface.
            if (card.getType() == 0)
                m_PortModules3rd[port.getPortNum()].append(card.getCardNum());
        }
        // A port with three entries adds 2 cards, and one with a single entry adds none. The test
        // for two or more also keeps an empty port from adding -1.
        const int entries = int(port.getCards().size());
        if (entries >= 2)
            cardCount += entries - 1;
    }
    ui->lineEditReceiveCardNUm->setText(QString::number(cardCount));
    RCStatusTable::fillBusRows(ui->tableWidgetSRCInfo, ports);
}

void MCReceiveCard::cleanErrorStatistics(int section)
{
    // A table that let go of its card is no card's until its page hears of the next: a card that
    // came into use meanwhile is not cleaned.
    if (m_shownCard.refusesAction())
        return;
    const DetectionPause pause;
    // The counters are those of the card the table shows, which another card may have followed as
    // the card in use; a table of no card read yet cleans the card in use.
    const CardHandle card = CardHandle::of(m_shownCard.idOrCardInUse());
    // 1 clears the sender card's counters and holds them; 0 lets them count again.
    if (card.WriteSCErrorBitRateStatisticalSwitch(1, true, kSwitchTimeoutMs) == DAPI::ER_Success) {
        // Sent only after the first write succeeded; without it the counters would stay held at
        // their cleared state.
        card.WriteSCErrorBitRateStatisticalSwitch(0, true, kSwitchTimeoutMs);
        m_header->setAnimationItemOtherPixmap(section, QStringLiteral(":/skin/type_success.png"));
    } else {
        m_header->setAnimationItemOtherPixmap(section, QStringLiteral(":/skin/type_error.png"));
        // The picture does not say why: a card gone is named, over the table wherever it is shown
        // (the upgrade page holds it).
        if (!card.connected())
            ProgressMessageWnd::showTip(ui->tableWidgetSRCInfo, card.goneText(), 1);
    }
}

// Events ------------------------------------------------------------------------------------------

void MCReceiveCard::resizeEvent(QResizeEvent *event)
{
    // The columns are fitted to the table again whenever the page changes size; the event then
    // goes on to the base class.
    RCStatusTable::fitSections(ui->tableWidgetSRCInfo);
    AbstractWidget::resizeEvent(event);
}

// The register boxes turn with the wheel only once clicked, so that scrolling the page does not
// change them on the way.
bool MCReceiveCard::eventFilter(QObject *watched, QEvent *event)
{
    // The type test comes before the cast, and everything but a wheel event over a spin box goes
    // on to the base class.
    if (event->type() == QEvent::Wheel && watched->inherits("QAbstractSpinBox")) {
        auto *box = static_cast<QWidget *>(watched);
        if (!box->hasFocus()) {
            box->setFocusPolicy(Qt::StrongFocus);
            // Returning true keeps the event from the box, and ignoring it lets Qt offer it to the
            // parent widgets, so the scroll area still scrolls. If it stayed accepted, the page
            // would stop scrolling whenever the pointer crossed a box.
            event->ignore();
            return true;
        }
        box->setFocusPolicy(Qt::WheelFocus);
    }
    return AbstractWidget::eventFilter(watched, event);
}
