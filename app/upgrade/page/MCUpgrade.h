#pragma once

#include "shell/AbstractWidget.h"
#include "shell/ShownCard.h"
#include "shell/WarningSCRestartDialog.h"

#include <QFutureWatcher>
#include <QList>
#include <QUuid>

#include <memory>

class ProgressWindow;
class QGroupBox;
class QProgressBar;
class UpgradeManagerDlg;
class UpgradeProgressEntity;

// The firmware upgrade page ("PageMCUpgrade"): shows the chip versions of the sender card in use
// and sends one firmware or correction-data file to the card, its HDMI chip or its receiving cards,
// watching the device library's upgrade future; after a sender-card chip upgrade it leads the user
// through the card's restart. For bus cards the progress comes from the devices' publications,
// through the progress window registered with the device library. It also shows the
// receiving-card page's information group, when that page exists, and builds the bus upgrade
// dialog (kept hidden behind "OTA").
class MCUpgrade : public AbstractWidget
{
    Q_OBJECT

public:
    explicit MCUpgrade(QWidget *parent = nullptr);
    ~MCUpgrade() override;

    // The main window calls the overload with the card's id; the base's stays as it is.
    using AbstractWidget::slot_ConnectItem;

    static QString upgradeTypeName(int type);
    // The upgrade type as the type box shows it; empty for a type the page does not offer.
    static QString typeText(int type);
    static QString upgradeStatusName(int status);
    // Kind of the restart prompt after a successful upgrade of that type on a card of that class;
    // -1 for none.
    static int restartPromptKind(int cardClass, int upgradeType);
    // Rows the port and receiving-card chooser shows for that card (EDisplayType).
    static int chooserDisplayType(const QUuid &card = ShownCard::cardInUse());

    void setUIEnabled(bool enabled);
    void updateUpgrade();
    void resetVersionInfo();
    void updateReceiveCardColumns();
    void updateUpgradeTypes();

    quint16 onParseReadMCUAppVersion(const QByteArray &data) override;
    quint16 onParseReadMCUBootVersion(const QByteArray &data) override;
    quint16 onParseReadAndroidVersion(const QByteArray &data) override;
    quint16 onParseReadSCFPGARegister(const QByteArray &data) override;
    quint16 onParseReadHDMIVersion(const QByteArray &data) override;

    int upgradeType() const { return m_upgradeType; }
    int cardClass() const { return m_cardClass; }
    UpgradeManagerDlg *upgradeDialog() const { return m_upgradeDialog; }

signals:
    void upgradeResultReady(quint16 result);
    void requestStopUpgrade();
    void sig_setUIEnabled(bool bEnabled);

public slots:
    void slot_ConnectItem(QUuid internalUuid);
    void slot_EnterNavigatPage() override;
    void slot_DisConnectItem(QUuid internalUuid) override;
    void on_btnSelectFile_clicked();
    void on_btnUpgrade_clicked();
    void on_btnClearFilePath_clicked();
    void slot_upgradeTypeChanged(int index);
    void onUpgradeFinished();
    void updateUpgardeProgressBar();
    void on_toolBtnWarning_clicked();
    void slot_RestartSCLater();
    void slot_hideBtnRestartWarning();
    void on_btnRefresh_clicked();
    void slot_updateProgress(UpgradeProgressEntity &stuUpgradeProgressEntity);
    void on_progressBar3rd_valueChanged(int value);
    void on_btnOTA_clicked();

private:
    struct Form;

    void buildUi();
    void arrangeLayout();
    // Asks the card shown for its versions; the answers show as they come.
    void readVersions();
    // Whether the card the page shows, which the bus dialog acts on, is still connected; when it
    // is not, the dialog says so.
    bool dialogCardConnected();
    // Watches the future, or nothing (signals blocked) when watch is false.
    void watchUpgrade(bool watch);
    bool watchesRunningUpgrade() const;
    // Back to idle after a refused start.
    void showRefusedStart(quint16 result);
    // Why an upgrade was not started, on the page's status line and the status bar.
    void showStatus(const QString &text);
    void promptRestart(int kind);
    // The answer of a prompt this page opened.
    void takeRestartAnswer(Core::WarningSCRestartDialog::Answer answer);
    // Ends the detection pause the watched upgrade holds, once.
    void resumeDetection();

    Form *ui;
    QFutureWatcher<quint16> m_watcher;
    int m_upgradeType = 0xF011;
    int m_cardClass = 0;
    // The card whose versions and upgrade the page shows.
    ShownCard m_shownCard;
    QGroupBox *m_infoGroupBox = nullptr;
    std::shared_ptr<ProgressWindow> m_progressWindow;
    QList<QProgressBar *> m_observedBars;
    UpgradeManagerDlg *m_upgradeDialog = nullptr;
    // The upgrade this page started, so that one started elsewhere is not taken for it, with the
    // card it went to, its type and that card's class (the restart prompt follows them).
    QFuture<quint16> m_startedUpgrade;
    QUuid m_startedCard;
    int m_startedType = 0;
    int m_startedCardClass = 0;
    bool m_holdsDetectionPause = false;
    // Counts the clicks on Refresh: only the latest one reads and speaks when its pause is over.
    int m_refreshes = 0;
};
