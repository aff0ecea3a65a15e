#include "MCCusSCListItemWidget.h"

#include "device/AddressedCard.h"
#include "device/CardHandle.h"
#include "device/CardRole.h"
#include "DisconnectRequest.h"
#include "ICore.h"
#include "NetworkChecker.h"
#include "ProgressMessageWnd.h"
#include "SetHotspotDlg.h"
#include "SetSingleSenderIpDlg.h"
#include "MainWindowHelpers.h"
#include "NamedWidget.h"
#include "ShownCard.h"

#include <DAPI.h>
#include <cuswidget/SCListItemFrame.h>
#include <cuswidget/WindowPlacement.h>
#include <VDLAbstractSCItem.h>
#include <VDLSCItemManager.h>

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kItemTimeoutMs = 2000;
constexpr int kItemResultMs = 2500;
constexpr int kCheckIntervalMs = 2000;
constexpr int kEchoTimeoutMs = 1000;
// A refused connect comes after a wait, when the user may have looked away: it stays longer.
constexpr int kItemRefusalMs = 10000;

// The menu entries a card class offers, in the order of the menu.
enum MenuEntry : unsigned {
    IpInfo = 1u << 0,
    Hotspot = 1u << 1,
    Master = 1u << 2,
    FpgaVideo = 1u << 3,
    Cutout = 1u << 4,
};

unsigned menuOf(int cardClass, int communType)
{
    switch (cardClass) {
    case 1:
    case 3:
        // Over communication type 3 these cards have no address or hotspot of their own.
        return communType != 3 ? IpInfo | Hotspot : 0;
    case 6:
        return IpInfo | Hotspot;
    case 2:
    case 8:
        return IpInfo | Hotspot | FpgaVideo;
    case 4:
        return IpInfo | Hotspot | FpgaVideo | Cutout;
    case 5:
    case 11:
        return Master;
    default:
        return 0;
    }
}

QString statusText(int status)
{
    switch (status) {
    case 1:
        return MCCusSCListItemWidget::tr("StandBy");
    case 2:
        return MCCusSCListItemWidget::tr("Android Online");
    case 3:
        return MCCusSCListItemWidget::tr("Online");
    default:
        return MCCusSCListItemWidget::tr("Offline");
    }
}

QString backupText(int type)
{
    switch (type) {
    case 1:
        return MCCusSCListItemWidget::tr("SingleSystem");
    case 2:
        return MCCusSCListItemWidget::tr("DoubleSys Master");
    case 3:
        return MCCusSCListItemWidget::tr("DoubleSys Backup");
    default:
        return QString();
    }
}

struct MenuIcons
{
    QIcon ip;
    QIcon hotspot;
    QIcon master;
    QIcon fpga;
    QIcon cutout;
};

// Every row offers the same menu icons: they are read once, not once per row, and only when a menu
// first opens, not on the way to the first window. Never freed, so no icon outlives the icon-engine
// plugin that draws it.
const MenuIcons &menuIcons()
{
    static const MenuIcons *const icons = new MenuIcons{QIcon(QStringLiteral(":/Resources/Default/Menu/IP.svg")),
                                                        QIcon(QStringLiteral(":/Resources/Default/Menu/hotspot.svg")),
                                                        QIcon(QStringLiteral(":/Resources/Default/Menu/master.svg")),
                                                        QIcon(QStringLiteral(":/Resources/Default/Menu/fpga.svg")),
                                                        QIcon(QStringLiteral(":/Resources/Default/Menu/cutout.svg"))};
    return *icons;
}

QLabel *label(QWidget *parent, const char *objectName, const QString &text)
{
    auto *widget = named<QLabel>(parent, objectName);
    widget->setText(text);
    return widget;
}

