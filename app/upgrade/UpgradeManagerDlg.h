#pragma once

#include "UpgradeJsonHelper.h"

#include <QWidget>

#include <functional>
#include <map>
#include <string>

class QLabel;
class QProgressBar;
class UpgradeVersionEntity;

// The window in which the programs of bus devices are upgraded: "CheckUpgrade" offers the PC's
// upgrade manager on the bus and asks the devices to register, "DownLoad" asks the update service
// about every registered program and fetches the packages, and each row hands its package file on.
// Rows are matched to service keys by the program names of the key configuration. The window names
// no bus of its own: its owner says how the bus is reached (the program through the device it
// shows, the bus test program through its test device).
class UpgradeManagerDlg : public QWidget
{
    Q_OBJECT

public:
    // What a row's "Upgrade" button does with its package file (upgrade type, file path).
    using RowUpgradeAction = std::function<void(quint16 type, const QString &path)>;
    // What a device's program registers.
    using Registration = std::function<void(UpgradeVersionEntity info)>;
    // Serves the registration of a worker on the bus broker of the device at that address (empty:
    // the bus's default) from now on; the bus calls it on its own thread while the process lives.
    using RegistryOffer = std::function<void(const QString &address, Registration registration)>;
    // Publishes the devices' request to register, waiting at most that long.
    using RegistrationRequest = std::function<void(long long timeoutMs)>;
    // Whether the device can be asked now; when it cannot, it has told the user why.
    using CheckPermit = std::function<bool()>;

    // address: the device whose bus broker the worker registers with; empty leaves it unset.
    explicit UpgradeManagerDlg(const QString &address, QWidget *parent = nullptr);
    ~UpgradeManagerDlg() override;

    // Unset, "CheckUpgrade" offers no worker and asks no device.
    void setRegistryOffer(RegistryOffer offer) { m_registryOffer = std::move(offer); }
    void setRegistrationRequest(RegistrationRequest request) { m_registrationRequest = std::move(request); }
    // Unset, "CheckUpgrade" always goes ahead.
    void setCheckPermit(CheckPermit permit) { m_checkPermit = std::move(permit); }

    // Unset, the row buttons do nothing.
    void setRowUpgradeAction(RowUpgradeAction action) { m_rowUpgradeAction = std::move(action); }
    // Unset, "Ok" closes the window.
    void setOkAction(std::function<void()> action) { m_okAction = std::move(action); }
    // The package list as last loaded, keyed by otaKey.
    const OtaPackageList &packageList() const { return m_packageList; }

public slots:
    void on_CheckUpgradBtn_clicked();
    void on_DownLoadBtn_clicked();
    void on_CancelBtn_clicked();
    void on_OKBtn_clicked();
    void slot_UpdateUpgradeInfo();
    void on_btnSendCard_clicked();
    void on_btnHDMI_clicked();
    void on_btnReceiveCard_clicked();
    void on_btnDistributeCard_clicked();
    void on_btnReceiveCardMCU_clicked();
    void on_btnAndroidSystem_clicked();

private:
    struct Form;
    struct Row;

    void buildUi();
    void setRowsEnabled(bool enabled);
    // Hands the row's package file to the row action once it is what the service announced.
    void upgradeRow(int row, quint16 type);
    bool packageFileIntact(const QByteArray &key, const QString &path) const;

    Form *ui;
    QString m_address;
    RegistryOffer m_registryOffer;
    RegistrationRequest m_registrationRequest;
    CheckPermit m_checkPermit;
    std::map<std::string, QProgressBar *> rowProgressBars;
    std::map<QByteArray, QWidget *> rowFrames;
    OtaPackageList m_packageList;
    // Key of the package each row shows last, by row frame.
    std::map<QWidget *, QByteArray> m_rowPackages;
    RowUpgradeAction m_rowUpgradeAction;
    std::function<void()> m_okAction;
};
