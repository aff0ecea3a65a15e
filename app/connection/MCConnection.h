#pragma once

#include "ConnectionConverter.h"
#include "MCConnectionForm.h"

#include "shell/AbstractWidget.h"

#include "DAPITypes.h"

#include <memory>

class AutoConnection;
class BackUpSettingsDlg;
class ConnectionDiagramScene;
class ConnectionFrame;
class ConnectionWiring;
class QButtonGroup;
class VDLConnection;

namespace VDL {
namespace SCItem {
class VDLAbstractSCItem;
}
} // namespace VDL

// The device page "PageMCConnection": the cabinets of a wall laid out in the connection diagram and
// chained to the sender card's ports and adapter ports, read from the card and sent back (also for
// walls of dual-receiver cards), wired automatically from what the receiving cards report, kept in
// connection files, with the minimum port bandwidth and the sender card's port backup.
//
// The diagram is the process-wide one; the navigator moves it into frame_left when the page is
// entered. The page keeps the device library's connection object equal to the diagram after every
// change of its chains and tells the other pages (the signals below, wired by the main window).
class MCConnection : public AbstractWidget
{
    Q_OBJECT

public:
    explicit MCConnection(QWidget *parent = nullptr);
    ~MCConnection() override;

    void slot_ConnectItem() override;
    void slot_DisConnectItem(QUuid internalUuid) override;

    ConnectionWiring *wiring() const { return m_wiring; }
    bool subPortExist() const { return m_subPortExist; }
    int moduleOperation() const { return m_moduleOperation; }

signals:
    void sig_setBakeupType(VDL::SCItem::VDLAbstractSCItem *itemptr);
    void sig_graphicsSceneModulesChanged(int row, int col, int width, int height);
    void sig_connectionChanged(VDLConnection *connection);
    void sig_mangerResetStart();
    void sig_mangerResetDone();

public slots:
    void slot_EnterNavigatPage() override;
    void on_btnImport_clicked();
    void on_btnExport_clicked();
    void on_btnConnectionRead_clicked();
    void on_btnConnectionSend_clicked();
    void slot_OperatSubportClicked();
    void slot_OperatPortChanged(int port);
    void slot_updateConnectionSetting();
    void slot_updateConnectionModuleItem(int row, int col, int width, int height);
    void on_btnBackUpSetting_clicked();
    void on_btnLight_clicked();
    void on_ModuleCur_clicked();
    void on_ModuleAll_clicked();
    void on_btn_Add_clicked();
    void on_btn_Create_clicked();
    void on_comboBox_currentTextChanged(QString arg1);
    void on_pushButton_clicked();
    void on_radioButton_mainRecardConn_clicked(bool checked);
    void on_radioButton_backupRecardConn_clicked(bool checked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class tst_MCConnection;

    void connectForm();
    void fillProducts();
    QButtonGroup *buttonGroup(const QString &pattern, int count);
    void updateModuleInputs();
    // "Create" with these values keeps the calibration data, or the user lets the adjusted data
    // that were not exported go.
    bool confirmCreate(int row, int col, int width, int height);
    // The diagram's change is this page's own: it draws it itself, or it holds the diagram.
    bool ownDiagramEdit() const;
    // The page follows the diagram's grid and cabinets: its own edit, or one made elsewhere while
    // its card is the card in use (the setup guide works on that card).
    bool followsDiagram() const;
    // A cabinet pressed in the diagram: its grid and size go into the boxes when the page follows.
    void cabinetPressed(int row, int col, int width, int height);
    // Keeps the library's connection object equal to the diagram and rebuilds the calibration data.
    void diagramChanged();
    // The library's connection object while it holds the wiring of the page's card, else the
    // page's own.
    VDLConnection *libraryConnection();
    // What the diagram shows, as a wiring.
    VDLConnection diagramWiring();
    // Fills `connection` from the diagram, rebuilds the calibration data and tells the pages.
    void takeDiagram(VDLConnection *connection);
    // Once the event that made an edit dropping calibration data has ended, asks the user: the
    // edit is taken, or the diagram drawn back to `before`; unless the diagram shows something
    // else by then.
    void askLater(const VDLConnection &before, const VDLConnection &edited);
    void backupDialogMade(BackUpSettingsDlg *dialog);
    void backupAccepted();
    void takeBackCardsSettings();
    void takeCardsBackupSettings();
    void backupRejected();
    void updatePortBackupIcons();
    void wiringRead();
    // The diagram no longer shows the card it showed: it is emptied, with that card's backup
    // settings, and the panel returns to no card.
    void letGoOfShownCard();
    // Tells the pages and the card's document what the diagram drew for the card shown while it
    // was not the card in use, once it is again.
    void tellUntold();
    void applySendBackupType(const QUuid &card);
    static DAPI::UI::ESENDBakeupType sendBackupType(int backupType);
    // Shows the first count buttons of the group and hides the rest; a hidden checked button hands
    // the check, and the diagram's operating port or sub-port, to the first button.
    void fitButtons(QButtonGroup *group, int count, void (ConnectionDiagramScene::*operate)(int));
    void checkFirstButton(QButtonGroup *group, void (ConnectionDiagramScene::*operate)(int));

    MCConnectionForm *ui = nullptr;
    ConnectionDiagramScene *m_scene = nullptr;
    ConnectionFrame *m_frame = nullptr;
    QButtonGroup *m_portGroup = nullptr;
    QButtonGroup *m_subPortGroup = nullptr;
    bool m_subPortExist = false;
    // The diagram's adapter-port flag as this page last set or took it for the card it shows: a
    // page that showed another card meanwhile (the setup guide) set that card's.
    bool m_cardSubPorts = false;
    int m_moduleOperation = 1;
    bool m_minWidthFrameShown = false;
    ConnectionWiring *m_wiring = nullptr;
    AutoConnection *m_autoConnection = nullptr;
    // Filled from the diagram while the device library holds no connection object.
    std::unique_ptr<VDLConnection> m_emptyConnection;
    // The wiring the diagram showed after its last change was taken: what a refused edit draws
    // back, whatever another page has read into the library's object since.
    std::unique_ptr<VDLConnection> m_taken;
    // An edit the user is to be asked about, until asked.
    std::unique_ptr<VDLConnection> m_pendingEdit;
    // The diagram's chains as last taken: an edit converts again only the chains it changed.
    DiagramWiring m_diagramWiring;
    // The diagram's backup type when its wiring was last read or sent (-1 before either).
    int m_sentBackupType = -1;
};
