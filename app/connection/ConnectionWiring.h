#pragma once

#include "DAPITypes.h"
#include "RCMonitorInfo.h"
#include "shell/ShownCard.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class BackUpSettingsDlg;
class QButtonGroup;
class QRadioButton;
class QWidget;
class VDLConnection;

// Reading the wiring from the current sender card into the connection diagram and sending the
// diagram's wiring back, for the connection page. Walls of dual-receiver cards are wired twice, a
// main and a backup set of ports: after a read the page shows one side at a time ("Main Recard",
// "Backup Recard"), and the two sides are merged only for sending.
//
// The page hands over the widgets it shows for this and connects the signals; it keeps the
// library's connection object equal to the diagram after every change (its diagram-change
// handler), which is where a side switch takes an edited side from.
class ConnectionWiring : public QObject
{
    Q_OBJECT

public:
    struct Widgets
    {
        QWidget *page = nullptr;              // parent of the backup settings dialog
        QWidget *sideFrame = nullptr;         // frame_recardClass
        QRadioButton *mainSide = nullptr;     // radioButton_mainRecardConn
        QRadioButton *backupSide = nullptr;   // radioButton_backupRecardConn
        QButtonGroup *portGroup = nullptr;    // port buttons, ids = port bytes
    };

    explicit ConnectionWiring(const Widgets &widgets, QObject *parent = nullptr);
    ~ConnectionWiring() override;

    // The "Read" and "Send" buttons: the routines below under the page-area overlay.
    void on_btnConnectionRead_clicked();
    void on_btnConnectionSend_clicked();
    void on_radioButton_mainRecardConn_clicked(bool checked);
    void on_radioButton_backupRecardConn_clicked(bool checked);

    // Reads the wiring of the card in use. askFirst: the user started the read, and is asked before
    // it drops calibration data adjusted and not exported; a "No" keeps the diagram and the data
    // (false, nothing said). A read whose card stopped being the card in use during the question is
    // not shown (false, the status says why).
    bool readConnection(bool askFirst = false);
    // Send the diagram's wiring to the card given.
    bool sendSingleConnection(const CardHandle &card);
    bool sendDoubleConnection(const CardHandle &card);
    // The card the diagram's wiring belongs to: the card it was read from, or, for a diagram not
    // read from a card still in use, the card in use.
    CardHandle card() const;
    // True, with the reason on the status bar, when an action of the page (which is for the card
    // the diagram shows) must not be taken: the page shows no card while one is in use, or the card
    // it shows went before the page heard of it. card() then gives the card in use, another card,
    // which takes nothing of it and whose work is not asked about.
    bool refusesAction() const;
    // Shows the side selector exactly when dual and fills the diagram: the whole wiring, or the
    // main side split off by the monitor records.
    void applyDualReceiverMode(bool dual, const QList<VDL::RC::tagRCMonitorInfo> &monitor);
    // Both sides merged into `merged`, as a dual send writes them.
    void updateDoubleConnection(VDLConnection &merged) const;
    void splitDoubleConnection(const QList<VDL::RC::tagRCMonitorInfo> &monitor);
    // Whether the read may be shown: the wiring the diagram would show (the main side when dual)
    // keeps the calibration data, or the user lets them go. A "No" puts the library's connection
    // object back to the diagram while it is still `card`'s.
    bool confirmReadShown(const CardHandle &card, VDLConnection *read, bool dual,
                          const QList<VDL::RC::tagRCMonitorInfo> &monitor, const std::function<bool()> &show);
    // Whether the receiving cards of the card are dual-receiver cards: the feature list when it is
    // valid, else the cards' PCB category. Never behind a bus-attached card, whose wiring is read
    // whole.
    bool isDualReceiver(const CardHandle &card);
    // Makes the backup settings dialog over the page and keeps it; every dialog is made here, so
    // the page hears of each one once (sig_backupDialogMade).
    BackUpSettingsDlg *makeBackupDialog(bool backUpOn, int maxPortCount);
    // The diagram no longer shows the card it showed (that card went, or another card came whose
    // wiring could not be read): nothing of that card's wiring is kept for a send.
    void letGo();

