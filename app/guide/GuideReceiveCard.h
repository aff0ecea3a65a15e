#pragma once

#include "ItemManagerLinks.h"

#include "shell/AbstractWidget.h"
#include "shell/ShownCard.h"

#include "DAPITypes.h"
#include "PortInfoEntity.h"

#include <QFutureWatcher>
#include <QList>

#include <vector>

class FileUpgradeDataDriver;
class HasErrorProgressBar;
class MCMonitor;
class QComboBox;
class QFrame;
class QGroupBox;
class QPushButton;
class QTableWidget;
class QToolButton;

// The setup guide's receiving-card page ("PageGuideReceiveCard"): the receiving cards behind the
// connected sender card with their versions and packet rates, read on "Refresh"; firmware upgrades
// of the receiving cards (MCU, FPGA and, behind a bus card, the distribute card) to a port and card
// chosen in a dialog; and the light-board parameter import, gamma and HDMI buttons, whose requests
// the guide frame passes on.
class GuideReceiveCard : public AbstractWidget
{
    Q_OBJECT
public:
    explicit GuideReceiveCard(QWidget *parent = nullptr);
    ~GuideReceiveCard() override;

    // While the guide is shown the page hears of connected cards once, directly; while it is hidden
    // not at all. The guide frame calls disconnect before connect when the guide is entered.
    void connectItemManagerSignals();
    void disconnectItemManagerSignals();

    void setActionsEnabled(bool enabled);
    void fillStatusTable(const QList<VDL::RC::tagRCStatusInfo> &records);
    void fillBusCardTable(const std::vector<PortInfoEntity> &ports);

    MCMonitor *monitor() const { return m_monitor; }
    const QFutureWatcher<quint16> &upgradeWatcher() const { return m_watcher; }

signals:
    void sig_ImportFile(bool isGammaFile);
    void sig_questHDMISetting();

public slots:
    void slot_ConnectItem() override;
    void on_btnRCInfoRefresh_clicked();
    void on_btnRCMonitor_clicked();
    void on_btnModuleParamImport_clicked();
    void on_btnGamma_clicked();
    void slot_upgradeTypeChanged(int index);
    void on_btnCancelUpgrade_guide_clicked();
    void onUpgradeFinished();
    void updateUpgardeProgressBar();
    void on_btnHDMI_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildUi();
    // Empties the table and fits the upgrade types and columns to the class of the card in use.
    void applyCardClass();
    // The distribute-card entry only for a bus card in use.
    void fitUpgradeTypes(bool bus);
    // Asks for the port and receiving card and starts the upgrade of that type on that card; false
    // when the chooser was cancelled, the card went or is no longer the page's, or the library
    // refused.
    bool startUpgrade(const CardHandle &card, quint16 type, const QString &path);
    void showOnGuideBar(const QString &text, int milliseconds);
    // Asks the main window for the parameter (false) or gamma (true) import, for the card shown.
    void askToImport(bool gamma);

    QGroupBox *m_infoGroup = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_monitorButton = nullptr;
    QComboBox *m_upgradeTypes = nullptr;
    QPushButton *m_refreshButton = nullptr;
    QFrame *m_upgradeFrame = nullptr;
    HasErrorProgressBar *m_upgradeBar = nullptr;
    QToolButton *m_cancelButton = nullptr;
    QPushButton *m_importButton = nullptr;
    QPushButton *m_gammaButton = nullptr;
    QPushButton *m_hdmiButton = nullptr;

    // The card whose receiving cards the page shows: the card in use when the page was told of it.
    ShownCard m_shownCard;
    MCMonitor *m_monitor = nullptr;
    QFutureWatcher<quint16> m_watcher;
    ItemManagerLinks m_itemManagerLinks;
    FileUpgradeDataDriver *m_upgradeManager = nullptr;
};