// Names the card and why it did not connect.
QString connectRefusal(const QString &card, DAPI::EResult result)
{
    QString reason;
    switch (result) {
    case DAPI::ER_Timeout:
        reason = MCCusSCListItemWidget::tr("it does not answer");
        break;
    case DAPI::ER_NoDevice:
        reason = MCCusSCListItemWidget::tr("it is no longer found");
        break;
    default:
        reason = Core::ICore::resultText(result);
        break;
    }
    return MCCusSCListItemWidget::tr("The sender card %1 could not be connected: %2").arg(card, reason);
}

bool cardInUse(const QUuid &card)
{
    return VDL::SCItem::VDLSCItemManager::getInstance()->isUsing(card);
}

// Disconnects the card; true when it went out of use. A page may hold it for work the cards do not
// keep yet: the user is told which. Only a card that went has its bus link closed, and only its own.
bool disconnectCard(const QUuid &card, bool networkAttached)
{
    DisconnectRequest request(card);
    request.run();
    if (cardInUse(card)) {
        const QString refusal = request.refusal();
        if (!refusal.isEmpty())
            ProgressMessageWnd::showTip(Core::ICore::dialogParent(), refusal, 1);
        return false;
    }
    if (networkAttached)
        CardHandle::closeBusLink(card);
    return true;
}

} // namespace

MCCusSCListItemWidget::MCCusSCListItemWidget(QWidget *parent)
    : QWidget(parent)
{
    buildUi();
    m_toolBtnUpgrade->hide();
    m_toolBtnDetails->hide();
    m_deviceName->hide();
    setMouseTracking(true);
    m_lineEditDeviceName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\w{5,40}$")), m_lineEditDeviceName));
    m_lineEditDeviceName->installEventFilter(this);
    m_lineEditDeviceName->setReadOnly(true);
    connect(m_lineEditDeviceName, &QLineEdit::editingFinished, this,
            &MCCusSCListItemWidget::slot_toolBtnModifyName_editingFinished);
    connect(m_lineEditDeviceName, &QLineEdit::returnPressed, this,
            &MCCusSCListItemWidget::slot_toolBtnModifyName_returnPressed);

    m_ipAction = new QAction(tr("IP info"), this);
    m_hotspotAction = new QAction(tr("Hotspot setting"), this);
    m_masterAction = new QAction(tr("Master"), this);
    m_masterAction->setCheckable(true);
    m_fpgaAction = new QAction(tr("FPGA Video Settings"), this);
    m_cutoutAction = new QAction(tr("Cutout settings"), this);

    m_checker = new NetworkChecker;
    // Queued, not blocking: the loss is shown in a modal loop during which the row may be removed,
    // and its destructor joins the checker's thread, which must not be waiting for that very loop.
    connect(m_checker, &NetworkChecker::connectionStatusChanged, this, &MCCusSCListItemWidget::slot_btnConnect,
            Qt::QueuedConnection);

    connect(m_ipAction, &QAction::triggered, this, &MCCusSCListItemWidget::slot_ModifyIP);
    connect(m_hotspotAction, &QAction::triggered, this, &MCCusSCListItemWidget::slot_ModifyHotspot);
    connect(m_masterAction, &QAction::toggled, this, &MCCusSCListItemWidget::slot_ChangeMasterStatus);
    connect(m_fpgaAction, &QAction::triggered, this, &MCCusSCListItemWidget::FPGAVideoSettingToggled);
    connect(m_cutoutAction, &QAction::triggered, this, &MCCusSCListItemWidget::CutoutSettingToggled);

    // The click reaches only the argument-free slot, which decides by the button's text.
    connect(m_btnConnect, &QPushButton::clicked, this, qOverload<>(&MCCusSCListItemWidget::on_btnConnect_clicked));
}

MCCusSCListItemWidget::~MCCusSCListItemWidget()
{
    // The editor loses its focus as it goes: that is no rename.
    m_lineEditDeviceName->removeEventFilter(this);
    disconnect(m_lineEditDeviceName, nullptr, this, nullptr);
    delete m_ipDialog;
    delete m_hotspotDialog;
    // A loss report waiting for this row is dropped, so neither thread waits on the other.
    m_checker->stopAndWait(this);
    delete m_checker;
}

