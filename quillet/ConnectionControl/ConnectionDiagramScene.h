#pragma once

#include "quillet_export.h"

#include <QGraphicsScene>
#include <QJsonArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>

#include "ModuleItem.h"

class QGraphicsLineItem;

// The one connection diagram of the process: the cabinets of a wall on a grid and, for every port
// byte (port | sub-port << 5), the chain of cabinets cabled from it, joined by arrows. The frame
// switches its mode; the main program's connection pages set the grid and the operating port, read
// and rebuild the chains, and export them as a connection CSV file.
class QUILLET_EXPORT ConnectionDiagramScene : public QGraphicsScene
{
    Q_OBJECT

public:
    // The values are fixed: the main program passes numbers.
    enum Mode : int {
        NoneMode = 0,
        DragMode = 1,
        SelectMode = 2,
        CorrectMode = 3,
        ViewMode = 4,
        ReceiveMode = 5,
        ConnectionMode = 6
    };
    Q_ENUM(Mode)

    // Stored as given; only 0 has a meaning here, the others belong to the main program.
    enum BackUpType : int { NoBackUp = 0 };
    Q_ENUM(BackUpType)

    explicit ConnectionDiagramScene(QObject *parent = nullptr);
    ~ConnectionDiagramScene() override;

    static ConnectionDiagramScene *instance();
    static void creatConnectionDiagramScene(QObject *parent);

    Mode sceneMode() const { return m_sceneMode; }
    bool isSceneMode(Mode mode) const { return m_sceneMode == mode; }
    bool isInteractive() const { return m_interactive; }
    void setInteractive(bool interactive) { m_interactive = interactive; }
    int operatPort() const { return m_operatPort; }
    bool subportExist() const { return m_subportExist; }
    int operatPortAndSubPort() const;
    void setOperatPortAndSubport(int portByte);
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }
    int moduleWidth() const { return m_moduleWidth; }
    int moduleHeight() const { return m_moduleHeight; }
    const QMap<int, int> &portBackupList() const { return m_portBackupList; }
    // Puts back a backup map taken from portBackupList (internal backup ports are only there).
    void setPortBackupList(const QMap<int, int> &list) { m_portBackupList = list; }
    // The backup list last given to setBackupInfoList, kept apart from the backup map that loading
    // a wiring rebuilds.
    const QMap<int, int> &backupInfoList() const { return m_backupInfoList; }
    bool IsBackUpSC() const { return m_backUpSC; }
    void setBackUpSCEnabled(bool enabled) { m_backUpSC = enabled; }
    bool IsInternalBackUp() const { return m_internalBackUp; }
    void setInternalBackUpEnabled(bool enabled) { m_internalBackUp = enabled; }
    BackUpType backupType() const { return m_backupType; }
    void setMaxPortCount(unsigned short count) { m_maxPortCount = count; }

    QMap<ushort, QList<ModuleItem *>> GetAllConnectModuleItem() const { return m_connectItems; }
    QRectF moduleBoundingRect() const;

    void ModifyModuleItem(const QRectF &rect);
    void ResetModuleItem();
    void sortItemToCorrectData();
    void resetSceneView();
    void hideItemsTipWnd();
    void clearModuleItem();
    void clearModuleItem(ModuleItem *item);
    bool drawPortConnection(int port);
    void setItemCorrectDataFilePath(const QMap<int, QString> &paths);

    // Chains: the append rule, cutting, undo and clearing.
    bool addItemConnection(ModuleItem *item, ModuleItem *next = nullptr);
    bool addArrow(ModuleItem *from, ModuleItem *to);
    bool removeItemConnection(ModuleItem *item);
    void revokeModuleItem();
    void clearModuleConnection(int port);
    void clearModuleConnection();
    int connectModuleItems(QList<ModuleItem *> &list);
    // A chained cabinet's place and size are part of its chain's area: once the user moved or
    // resized cabinets, the pages hear of it once when any of them is chained.
    void announceCabinetsMoved(const QList<ModuleItem *> &cabinets);
    // Changes of the chains are counted, one step each, over all diagrams of the process: a change
    // of a chain's cabinets or of their order in it, and a move or resize of a chained cabinet. A
    // reader that keeps what it made of the chains notes the step it read at and reads again only
    // the chains changed after it (a chain gone since is among them).
    quint64 chainStep() const;
    QList<ushort> chainsChangedSince(quint64 step) const;
    // Counts the drawings the diagram held: one more each time its cabinets are cleared for another
    // (a wiring or file loaded, a grid made anew, the diagram emptied). What was kept of one drawing
    // goes back only onto that drawing.
    quint64 drawing() const { return m_drawing; }
    // No change of the chain since the step but cabinets added at its end: the cabinets it had
    // then are where they were, in the same order.
    bool chainOnlyGrewSince(ushort portByte, quint64 step) const;
    // The chain of this port byte changed (the cabinets call it for their moves and resizes).
    void chainChanged(int portByte);
    bool showOverloadTip(int port, bool subportFlag, int subport);
    bool setModuleItemStatus(ModuleItem *item, ModuleItem::Order order);

    // Connection CSV file and loading a parsed connection file.
    bool connectionSaveAsCSV(const QString &path);
    bool creatConnectionByCSVFile(const QJsonObject &info, const QMap<int, QJsonArray> &chains);

