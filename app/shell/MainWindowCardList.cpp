// The main window's sender-card list: the cards connected and gone, which the pages are told of, the
// detection and its refresh, the list's rows, its hint row and the LAN warning.
#include "MainWindow.h"

#include "AbstractWidget.h"
#include "ICore.h"
#include "MCCusSCListItemWidget.h"
#include "MainWindowHelpers.h"
#include "MaskWidget.h"
#include "PageLinks.h"
#include "PageNavigator.h"
#include "ShellPages.h"
#include "ShownCard.h"

#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "device/AddressedCard.h"
#include "device/CardHandle.h"
#include "device/ItemManagerRelay.h"

#include <DAPI.h>
#include <VDLAbstractSCItem.h>
#include <VDLSCItemManager.h>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

namespace Core {
namespace Internal {

namespace {

using namespace ShellPages;

constexpr int kRefreshDoneMs = 1000;
constexpr int kCardListResultMs = 2500;
constexpr int kCardListTimeoutMs = 2000;
// Rows and the hint row share the list's width.
constexpr int kRowWidth = MCCusSCListItemWidget::kRowWidth;
const QString kHintIcon = QStringLiteral(":/Resources/Normal/Guide/Warning.svg");

// The pages told of a disconnection, in this order.
const char *const kDisconnectOrder[] = {kConnection, kScreen,  kUpgrade,  kSenderCard, kReceiveCard,
                                        kGap,        kCorrect, kMonitor, kParaEngine, kColorCtrl};

} // namespace

// Sender cards connected and gone ----------------------------------------------------------------

void MainWindow::slot_ConnectItem(QUuid internalUuid)
{
    if (!m_navigationGroup)
        return;
    refreshSenderCardList();
    const VDL::SCItem::VDLAbstractSCItem *item =
        VDL::SCItem::VDLSCItemManager::getInstance()->getItemByInternalUuid(internalUuid);
    const int cardClass = item ? item->senderCardClass() : 0;

    if (mode() == 0)
        PageLinks::call(page(kUsermode), "setCurrentPage", MainWindowHelpers::userModeStackPage(cardClass));
    // A card back from the screen page's single box has its own wiring again before the connection
    // page reads it.
    AbstractWidget *screen = page(kScreen);
    PageLinks::call(screen, "endPreStoredDisplay");
    if (AbstractWidget *connection = page(kConnection))
        connection->slot_ConnectItem();
    // User mode shows the screen page's settings alone: the professional page checked last stays
    // hidden and is not told.
    const int id = mode() == 0 ? 0 : m_navigationGroup->checkedId();
    if (id != 0)
        PageLinks::call(screen, "slot_ConnectItemInOtherPage", internalUuid);

    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    if (mask)
        mask->showMask(tr("Getting data..."));

    bool screenDone = false;
    if (!DAPI::GetUsingItemList().isEmpty()) {
        PageLinks::call(screen, "slot_ConnectItem", internalUuid);
        screenDone = true;
    }
    switch (id) {
    case 0:
        if (!screenDone)
            PageLinks::call(screen, "slot_ConnectItem", internalUuid);
        break;
    case 2:
    case 4:
    case 5:
    case 9:
        if (AbstractWidget *current = pageById(id))
            current->slot_ConnectItem();
        break;
    case 6:
    case 8:
        PageLinks::call(pageById(id), "slot_ConnectItem", internalUuid);
        break;
    case 7:
        // The colour page goes on showing the card it read on entry; one that shows none (its card
        // went, or none was in use as it was entered) reads the card that came, which its controls
        // then act on.
        if (PageLinks::ask<QUuid>(pageById(id), "shownCard").value_or(QUuid()).isNull())
            PageLinks::call(pageById(id), "slot_ConnectItem", internalUuid);
        break;
    default:
        break;
    }

    if (mode() == 0)
        refreshUserModeDevicePanel();
    if (cardClass == 5) {
        // The card connected, which another card connected since may have followed as the card
        // in use; nothing when it is no longer in use.
        CardHandle::of(internalUuid)
            .SendTimeToTriggerBrightnessCtrlStrategy(MainWindowHelpers::bcdTimeStamp(m_parts.clock()), true, kCardListTimeoutMs);
    }
    if (mask)
        mask->hideMask(true, QString());
}

void MainWindow::useCard(const QUuid &internalUuid)
{
    if (!m_navigationGroup || ShownCard::cardInUse() == internalUuid)
        return;
    // Each card's work is its own document's: taking another card into use drops none, and asks
    // nothing.
    const DAPI::EResult result = DAPI::SetUsingItemByInternalUuid(internalUuid);
    if (result != DAPI::ER_Success) {
        // The card went between the click and now: the user learns why nothing changed.
        if (MCCusSCListItemWidget *row = MCCusSCListItemWidget::rowOf(m_form.listSenderCard, internalUuid))
            row->tellUseRefused(result);
        refreshSenderCardList();
        return;
    }
    // The bus calls of the pages go to the card now in use.
    addressBusCardInUse();
    slot_ConnectItem(internalUuid);
    // The setup guide's pages hear of it as of a connect.
    if (ItemManagerRelay *relay = ItemManagerRelay::instance())
        emit relay->sig_ConnectItem(internalUuid);
}

void MainWindow::refreshUserModeDevicePanel()
{
    QObject *screen = page(kScreen);
    if (CardHandle::inUse().isBus()) {
        if (QWidget *pip = PageLinks::widget(screen, "hdmiChipSettingDlg")) {
            PageLinks::call(pip, "setInitializing", true);
            PageLinks::call(pip, "on_RefreshBtn_clicked");
            PageLinks::call(pip, "on_pushButtonRefresh_clicked");
            PageLinks::call(pip, "setInitializing", false);
        }
    } else if (QWidget *hdmi = PageLinks::widget(screen, "hdmiChipAdvSetting")) {
        PageLinks::call(hdmi, "setRefreshGuards", true);
        PageLinks::call(hdmi, "initFromDevice");
    }
}

void MainWindow::slot_DisConnectItem(QUuid internalUuid)
{
    if (!m_navigationGroup)
        return;
    if (const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver())
        driver->setPCBCategory(QString());
    // The bus may still point at the card that went: the pages' bus calls go to the card in use.
    addressBusCardInUse();
    // The user-mode page follows the card still in use, or shows nothing when none is left.
    if (AbstractWidget *usermode = page(kUsermode))
        usermode->slot_EnterNavigatPage();
    for (const char *name : kDisconnectOrder) {
        if (AbstractWidget *target = page(name))
            target->slot_DisConnectItem(internalUuid);
    }
    // User mode shows the split screen of the card still in use, read afresh.
    if (mode() == 0 && !DAPI::GetUsingItemList().isEmpty())
        refreshUserModeDevicePanel();
    DAPI::QuitDetectCoolingTime(internalUuid);
    // The card's row would otherwise offer to disconnect a card that is gone until the next scan.
    refreshSenderCardList();
}

void MainWindow::slot_SenderCardOnline(VDL::SCItem::SDetectItemInfo /*info*/)
{
}

void MainWindow::slot_SenderCardOffline(VDL::SCItem::SDetectItemInfo info)
{
    // The card in use was dropped as silent: its row no longer shows what the last scan found.
    if (MCCusSCListItemWidget *row = MCCusSCListItemWidget::rowOf(m_form.listSenderCard, info.internalUuid))
        row->markUnanswered();
}

void MainWindow::slot_shortcutKeys()
{
}

void MainWindow::slot_checkForUpdates()
{
}

// Sender-card list --------------------------------------------------------------------------------

void MainWindow::connectItemManagerSignals()
{
    if (!m_itemManagerConnections.isEmpty())
        return;
    using Manager = VDL::SCItem::VDLSCItemManager;
    Manager *manager = Manager::getInstance();
    const auto queued = Qt::QueuedConnection;
    m_itemManagerConnections = {
        connect(manager, &Manager::sig_StartDetect, this, &MainWindow::slot_StartDetect, queued),
        connect(manager, &Manager::sig_DetectComplit, this, &MainWindow::slot_DetectComplit, queued),
        connect(manager, &Manager::sig_SenderCardOnline, this, &MainWindow::slot_SenderCardOnline, queued),
        connect(manager, &Manager::sig_SenderCardOffline, this, &MainWindow::slot_SenderCardOffline, queued),
        connect(manager, &Manager::sig_ConnectItem, this, &MainWindow::slot_ConnectItem, queued),
        connect(manager, &Manager::sig_DisConnectItem, this, &MainWindow::slot_DisConnectItem, queued),
    };
}

void MainWindow::disconnectItemManagerSignals()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_itemManagerConnections))
        disconnect(connection);
    m_itemManagerConnections.clear();
}