void MCCusSCListItemWidget::buildUi()
{
    setObjectName(QStringLiteral("MCCusSCListItemWidget"));
    resize(485, 248);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 2);
    column->setSpacing(9);
    m_frame = new SCListItemFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    column->addWidget(m_frame);

    auto *frameColumn = new QVBoxLayout(m_frame);
    frameColumn->setContentsMargins(10, 8, 10, 8);
    frameColumn->setSpacing(6);
    auto *grid = new QGridLayout;
    m_grid = grid;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    m_labelDeviceStatus = label(m_frame, "labelDeviceStatus", tr("Device Status:"));
    m_deviceStatus = label(m_frame, "DeviceStatus", tr("Online"));
    m_labelLinkInfo = label(m_frame, "labelLinkInfo", tr("Link Info.:"));
    m_linkInfo = label(m_frame, "LinkInfo", QStringLiteral("192.168.1.100"));
    m_labelDeviceType = label(m_frame, "labelDeviceType", tr("Device Type:"));
    m_deviceType = label(m_frame, "DeviceType", tr("Sender card"));
    m_labelBakeupType = label(m_frame, "labelBakeupType", tr("BackupType:"));
    m_bakeupType = label(m_frame, "BakeupType", QString());
    m_labelDeviceName = label(m_frame, "labelDeviceName", tr("Device Name:"));
    m_lineEditDeviceName = named<QLineEdit>(m_frame, "lineEditDeviceName");
    m_lineEditDeviceName->setMinimumWidth(60);
    m_deviceName = label(m_frame, "DeviceName", QStringLiteral("Android_Led"));
    const QList<QPair<QLabel *, QWidget *>> pairs = {{m_labelDeviceStatus, m_deviceStatus},
                                                     {m_labelLinkInfo, m_linkInfo},
                                                     {m_labelDeviceType, m_deviceType},
                                                     {m_labelBakeupType, m_bakeupType}};
    int row = 0;
    for (const auto &pair : pairs) {
        grid->addWidget(pair.first, row, 0);
        grid->addWidget(pair.second, row, 1, 1, 2);
        ++row;
    }
    grid->addWidget(m_labelDeviceName, row, 0);
    grid->addWidget(m_lineEditDeviceName, row, 1);
    // Column 2 of this row: the rename button, once built.
    grid->addWidget(m_deviceName, row + 1, 1);
    grid->setColumnStretch(1, 1);
    frameColumn->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    m_buttons = buttons;
    m_toolBtnUpgrade = named<QToolButton>(m_frame, "toolBtnUpgrade");
    m_toolBtnDetails = named<QToolButton>(m_frame, "toolBtnDetails");
    m_toolBtnDetails->setText(tr("Details"));
    m_btnConnect = named<QPushButton>(m_frame, "btnConnect");
    m_btnConnect->setText(tr("Connect"));
    m_inUseMark = label(m_frame, "labelInUse", tr("In use"));
    m_inUseMark->hide();
    buttons->addWidget(m_inUseMark);
    buttons->addWidget(m_toolBtnUpgrade);
    buttons->addWidget(m_toolBtnDetails);
    buttons->addStretch();
    // Before the connect button: the menu button, once built.
    buttons->addWidget(m_btnConnect);
    frameColumn->addLayout(buttons);
}

QToolButton *MCCusSCListItemWidget::modifyNameButton()
{
    if (!m_toolBtnModifyName) {
        m_toolBtnModifyName = named<QToolButton>(m_frame, "toolBtnModifyName");
        m_toolBtnModifyName->hide();
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        m_grid->getItemPosition(m_grid->indexOf(m_lineEditDeviceName), &row, &column, &rowSpan, &columnSpan);
        m_grid->addWidget(m_toolBtnModifyName, row, 2);
        // A widget built late comes last in the window's focus order: it goes back after the name.
        QWidget::setTabOrder(m_lineEditDeviceName, m_toolBtnModifyName);
        connect(m_toolBtnModifyName, &QToolButton::clicked, this, &MCCusSCListItemWidget::on_toolBtnModifyName_clicked);
    }
    return m_toolBtnModifyName;
}