    // Rebuilds the calibration data for a wiring that was sent (the calibration data manager's);
    // true when that succeeded.
    std::function<bool(VDLConnection *)> rebuildCalibration;

    // The connection object last read (the library's).
    VDLConnection *m_connection = nullptr;
    QString m_pcbCategory;
    // Each side as last split off or taken over, and the side shown when its button is chosen
    // (the same object, or null once "Create" cleared the side being edited).
    std::unique_ptr<VDLConnection> m_mainConnectionUpdate;
    std::unique_ptr<VDLConnection> m_backupConnectionUpdate;
    VDLConnection *m_mainConnection = nullptr;
    VDLConnection *m_backupConnection = nullptr;
    // Set by "Create"; the side shown is taken over from the diagram whenever it is left or sent,
    // which clears its flag.
    bool m_mainConnectionChanged = false;
    bool m_backupConnectionChanged = false;
    // Both sides merged, as last written to the card: the calibration and gap pages keep it as the
    // card's, so it changes only once another dual send was taken by a card (and is announced).
    std::unique_ptr<VDLConnection> m_DoubleConnection;
    // Wired ports of the last read that neither side holds (their receiving cards did not answer
    // the monitor read): sent back as read unless a side has since wired the same port.
    std::unique_ptr<VDLConnection> m_unsidedConnection;
    QPointer<BackUpSettingsDlg> m_backUpSettingsDlg;
    // The card whose wiring the diagram shows: the card in use at the last successful read.
    ShownCard m_shownCard;
    // Set while a wiring is drawn into the diagram (a read, a side, a send's merge by this object,
    // or the page drawing a refused edit back): no edit by hand, nothing the diagram's change
    // handler asks about.
    bool m_drawing = false;
    // The diagram changed (a wiring read, drawn or sent) while the card it shows was not the card
    // in use: neither the card's document nor the pages that follow the card in use heard of it.
    bool m_untold = false;
    // Another page holding the diagram (the setup guide) drew on it while the card it shows was not
    // the card in use: what it shows is no longer what was read or drawn for that card.
    bool m_drawnElsewhere = false;

signals:
    // For the page: a wiring was read from the card in use.
    void sig_wiringRead();
    // For the page: its send backup type (of the card a wiring was sent to) and port backup icons
    // follow the backup settings.
    void sig_applySendBackupType(const QUuid &card);
    void sig_updatePortBackupIcons();
    void sig_backupDialogMade(BackUpSettingsDlg *dialog);
    void sig_mangerResetStart();
    void sig_mangerResetDone();
    void sig_connectionChanged(VDLConnection *connection);

private:
    friend class tst_ConnectionWiring;

    // What the diagram shows of a dual-receiver wall: one side, both merged after a send, or
    // (not dual) the whole wiring.
    enum class Side { None, Main, Backup, Merged };

    // Keeps what the diagram shows in the side it shows; the merged view of a send, or a diagram of
    // no side, goes back to the sides by the ports each held (a port no side held goes as drawn).
    void takeShownSide();
    // Both sides empty, no side shown.
    void clearSides();
    // Whether the diagram holds a wiring for the card in use: read from it, or drawn by the user.
    bool hasWiringOfCardInUse() const;
    // Shows a side (nothing when it is shown already) and disables the ports of the other one.
    // A side whose layout would drop calibration data adjusted and not exported is asked about
    // first; a "No" keeps the side shown and its button checked.
    void showSide(Side side);
    bool confirmSide(Side side);
    void enablePortButtons(const VDLConnection *disabled);
    void draw(VDLConnection *wiring);
    void finishSend(const CardHandle &card, VDLConnection *connection);
    void setUpBackupDialog(const CardHandle &card);

    Widgets m_widgets;
    Side m_shownSide = Side::None;
    // Counts the wirings read into the sides and the sides let go: work that asked a question
    // sees by it whether the sides it took before were replaced while the question was up.
    quint64 m_sidesTaken = 0;
    // The user kept the calibration data: the last read was not shown.
    bool m_readDeclined = false;
    // The user kept the calibration data: the last send wrote nothing.
    bool m_sendDeclined = false;
};