void MainWindow::slot_StartDetect()
{
    ICore::showStatusMessage(tr("Refreshing..."), 0);
}

void MainWindow::slot_DetectComplit()
{
    ICore::showStatusMessage(tr("Refresh complete."), kRefreshDoneMs);
    setDetecting(false);
    refreshSenderCardList();
}

void MainWindow::on_toolBtnRefreshSCList_clicked()
{
    startDetection();
}

void MainWindow::startDetection()
{
    const DAPI::EResult result = DAPI::StartDetectServer(1000, 30000, 2);
    // A detection that did not start never completes: the button stays usable for another try.
    setDetecting(result == DAPI::ER_Success);
    if (result != DAPI::ER_Success)
        ICore::showResultMessage(result, kCardListResultMs);
}

void MainWindow::setDetecting(bool detecting)
{
    m_detecting = detecting;
    m_form.toolBtnRefreshSCList->setEnabled(!detecting && m_rowsEnabled);
}

void MainWindow::on_toolBtnSCListHide_clicked()
{
    m_form.frameSCList->hide();
    m_form.frameShow->show();
}

void MainWindow::on_toolBtnSCListShow_clicked()
{
    m_form.frameShow->hide();
    m_form.frameSCList->show();
}

void MainWindow::on_tbtn_search_clicked()
{
}