QToolButton *MCCusSCListItemWidget::moreButton()
{
    if (!m_toolBtnMore) {
        m_toolBtnMore = named<QToolButton>(m_frame, "toolBtnMore");
        m_toolBtnMore->hide();
        m_buttons->insertWidget(m_buttons->indexOf(m_btnConnect), m_toolBtnMore);
        QWidget::setTabOrder(m_toolBtnDetails, m_toolBtnMore);
        connect(m_toolBtnMore, &QToolButton::clicked, this, &MCCusSCListItemWidget::on_toolBtnMore_clicked);
    }
    return m_toolBtnMore;
}

void MCCusSCListItemWidget::setRenameShown(bool shown)
{
    if (shown)
        modifyNameButton()->show();
    else if (m_toolBtnModifyName)
        m_toolBtnModifyName->hide();
}

void MCCusSCListItemWidget::setMoreShown(bool shown)
{
    if (shown)
        moreButton()->show();
    else if (m_toolBtnMore)
        m_toolBtnMore->hide();
}

QList<QAction *> MCCusSCListItemWidget::menuActions() const
{
    return {m_ipAction, m_hotspotAction, m_masterAction, m_fpgaAction, m_cutoutAction};
}

void MCCusSCListItemWidget::setItem(VDL::SCItem::VDLAbstractSCItem *item)
{
    m_item = item;
    if (!m_item) {
        refresh();
        return;
    }
    const unsigned menu = menuOf(m_item->senderCardClass(), m_item->communType());
    m_hasMenu = menu != 0;
    if (m_hasMenu) {
        const QList<QPair<QAction *, unsigned>> entries = {
            {m_ipAction, IpInfo}, {m_hotspotAction, Hotspot}, {m_masterAction, Master}, {m_fpgaAction, FpgaVideo},
            {m_cutoutAction, Cutout}};
        for (const auto &entry : entries)
            entry.first->setVisible(menu & entry.second);
    } else {
        setMoreShown(false);
    }
    const CardHandle card = CardHandle::of(m_item);
    if ((menu & Master) && CardRole::read(card, true, kItemTimeoutMs) == DAPI::ER_Success) {
        const bool master = !CardRole::isSubCard(card);
        // Shows the role read; no write.
        const QSignalBlocker quiet(m_masterAction);
        m_masterAction->setChecked(master);
        m_masterAction->setText(master ? tr("Master") : tr("Sub-card"));
    }
    refresh();
}

void MCCusSCListItemWidget::setStatusProperty(const QString &status)
{
    m_deviceStatus->setProperty("SCOnlineStatus", status);
    MainWindowHelpers::repolish(m_deviceStatus);
}

