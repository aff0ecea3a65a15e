#pragma once

#include "ItemManagerLinks.h"

#include "shell/AbstractWidget.h"
#include "shell/ShownCard.h"

#include "SCItemTypes.h"

#include <QFutureWatcher>
#include <QMap>
#include <QString>
#include <QUuid>

namespace ChipUpgradeSteps {
struct Versions;
}

class HasErrorProgressBar;
class MCCusSwitchButton;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The setup guide's sender-card page ("PageGuideSenderCard"): the sender cards detection has found
// (the main window's list, borrowed while the guide is up), the chip versions of the connected card,
// MCU, FPGA and HDMI firmware upgrades from a file with progress and cancel, the restart of the
// card after an upgrade, the card's "3.0 System" protocol switch and, on cards of class 2, the FPGA
// video resolution.
class GuideSenderCard : public AbstractWidget
{
    Q_OBJECT
public:
    explicit GuideSenderCard(QWidget *parent = nullptr);
    ~GuideSenderCard() override;

    // The item manager connects the page with the card's id; the base's overload stays as it is.
    using AbstractWidget::slot_ConnectItem;

    // While the guide is shown each of the item manager's six signals reaches the page once, and
    // while it is hidden not at all: the guide frame disconnects before it connects.
    void connectItemManagerSignals();
    // Also empties the four version labels the replies fill.
    void disconnectItemManagerSignals();
    // Borrows the main window's sender-card list into the page's left frame.
    void insertSenderCardList();

    void refreshVersions();
    void showVersions(const ChipUpgradeSteps::Versions &versions);
    void setUpgradeButtonsVisible(bool shown);
    // The versions' box names the card it shows.
    void nameShownCard();
    // Shows the resolution box, linked and showing no choice, or hides and unlinks it.
    void offerResolution(bool offered);
    // Kept for the rows of sender cards that are to be locked during an upgrade and until the card's
    // restart is dealt with; the page locks none of the borrowed list's rows.
    void setSenderCardItemsEnabled(bool enabled);
    bool senderCardItemsEnabled() const { return m_senderCardItemsEnabled; }

    int currentUpgradeType() const { return m_currentUpgradeType; }
    int cardClass() const { return m_cardClass; }
    VDL::SCItem::tagNetInfo cardIdentity() const { return m_cardIdentity; }
    bool restartPending() const { return m_restartPending; }
    const QFutureWatcher<quint16> &upgradeWatcher() const { return m_watcher; }

    // Kind of the restart prompt after a successful upgrade of that type on a card of that class;
    // -1 for none.
    static int restartPromptKind(int cardClass, int upgradeType);

    quint16 onParseReadMCUAppVersion(const QByteArray &data) override;
    quint16 onParseReadMCUBootVersion(const QByteArray &data) override;
    quint16 onParseReadAndroidVersion(const QByteArray &data) override;
    quint16 onParseReadSCFPGARegister(const QByteArray &data) override;
    quint16 onParseReadHDMIVersion(const QByteArray &data) override;

signals:
    // kind: the restart prompt's kind (Core::WarningSCRestartDialog).
    void sig_RestartFromSubPage(VDL::SCItem::tagNetInfo info, int kind = 0);
    void sig_curSCItemOnline();
    void sig_curSCItemOffline();
    void sig_UpgradeChipState(bool bUpgrading);

public slots:
    void slot_DetectComplit();
    void slot_ConnectItem(QUuid internalUuid);
    void slot_SenderCardOnline(VDL::SCItem::tagDetectItemInfo info);
    void slot_SenderCardOffline(VDL::SCItem::tagDetectItemInfo info);
    void slot_StartDetect();
    void slot_DisConnectItem(QUuid internalUuid) override;
    void on_toolBtnRefreshSCList_clicked();
    void on_btnUpgradeMCU_clicked();
    void on_btnUpgradeFPGA_clicked();
    void on_btnUpgradeHDMI_clicked();
    void on_btnSwitch3_0Sys_clicked();
    void onUpgradeFinished();
    void updateUpgardeProgressBar();
    // The answers of the guide's restart prompt for this page's card.
    void slot_ManualRestartComplete();
    void slot_RestartLater();
    void slot_comboBoxNT68400Resolutions_IndexChanged(int d);

private:
    void buildUi();
    void linkItemManager(Qt::ConnectionType queued);
    void upgradeButtonClicked(QPushButton *button);
    void startUpgrade(int type);
    // Notes the upgrade now running and the card it goes to.
    void takeUpgradeCard(const CardHandle &card);
    QPushButton *buttonOf(int type) const;
    HasErrorProgressBar *barOf(int type) const;
    void setVersion(QLabel *label, const QString &text);
    // The versions read again, those shown before cleared first.
    void readVersionsAfresh();
    // The card the page shows (the card in use when it shows none).
    CardHandle card() const;
    bool isBusCard() const;
    // True for a detection notice of the card whose restart the page follows.
    bool isFollowedCard(const VDL::SCItem::tagDetectItemInfo &info) const;
    void showOnGuideBar(const QString &text, int milliseconds = 0);
    // The main window's card list: where this page shows it, or else in the main window.
    QListWidget *cardList() const;

    QFrame *m_frameSCList = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QToolButton *m_refreshListButton = nullptr;
    QGroupBox *m_versionsBox = nullptr;
    QLabel *m_mcuVersion = nullptr;
    QLabel *m_mcuBootVersion = nullptr;
    QLabel *m_androidVersion = nullptr;
    QLabel *m_fpgaVersion = nullptr;
    QLabel *m_hdmiVersion = nullptr;
    QPushButton *m_mcuButton = nullptr;
    QPushButton *m_fpgaButton = nullptr;
    QPushButton *m_hdmiButton = nullptr;
    HasErrorProgressBar *m_mcuBar = nullptr;
    HasErrorProgressBar *m_fpgaBar = nullptr;
    HasErrorProgressBar *m_hdmiBar = nullptr;
    MCCusSwitchButton *m_protocolSwitch = nullptr;
    QLabel *m_resolutionLabel = nullptr;
    QComboBox *m_resolutions = nullptr;
    int m_resolutionTaken = -1; // the box's entry the shown card last took

    // Object names of the upgrade buttons and bars -> upgrade type.
    QMap<QString, int> m_buttonTypes;
    QMap<QString, int> m_barTypes;
    int m_currentUpgradeType = 0xF011;
    // The card the page shows: the card in use, followed as it changes.
    ShownCard m_shownCard;
    VDL::SCItem::tagNetInfo m_cardIdentity;
    int m_cardClass = 0;
    // The upgrade the page watches and the card it went to: the restart that follows is that card's,
    // whichever card is in use when it ends.
    QFuture<quint16> m_upgrade;
    // The card of the page's upgrade until its end has been dealt with; none while no upgrade runs.
    QUuid m_upgradeCard;
    VDL::SCItem::tagNetInfo m_upgradeCardIdentity;
    int m_upgradeCardClass = 0;
    bool m_restartPending = false;
    // The card whose restart the page follows: a card going offline is also disconnected, which
    // empties the identity above, and its coming back must still be recognised.
    VDL::SCItem::tagNetInfo m_restartingCard;
    bool m_senderCardItemsEnabled = true;
    QFutureWatcher<quint16> m_watcher;
    ItemManagerLinks m_itemManagerLinks;
};