void MainWindow::on_tbtn_reset_clicked()
{
}

void MainWindow::clearList()
{
    // Clearing deletes the items, rows and hint alike; nothing may keep pointing at them.
    m_form.listSenderCard->clear();
    m_rows.clear();
    m_hintShown = false;
}

void MainWindow::addHintRow()
{
    auto *hint = new QWidget;
    hint->setObjectName(QStringLiteral("widgetLanHint"));
    hint->setFixedSize(kRowWidth, 121);
    hint->setStyleSheet(QStringLiteral("background-color: #27374D;"));
    auto *row = new QHBoxLayout(hint);
    row->setContentsMargins(4, 0, 4, 0);
    auto *icon = new QLabel(hint);
    const QPixmap pixmap(kHintIcon);
    icon->setPixmap(pixmap);
    icon->setFixedSize(pixmap.size());
    auto *text = new QLabel(tr("Please keep the sending card on the same LAN as the computer"), hint);
    text->setObjectName(QStringLiteral("labelLanHint"));
    text->setWordWrap(true);
    row->addWidget(icon);
    row->addWidget(text, 1);
    auto *item = new QListWidgetItem(m_form.listSenderCard);
    item->setSizeHint(hint->size());
    item->setFlags(Qt::NoItemFlags);
    m_form.listSenderCard->setItemWidget(item, hint);
    m_hintShown = true;
}

