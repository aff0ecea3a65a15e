#pragma once

#include "quillet_export.h"

#include <QWidget>

class IFileUpgradeManger;
class MCCusFileUpgradeWidgetPrivate;
class QComboBox;
class QPushButton;
class QProgressBar;
class QState;
class QStateMachine;

// One table cell that upgrades a receiving card with a file the user picks: Upgrade, then a
// progress bar with Cancel while it runs, then the final progress text with Back. It reaches the
// device only through `upgradeManager`, which the host sets and keeps owning.
class QUILLET_EXPORT MCCusFileUpgradeWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr unsigned short kAnyFileType = 0xFFFF;
    static constexpr unsigned short kReceivingCardFpga = 0xF022;
    static constexpr int kFadeMs = 500;

    explicit MCCusFileUpgradeWidget(unsigned short fileType = kAnyFileType, QWidget *parent = nullptr);
    ~MCCusFileUpgradeWidget() override;

    void setPortIndex(unsigned char port);
    unsigned char portIndex() const;
    void setModuleIndex(unsigned char index);
    unsigned short moduleIndex() const;
    // Attaches to an upgrade that is already running for this cell; false when there is none.
    bool startRefresh();

    QStateMachine *stateMachine() const { return m_machine; }
    QState *prepareState() const { return m_prepare; }
    QState *upgradingState() const { return m_upgrading; }
    QState *backState() const { return m_back; }

    IFileUpgradeManger *upgradeManager = nullptr;

signals:
    void sig_PrepareUpgrade();
    void sig_Upgrading();
    void sig_UpgradingBack();

public slots:
    void slot_btnUpgrade_clicked();
    void slot_btnUpgradeCancel_clicked();
    void onUpgradeFinished();
    void updateUpgardeProgressBar();

private:
    void buildStates();
    void watchUpgrade();

    MCCusFileUpgradeWidgetPrivate *d;
    QComboBox *m_comboBox;
    QPushButton *m_upgradeButton;
    QProgressBar *m_progressBar;
    QPushButton *m_cancelButton;
    QPushButton *m_backButton;
    QStateMachine *m_machine = nullptr;
    QState *m_prepare = nullptr;
    QState *m_upgrading = nullptr;
    QState *m_back = nullptr;
};
