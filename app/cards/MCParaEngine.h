#pragma once

#include "shell/AbstractWidget.h"
#include "shell/ShownCard.h"

#include <QPointer>
#include <QUuid>

class MCCusSwitchButton;
class VDLConnection;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;

// The device page "PageMCParaEngine": the screen page's module-parameter dialog on the left, and on
// the right the register tools of the sender-card and receiving-card pages in two tabs with one row
// of buttons that drive them, the receiving cards' Save and the dialog's export. The page builds no
// register tool: it moves each card page's group "groupBox_3" into a tab, hides the group's own
// action buttons and presses them by emitting their clicked(); slots and state stay with the card
// pages. It finds the other pages by name, so it is built after them. The pages and the dialog are
// reached through these operations, by name: screen page "moduleParamDialog()" -> QWidget*;
// dialog "SetConnection(VDLConnection*)", "setFutureListValid(bool)",
// "setSmartSettingBtnVisible(bool)", "setGrayFineVisibility(bool)", "setHyperBitEnabled(bool)",
// "setHyperBitIsChecked(bool)", "setHyperBit2Enabled(bool)", "setHyperBit2IsChecked(bool)" and
// "ExportonModuleParam()". The dialog stays where the Qt parent tree puts it: the page only holds
// guarded pointers to it.
class MCParaEngine : public AbstractWidget
{
    Q_OBJECT
public:
    explicit MCParaEngine(QWidget *parent = nullptr);
    ~MCParaEngine() override;

    using AbstractWidget::slot_ConnectItem;
    void slot_DisConnectItem(QUuid internalUuid) override;

    VDLConnection *connection() const { return m_Connection; }

public slots:
    // The main window calls it after making the page current.
    void refresh();

    void on_btn_Import_Para_clicked();
    void on_btn_read_clicked();
    void on_btn_send_clicked();
    void on_btn_export_para_clicked();
    void on_btn_save_clicked();
    void on_btn_regSwitch_clicked();
    // Reads the connection and hands it and the feature switches to the dialog; the id is not used.
    void slot_ConnectItem(QUuid internalUuid);
    // True while the dialog exports the module parameters of the card it asks about.
    bool blockDisConnectItem() override;

private:
    struct Form
    {
        QHBoxLayout *horizontalLayout = nullptr;
        QFrame *frame_mid = nullptr;
        QFrame *frame_right = nullptr;
        QFrame *frame = nullptr;
        QLabel *label = nullptr;
        MCCusSwitchButton *btn_regSwitch = nullptr;
        QFrame *frame_reg = nullptr;
        QVBoxLayout *verticalLayout_reg = nullptr;
        QFrame *frame_2 = nullptr;
        QFrame *frame_tip = nullptr;
        QLabel *label_icon = nullptr;
        QLabel *label_regTiip = nullptr;
        QGridLayout *gridLayout_2 = nullptr;
        QPushButton *btn_Import_Para = nullptr;
        QPushButton *btn_read = nullptr;
        QPushButton *btn_send = nullptr;
        QPushButton *btn_export_para = nullptr;
        QPushButton *btn_save = nullptr;
    };

    void buildUi();
    void hostSetting();
    void buildRegisterTabs();
    void hideReplacedButtons();
    void hideReplacedDialogControls();
    // Emits clicked() of the named push button in the current register tab, when there is one.
    void pressInCurrentTab(const char *name);
    // True when a click reaches the card the page shows; otherwise a tip says why nothing is done.
    bool actsOnShownCard();
    void resetDialogSwitches();

    Form *ui = nullptr;
    QPointer<QWidget> m_Setting;
    QVBoxLayout *m_SettingLayout = nullptr;
    QTabWidget *m_TabWidget = nullptr;
    QWidget *m_SenderCardTab = nullptr;
    QWidget *m_ReceiveCardTab = nullptr;
    QPointer<QLineEdit> m_RCLineEditRegAddr;
    QPointer<QSpinBox> m_RCSpinBoxRegLength;
    VDLConnection *m_Connection = nullptr;
    // The dialog the refreshes feed, taken from the screen page on the first refresh.
    QPointer<QWidget> m_SettingInUse;
    // The card the dialog was last fed from.
    ShownCard m_shownCard;
    // The card whose module parameters the dialog exports now; null outside an export.
    QUuid m_exporting;
    // The first other card the page heard come into use during the export, also when the card
    // exported came back into use afterwards: the dialog may have read that one. Its name is kept
    // as it was then: a card unplugged since is forgotten by the next scan, name and all.
    QUuid m_usedDuringExport;
    QString m_usedDuringExportName;
};
