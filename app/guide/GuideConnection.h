#pragma once

#include "ItemManagerLinks.h"

#include "shell/AbstractWidget.h"
#include "shell/ShownCard.h"

#include "ConnectionDiagramScene.h"

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QRectF>
#include <QPointer>
#include <QUuid>

#include <memory>

struct GuideConnectionForm;
class ConnectionFrame;
class QButtonGroup;
class SeparateWiringWnd;

// The setup guide's wiring page: the cabinet grid and size, the port the next chain is drawn on,
// and the wiring read from the sender card, sent to it, exported, imported or shown in a window of
// its own. It borrows the process-wide connection diagram and reports on the guide's status bar.
class GuideConnection : public AbstractWidget
{
    Q_OBJECT
public:
    explicit GuideConnection(QWidget *parent = nullptr);
    ~GuideConnection() override;

    // The page's least size, more where its columns need it in this system's font.
    QSize minimumSizeHint() const override;

    using AbstractWidget::slot_ConnectItem;

    // The item manager's connect and disconnect signals, linked again or removed.
    void connectItemManagerSignals();
    void disconnectItemManagerSignals();
    // Takes the diagram into the page in draw mode.
    void showConnectionScene();

    const GuideConnectionForm &form() const { return *ui; }
    QButtonGroup *portGroup() const { return m_portGroup; }
    QButtonGroup *subPortGroup() const { return m_subPortGroup; }
    SeparateWiringWnd *separateWindow() const { return m_separateWnd; }

public slots:
    void slot_ConnectItem(QUuid internalUuid);
    void slot_ResetFrameMode(ConnectionDiagramScene::Mode mode);
    void slot_OperatPortClicked();
    void slot_OperatSubportClicked();
    void slot_OperatPortChanged(int port);
    void slot_updateConnectionSetting();
    void slot_EnterNavigatPage() override;
    void slot_DisConnectItem(QUuid internalUuid) override;
    void on_btnExport_clicked();
    void on_btnImport_clicked();
    void on_btnConnectionRead_clicked();
    void on_btnConnectionSend_clicked();
    void on_btnPopUp_clicked();
    void on_comboBox_currentTextChanged(const QString &arg1);

private:
    void connectForm();
    void releaseDiagram();
    // Reads the card's wiring into the diagram; the message for the guide's bar, empty for none.
    // askFirst: calibration data the new wiring would drop go only when the user lets them.
    QString readWiring(const CardHandle &card, bool askFirst);
    // Lets go of the card shown, which went unheard, as its disconnection notice would.
    // Lays the ports out for the card in use; false when no card is, or it went.
    bool showCardInUse();
    void letGoOfGoneCard();
    // The diagram may go to the card: it was read from it, or the user drew or imported chains
    // (also over another card's wiring read before).
    bool diagramIsForCard(const CardHandle &card) const;
    // Each chain's cabinets by port byte, in chain order.
    QMap<ushort, QList<QRectF>> drawnChains() const;
    // The text on the guide's status bar, when the guide has one and there is a text.
    static void showOnGuideBar(const QString &text);

    std::unique_ptr<GuideConnectionForm> ui;
    QPointer<ConnectionFrame> m_frame;
    QPointer<ConnectionDiagramScene> m_scene;
    QButtonGroup *m_portGroup = nullptr;
    QButtonGroup *m_subPortGroup = nullptr;
    bool m_subPortExists = false;
    bool m_itemConnected = false;
    // The card whose wiring and ports the page shows: the card in use when it was connected or read.
    ShownCard m_shownCard;
    // The card the diagram's wiring was read from or last sent to; none once the diagram is emptied.
    QUuid m_wiringCard;
    // The chains as the last read drew them: while the diagram still shows them, they are the
    // wiring of the card read, for no other card.
    QMap<ushort, QList<QRectF>> m_chainsRead;
    SeparateWiringWnd *m_separateWnd = nullptr;
    ItemManagerLinks m_itemManagerLinks;
};