void MCCusSCListItemWidget::refresh()
{
    if (!m_item) {
        m_deviceStatus->setText(tr("Offline"));
        setStatusProperty(QStringLiteral("Offline"));
        return;
    }
    QString name = m_deviceName->text();
    if (!m_item->keepsShownName())
        name = m_item->deviceName();
    if (!m_lineEditDeviceName->hasFocus())
        m_lineEditDeviceName->setText(name);
    m_lineEditDeviceName->setToolTip(name);
    m_deviceName->setText(name);

    // A card that did not answer its connect is not shown online from what the last scan found.
    const int status = m_unanswered && !m_item->isUsing() ? 0 : m_item->senderCardStatus();
    m_deviceStatus->setText(statusText(status));
    // A card whose Android system answers is online too: only stand-by and silence read as off.
    setStatusProperty(status == 2 || status == 3 ? QStringLiteral("Online") : QStringLiteral("Offline"));

    m_linkInfo->setText(m_item->hostName().section(QLatin1Char(':'), 0, 0));
    m_deviceType->setText(m_item->deviceTypeText());
    m_btnConnect->setText(m_item->isUsing() ? tr("DisConnect") : tr("Connect"));
    if (!m_item->isUsing())
        letGoOfCardOutOfUse();
    const bool current = showsCardInUse();
    m_inUseMark->setVisible(current);
    if (m_frame->property("inUse").toBool() != current) {
        m_frame->setProperty("inUse", current);
        MainWindowHelpers::repolish(m_frame);
    }
    // A connected card that is not the one in use is chosen by a click on its row.
    const bool choosable = m_item->isUsing() && !current;
    setCursor(choosable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_frame->setToolTip(choosable ? tr("Click to make this card the one in use.") : QString());

    const int backup = m_item->getSendBakeType();
    m_labelBakeupType->show();
    m_bakeupType->setText(backupText(backup));
    m_bakeupType->setVisible(backup != 0);
}

bool MCCusSCListItemWidget::showsCardInUse() const
{
    return m_item && !m_item->internalUuid().isNull() && m_item->internalUuid() == ShownCard::cardInUse();
}

void MCCusSCListItemWidget::markUnanswered()
{
    m_unanswered = true;
    refresh();
}

MCCusSCListItemWidget *MCCusSCListItemWidget::rowOf(const QListWidget *list, const QUuid &card)
{
    for (int i = 0; list && !card.isNull() && i < list->count(); ++i) {
        auto *row = qobject_cast<MCCusSCListItemWidget *>(list->itemWidget(list->item(i)));
        if (row && row->m_item && row->m_item->internalUuid() == card)
            return row;
    }
    return nullptr;
}

void MCCusSCListItemWidget::tellUseRefused(int result)
{
    const QString reason = result == DAPI::ER_NoDevice ? tr("it is no longer connected") : Core::ICore::resultText(result);
    Core::ICore::showCardListMessage(tr("The sender card %1 could not be made the card in use: %2").arg(cardName(), reason),
                                     kItemRefusalMs);
}

QString MCCusSCListItemWidget::cardName() const
{
    const QString name = m_item ? CardHandle::of(m_item->internalUuid()).name() : QString();
    return name.isEmpty() ? m_deviceName->text() : name;
}

void MCCusSCListItemWidget::mousePressEvent(QMouseEvent *event)
{
    // Kept, so that the release of the same click comes back to the row.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void MCCusSCListItemWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_item || !rect().contains(event->pos()))
        return;
    // Read afresh: the card may have gone or become the one in use since the row was drawn.
    if (m_item->isUsing() && !showsCardInUse())
        emit useRequested(m_item->internalUuid());
}

bool MCCusSCListItemWidget::isNetworkAttached() const
{
    return m_item && MainWindowHelpers::isNetworkAttached(m_item->senderCardClass());
}

void MCCusSCListItemWidget::on_btnConnect_clicked()
{
    on_btnConnect_clicked(m_btnConnect->text() == tr("Connect"));
}

void MCCusSCListItemWidget::on_btnConnect_clicked(bool isConnect)
{
    if (!m_item)
        return;
    const QUuid uuid = m_item->internalUuid();
    if (isConnect) {
        const DAPI::EResult result = DAPI::ConnectItemByInternalUuid(uuid);
        m_unanswered = result == DAPI::ER_Timeout;
        if (result != DAPI::ER_Success) {
            // The row stays "Connect"; the user learns which card and why. A card the library no
            // longer knows is still the one the row shows.
            const QString text = connectRefusal(cardName(), result);
            qWarning().noquote() << text;
            Core::ICore::showCardListMessage(text, kItemRefusalMs);
        } else if (isNetworkAttached()) {
            const QString ip = m_item->netInfo().strIP;
            // The echo goes where the card answers on this PC; a card reached nowhere here is not
            // watched rather than probed across the network.
            const QString echoAddress = DAPI::EchoAddress(ip);
            if (!echoAddress.isEmpty()) {
                m_checker->setTargetIp(echoAddress);
                m_checker->setCheckInterval(kCheckIntervalMs);
                m_checker->setTimeout(kEchoTimeoutMs);
                m_checker->start();
            } else {
                qInfo().noquote() << "sender card" << ip << "has no address on this PC: its network is not watched";
            }
            CardHandle::of(uuid).nameOnBus();
            m_busLinkOpened = true;
        }
        // The menu acts on the card in use: a card that did not connect offers none.
        setMoreShown(m_hasMenu && !isNetworkAttached() && cardInUse(uuid));
    } else if (disconnectCard(uuid, isNetworkAttached())) {
        // Its link closed with it; the refresh below ends the watch and the menu.
        m_busLinkOpened = false;
    }
    setRenameShown(renameOffered());
    refresh();
}

void MCCusSCListItemWidget::slot_btnConnect(bool /*isConnect*/)
{
    // A report that comes while the loss is shown is the same loss.
    if (!m_item || m_showingLoss)
        return;
    m_showingLoss = true;
    const QUuid card = m_item->internalUuid();
    const bool networkAttached = isNetworkAttached();
    const QPointer<MCCusSCListItemWidget> alive(this);
    DAPI::StartDetectServer(1000, 30000, 2);
    // The detection restarted here may drop the card and its row while the message is up: the
    // message belongs to the window, and the card is disconnected also without its row.
    ProgressMessageWnd::showMessage(window(), tr("Network error, please check and reconnect."), QPixmap(), 1,
                                    QStringList());
    if (!alive) {
        // Its link closes once it is out of use, also when it left use meanwhile.
        disconnectCard(card, networkAttached);
        return;
    }
    m_showingLoss = false;
    on_btnConnect_clicked(false);
}

void MCCusSCListItemWidget::letGoOfCardOutOfUse()
{
    setMoreShown(false);
    m_checker->stopNetworkChecker();
    if (m_busLinkOpened) {
        m_busLinkOpened = false;
        CardHandle::closeBusLink(m_item->internalUuid());
    }
}

void MCCusSCListItemWidget::on_toolBtnModifyName_clicked()
{
    m_lineEditDeviceName->setReadOnly(false);
    m_lineEditDeviceName->selectAll();
    m_lineEditDeviceName->setFocus();
}

void MCCusSCListItemWidget::slot_toolBtnModifyName_returnPressed()
{
    // The editor's own editingFinished follows and confirms the name.
    m_lineEditDeviceName->setReadOnly(true);
    m_lineEditDeviceName->clearFocus();
}

void MCCusSCListItemWidget::slot_toolBtnModifyName_editingFinished()
{
    const QString text = m_lineEditDeviceName->text();
    const QString shown = m_deviceName->text();
    m_lineEditDeviceName->setReadOnly(true);
    if (text.isEmpty() || text == shown) {
        m_lineEditDeviceName->setText(shown);
        return;
    }
    const QPointer<MCCusSCListItemWidget> alive(this);
    const bool confirmed = MainWindowHelpers::askYesNo(
        this, tr("Question"), tr("Change the send card name: \"%1\", confirm?").arg(text),
        MainWindowHelpers::Ask::Question);
    // The row goes with its card (a detection meanwhile no longer found it), and the question with it.
    if (!alive)
        return;
    if (!confirmed) {
        m_lineEditDeviceName->setText(m_deviceName->text());
        return;
    }
    // The row's card, whichever card the pages work on; none when it went out of use meanwhile.
    const DAPI::EResult result = CardHandle::of(m_item->internalUuid()).WriteDeviceName(text, true, kItemTimeoutMs);
    if (result == DAPI::ER_Success) {
        m_deviceName->setText(text);
        qInfo().noquote() << QStringLiteral("Change the send card name: \"%1\".").arg(text);
    } else {
        m_lineEditDeviceName->setText(m_deviceName->text());
    }
    Core::ICore::showCardListResult(result, kItemResultMs);
}

void MCCusSCListItemWidget::on_toolBtnMore_clicked()
{
    // The row may go with its card while the menu is open, taking the menu with it.
    if (m_ipAction->icon().isNull()) {
        const MenuIcons &icons = menuIcons();
        m_ipAction->setIcon(icons.ip);
        m_hotspotAction->setIcon(icons.hotspot);
        m_masterAction->setIcon(icons.master);
        m_fpgaAction->setIcon(icons.fpga);
        m_cutoutAction->setIcon(icons.cutout);
    }
    const QPointer<QMenu> menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menuSenderCard"));
    menu->addActions(menuActions());
    menu->exec(QCursor::pos());
    delete menu;
}

namespace {

// Reads the card's record and shows it in the dialog, created on first use and raised when it is
// already open: every opening shows the record just read, and OK writes to that card. A failed
// read opens nothing: an empty record written back would wipe the card's.
template <typename Dialog, typename Info>
void openCardDialog(Dialog *&dialog, const QWidget *opener, const QUuid &card,
                    DAPI::EResult (CardHandle::*read)(bool, int) const, Info (CardHandle::*get)() const)
{
    Info info;
    bool answered = false;
    {
        const CardHandle handle = CardHandle::of(card);
        // One stretch: the kept answer is the reply to the read just made of this card.
        const AddressedCard addressed(handle);
        answered = addressed.addressed() && (handle.*read)(true, kItemTimeoutMs) == DAPI::ER_Success;
        if (answered)
            info = (handle.*get)();
    }
    if (!answered) {
        Core::ICore::showCardListMessage(MCCusSCListItemWidget::tr("Read failed."), kItemResultMs);
        return;
    }
    if (!dialog)
        dialog = new Dialog(info, nullptr);
    else
        dialog->setRecord(info);
    dialog->setCard(card);
    WindowPlacement::showOver(dialog, opener);
}

} // namespace

void MCCusSCListItemWidget::slot_ModifyIP()
{
    if (m_item)
        openCardDialog(m_ipDialog, this, m_item->internalUuid(), &CardHandle::ReadDeviceIPInfo,
                       &CardHandle::GetDeviceIPInfo);
}

void MCCusSCListItemWidget::slot_ModifyHotspot()
{
    if (m_item)
        openCardDialog(m_hotspotDialog, this, m_item->internalUuid(), &CardHandle::ReadHotspotInfo,
                       &CardHandle::GetHotspotInfo);
}

void MCCusSCListItemWidget::slot_ChangeMasterStatus(bool checked)
{
    disconnect(m_masterAction, &QAction::toggled, this, &MCCusSCListItemWidget::slot_ChangeMasterStatus);
    const int result = m_item ? CardRole::write(CardHandle::of(m_item), !checked, true, kItemTimeoutMs) : 0;
    if (result != DAPI::ER_Success)
        m_masterAction->setChecked(!checked);
    m_masterAction->setText(m_masterAction->isChecked() ? tr("Master") : tr("Sub-card"));
    connect(m_masterAction, &QAction::toggled, this, &MCCusSCListItemWidget::slot_ChangeMasterStatus);
}

bool MCCusSCListItemWidget::renameOffered() const
{
    return m_item && m_item->isUsing() && (m_item->renameConditionA() || m_item->renameConditionB());
}

void MCCusSCListItemWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    if (renameOffered())
        setRenameShown(true);
}

void MCCusSCListItemWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setRenameShown(false);
}

void MCCusSCListItemWidget::dropRename()
{
    m_lineEditDeviceName->setReadOnly(true);
    m_lineEditDeviceName->setText(m_deviceName->text());
}

bool MCCusSCListItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_lineEditDeviceName || m_lineEditDeviceName->isReadOnly())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        if (m_lineEditDeviceName->isVisible())
            slot_toolBtnModifyName_editingFinished();
        else
            dropRename(); // the row is being hidden or taken out of the list: nothing to ask about
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        // Escape, and Enter on an empty name (which the validator never lets through), end the edit
        // with the old name; otherwise the row would stay in edit mode with nothing to leave it by.
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (key == Qt::Key_Escape || (enter && m_lineEditDeviceName->text().isEmpty())) {
            dropRename();
            m_lineEditDeviceName->clearFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