void MainWindow::removeHintRow()
{
    QListWidget *list = m_form.listSenderCard;
    for (int i = list->count() - 1; i >= 0; --i) {
        const QWidget *widget = list->itemWidget(list->item(i));
        if (widget && widget->objectName() == QLatin1String("widgetLanHint"))
            delete list->takeItem(i);
    }
    m_hintShown = false;
}

void MainWindow::showLanWarning()
{
    // The warning stands for "no sender card known": beside a card's row it goes.
    if (!DAPI::GetAllItemList().isEmpty()) {
        if (m_hintShown)
            removeHintRow();
    } else if (!m_hintShown) {
        addHintRow();
    }
}

void MainWindow::refreshSenderCardList()
{
    const QList<VDL::SCItem::VDLAbstractSCItem *> items = DAPI::GetAllItemList();
    if (items.isEmpty()) {
        if (m_rows.isEmpty())
            clearList();
        if (!m_hintShown)
            addHintRow();
    } else if (m_hintShown) {
        // The hint may stand beside rows (the setup guide shows it after each detection): it goes
        // alone, and the rows keep what they run for their cards.
        removeHintRow();
    }

    for (VDL::SCItem::VDLAbstractSCItem *card : items) {
        const QUuid uuid = card->internalUuid();
        if (QListWidgetItem *item = m_rows.value(uuid)) {
            if (auto *row = qobject_cast<MCCusSCListItemWidget *>(m_form.listSenderCard->itemWidget(item)))
                row->refresh();
            continue;
        }
        auto *row = new MCCusSCListItemWidget(m_form.listSenderCard->viewport());
        row->setItem(card);
        // The sender-card page is asked for when a row's switch is used, not for every listed card.
        // The settings are the row's card's, which need not be the card in use.
        connect(row, &MCCusSCListItemWidget::useRequested, this, &MainWindow::useCard, Qt::QueuedConnection);
        connect(row, &MCCusSCListItemWidget::MasterSettingToggled, this,
                [this](bool checked) { PageLinks::call(page(kSenderCard), "slot_MasterSettingChecked", checked); });
        connect(row, &MCCusSCListItemWidget::FPGAVideoSettingToggled, this,
                [this, uuid] { PageLinks::call(page(kSenderCard), "slot_OtherSettingChangePage", 0, uuid); });
        connect(row, &MCCusSCListItemWidget::CutoutSettingToggled, this,
                [this, uuid] { PageLinks::call(page(kSenderCard), "slot_OtherSettingChangePage", 1, uuid); });
        auto *item = new QListWidgetItem(m_form.listSenderCard);
        item->setSizeHint(QSize(kRowWidth, row->sizeHint().height()));
        item->setFlags(Qt::ItemIsEnabled);
        m_form.listSenderCard->setItemWidget(item, row);
        row->setEnabled(m_rowsEnabled);
        m_rows.insert(uuid, item);
    }

    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (DAPI::GetItemByInternalUuid(it.key())) {
            ++it;
            continue;
        }
        // A card the library no longer knows is out of use: a network-attached one's bus link goes
        // with its row, also when no loss was reported for it (a card not watched).
        const auto *row = qobject_cast<MCCusSCListItemWidget *>(m_form.listSenderCard->itemWidget(it.value()));
        if (row && row->item() && MainWindowHelpers::isNetworkAttached(row->item()->senderCardClass()))
            CardHandle::closeBusLink(it.key());
        delete m_form.listSenderCard->takeItem(m_form.listSenderCard->row(it.value()));
        it = m_rows.erase(it);
    }
}

void MainWindow::refreshRowOf(VDL::SCItem::VDLAbstractSCItem *item)
{
    if (!item)
        return;
    if (QListWidgetItem *entry = m_rows.value(item->internalUuid())) {
        if (auto *row = qobject_cast<MCCusSCListItemWidget *>(m_form.listSenderCard->itemWidget(entry)))
            row->refresh();
    }
}

} // namespace Internal
} // namespace Core
