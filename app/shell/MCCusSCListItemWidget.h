#pragma once

#include <QPointer>
#include <QWidget>

class NetworkChecker;
class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class SCListItemFrame;
class SetHotspotDlg;
class SetSingleSenderIpDlg;

namespace VDL {
namespace SCItem {
class VDLAbstractSCItem;
}
} // namespace VDL

// One entry of the sender-card list: the card's status, address, type, backup role and name; it
// connects and disconnects the card, renames it, and offers by card class a menu with the card's
// address and hotspot dialogs, its master or sub-card role and the FPGA video and cutout
// settings. While a network-attached card is connected, a network checker watches it and a loss
// disconnects the card. Everything the row and its dialogs read or write reaches the row's own
// card, whichever card the pages work on.
class MCCusSCListItemWidget : public QWidget
{
    Q_OBJECT
public:
    // The width every row of the list takes, wherever the list is shown.
    static constexpr int kRowWidth = 294;

    explicit MCCusSCListItemWidget(QWidget *parent = nullptr);
    ~MCCusSCListItemWidget() override;

    // Binds the row to its card once and sets the menu by the card's class, then refreshes.
    void setItem(VDL::SCItem::VDLAbstractSCItem *item);
    VDL::SCItem::VDLAbstractSCItem *item() const { return m_item; }
    // Redraws the row from the card.
    void refresh();

    QLabel *deviceStatus() const { return m_deviceStatus; }
    QLabel *linkInfo() const { return m_linkInfo; }
    QLabel *deviceType() const { return m_deviceType; }
    QLabel *backupTypeCaption() const { return m_labelBakeupType; }
    QLabel *backupType() const { return m_bakeupType; }
    QLineEdit *nameEdit() const { return m_lineEditDeviceName; }
    QLabel *deviceName() const { return m_deviceName; }
    // The rename and menu buttons, built hidden when first asked for.
    QToolButton *modifyNameButton();
    QToolButton *moreButton();
    QPushButton *connectButton() const { return m_btnConnect; }
    // Shown on the row of the card the pages act on.
    QLabel *inUseMark() const { return m_inUseMark; }
    // The row's card is the card the pages act on.
    bool showsCardInUse() const;
    // The library found the card silent: the row shows it offline until a connect succeeds.
    void markUnanswered();
    // Tells the user why the row's card did not become the card in use (a DAPI result).
    void tellUseRefused(int result);
    // The row of the card in a card list, wherever the list is shown; null when it has none.
    static MCCusSCListItemWidget *rowOf(const QListWidget *list, const QUuid &card);
    // IP info, Hotspot setting, Master, FPGA Video Settings, Cutout settings.
    QList<QAction *> menuActions() const;
    NetworkChecker *networkChecker() const { return m_checker; }
    SetSingleSenderIpDlg *ipDialog() const { return m_ipDialog; }
    SetHotspotDlg *hotspotDialog() const { return m_hotspotDialog; }

signals:
    // A click on a connected row whose card is not the one the pages act on: the user chose it.
    void useRequested(const QUuid &card);
    // Declared for the main window; the row itself never emits it.
    void MasterSettingToggled(bool checked);
    void FPGAVideoSettingToggled(bool checked);
    void CutoutSettingToggled(bool checked);

public slots:
    void on_btnConnect_clicked();
    // The network checker's loss report (always false).
    void slot_btnConnect(bool isConnect);
    void on_btnConnect_clicked(bool isConnect);
    void on_toolBtnModifyName_clicked();
    void slot_toolBtnModifyName_editingFinished();
    void slot_toolBtnModifyName_returnPressed();
    void on_toolBtnMore_clicked();
    void slot_ModifyIP();
    void slot_ModifyHotspot();
    void slot_ChangeMasterStatus(bool checked);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildUi();
    // Shows the button, built on its first show in its place in the row and in the focus order, or
    // hides it when it was built.
    void setRenameShown(bool shown);
    void setMoreShown(bool shown);
    void setStatusProperty(const QString &status);
    bool isNetworkAttached() const;
    // The card's name as the library knows it, or as the row shows it once the library does not.
    QString cardName() const;
    // In use and renamable: the rename button may show.
    bool renameOffered() const;
    // Ends a rename without writing: the editor shows the card's name again.
    void dropRename();
    // The card is out of use although the row did not disconnect it (the library let go of a card
    // that went silent): no menu, no watch, and the bus link the row opened closes.
    void letGoOfCardOutOfUse();

    // Form.
    SCListItemFrame *m_frame = nullptr;
    QGridLayout *m_grid = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QLabel *m_labelDeviceStatus = nullptr;
    QLabel *m_deviceStatus = nullptr;
    QLabel *m_labelLinkInfo = nullptr;
    QLabel *m_linkInfo = nullptr;
    QLabel *m_labelDeviceType = nullptr;
    QLabel *m_deviceType = nullptr;
    QLabel *m_labelBakeupType = nullptr;
    QLabel *m_bakeupType = nullptr;
    QLabel *m_labelDeviceName = nullptr;
    QLineEdit *m_lineEditDeviceName = nullptr;
    QLabel *m_deviceName = nullptr;
    // The rename and menu buttons show only on the row of a card in use (the rename button under the
    // mouse), which no row is as the window first paints: each is built the first time it shows.
    QToolButton *m_toolBtnModifyName = nullptr;
    QToolButton *m_toolBtnMore = nullptr;
    QPushButton *m_btnConnect = nullptr;
    QToolButton *m_toolBtnUpgrade = nullptr;
    QToolButton *m_toolBtnDetails = nullptr;
    QLabel *m_inUseMark = nullptr;

    VDL::SCItem::VDLAbstractSCItem *m_item = nullptr;
    QAction *m_ipAction = nullptr;
    QAction *m_hotspotAction = nullptr;
    QAction *m_masterAction = nullptr;
    QAction *m_fpgaAction = nullptr;
    QAction *m_cutoutAction = nullptr;
    // Whether the card's class offers a menu at all; without one the "more" button never shows.
    bool m_hasMenu = false;
    SetSingleSenderIpDlg *m_ipDialog = nullptr;
    SetHotspotDlg *m_hotspotDialog = nullptr;
    NetworkChecker *m_checker = nullptr;
    bool m_showingLoss = false;
    // The card did not answer the last connect: the row shows it offline until a connect succeeds.
    bool m_unanswered = false;
    // The row named its network-attached card on the bus when it connected it, and has not closed
    // that link since.
    bool m_busLinkOpened = false;
};