signals:
    void sig_operatPortChanged(int port);
    void sig_connectionSettingChanged();
    void sig_resetSceneView();
    void sig_receiveSettingChanged(int port, int moduleIndex);
    void sig_connectionSettingModuleItem(int row, int col, int width, int height);
    void sig_AfterFitInView();
    void sig_connectionChanged();

public slots:
    void setSubportExist(bool exist);
    void setOperatPort(int port);
    void SetOperatSubport(int subport);
    void setColumnCount(int col);
    void setRowCount(int row);
    void setModuleWidth(int width);
    void setModuleHeight(int height);
    void setSceneMode(ConnectionDiagramScene::Mode mode);
    void deleteAllEmptyBoxes();
    void setBackUpAndSrcPort(int backupPort, int sourceport);
    void setBackupInfoList(QMap<int, int> portlist);
    void setModuleRect(int width, int height);
    void setModuleWidthRow(int row, int width, int height);
    void setModuleHeightCol(int col, int width, int height);
    void setModuleHeightAll(int row, int col, int width, int height);
    void addModules(int x, int y, int row, int col, int width, int height);
    void setBackUpType(ConnectionDiagramScene::BackUpType type);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

public:
    // The main program's connection converters read and write these directly.
    Mode m_sceneMode = ConnectionMode;
    bool m_interactive = true;
    bool m_connecting = false;
    QPointF m_pressPos;
    QGraphicsLineItem *m_lineItem = nullptr;
    int m_operatPort = 0;
    bool m_subportExist = true;
    int m_operatSubport = 0;
    int m_columnCount = 0;
    int m_rowCount = 0;
    int m_moduleWidth = 0;
    int m_moduleHeight = 0;
    QMap<ushort, QList<ModuleItem *>> m_connectItems;
    QList<ModuleItem *> m_moduleItems;
    QList<QRectF> m_savedRects;
    // Fits every view to all cabinets, telling after each.
    void fitViews();
    QMap<int, QList<ModuleItem *>> m_columnItems;
    ModuleItem *m_pressedItem = nullptr;
    QMap<int, int> m_portBackupList;
    QMap<int, int> m_backupInfoList;
    bool m_backUpSC = false;
    bool m_internalBackUp = true;
    BackUpType m_backupType = NoBackUp;
    unsigned short m_maxPortCount = 20;
    quint64 m_drawing = 0;

private:
    // Builds the grid afresh and tells the pages: the grid changed, and the chains went with it.
    void rebuildGrid();
    bool hasChains() const;
    void prepareModuleItem();
    bool prepareModuleItemFromCSV(const QMap<int, QJsonArray> &chains);
    ModuleItem *createModuleItem(const QRectF &rect);
    void appendAfter(ModuleItem *item, ModuleItem *next, QList<ModuleItem *> &chain);
    ModuleItem *topModuleItemAt(const QPointF &pos) const;
    void allChainsChanged();
    // Cabinets were added at the end of the chain, and nothing else of it changed.
    void chainGrew(int portByte);

    // The step of each chain's last change, and of its last change other than cabinets added at
    // its end.
    QHash<ushort, quint64> m_chainSteps;
    QHash<ushort, quint64> m_chainReshapes;

    static ConnectionDiagramScene *s_connectionDiagramScene;
};
