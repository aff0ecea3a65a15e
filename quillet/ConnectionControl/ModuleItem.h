#pragma once

#include "quillet_export.h"

#include <QGraphicsRectItem>
#include <QList>
#include <QPointer>
#include <QPolygonF>
#include <QSize>

class Arrow;
class ModuleItemRectInfoDlg;
#include "posTipWnd.h"

// One cabinet of the connection diagram: where it stands, which port and sub-port feed it and its
// place in that port's chain. It paints the port colour, a marker for its place in the chain and a
// label, moves by mouse and arrow keys in select mode, and shows a position tip on hover.
class QUILLET_EXPORT ModuleItem : public QGraphicsRectItem
{
public:
    enum { Type = QGraphicsItem::UserType + 15 };
    enum Order : int { NoOrder = 0, First = 1, Middle = 2, Last = 3 };

    explicit ModuleItem(QGraphicsItem *parent = nullptr);
    ~ModuleItem() override;

    int port() const { return m_port; }
    int subport() const { return m_subport; }
    int moduleIndex() const { return m_moduleIndex; }
    int correctIndex() const { return m_correctIndex; }
    int backupPort() const { return m_backupPort; }
    bool isBackupEnabled() const { return m_backupEnabled; }
    Order order() const { return m_order; }
    int portAndSubport() const;
    void setPortAndSubport(int port, int subport);
    void setModuleIndex(int index);
    void setOrder(Order order);
    bool isOrder(Order order) const { return m_order == order; }
    bool isConnected() const { return m_order != NoOrder; }
    void setCorrectIndex(int index) { m_correctIndex = index; }
    void setBackupPort(int port) { m_backupPort = port; }
    void setBackupEnabled(bool enabled) { m_backupEnabled = enabled; }
    void setBackupInfoShow(bool show) { m_backupInfoShow = show; }

    void addArrow(Arrow *arrow);
    void removeArrow(Arrow *arrow);
    void removeArrows();
    const QList<Arrow *> &arrows() const { return m_arrows; }

    bool clearItem();
    void clearAll();

    // Scene position rounded to whole units and size in whole units.
    QRectF rect() const;
    QRectF relativeRect() const;
    void setRect(const QRectF &r);

    int type() const override { return Type; }

    void hidePosTipWnd();
    posTipWnd *posTip() const { return m_posTipWnd; }
    QRectF tipRect() const { return m_tipRect; }

    // Point size the last paint chose for the label.
    int textSize() const { return m_textSize; }
    // The label for the current port, chain place and mode; empty for an unconnected cabinet.
    QString labelText() const;

    // Stack every other cabinet of the scene below this one, keeping their own order.
    void raiseAboveCabinets();

    static void SetExistSubport(bool exist);

    // Margin and text width of the label area of a cabinet `width` wide.
    struct TextArea
    {
        int margin = 0;
        int width = 0;
    };
    static TextArea textArea(qreal width);
    // Tip size and label font size (pixels) for a cabinet `width` units wide.
    static QSize tipSizeForWidth(int width, int *fontPixels);
    // Largest label point size, from the theme's 35 down to 4, whose text is at most half the
    // text width wide on the painter's device.
    static int fittedLabelSize(QPainter *painter, const QString &label, int textWidth);

    static bool m_sExistSubport;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    friend class ModuleItemRectInfoDlg;

    // The cabinets a key or a drag on this one moves: the selection it belongs to, or itself.
    QList<ModuleItem *> movedWithThis();
    // A move or resize of a chained cabinet changes its chain.
    void chainShapeChanged();
    void initPosTipWnd();
    // Builds the tip for the cabinet's present width, again when it was built for another.
    void sizePosTipWnd();
    void updatePosTipWnd();
    void moveTipTo(const QPointF &scenePos);
    int currentSceneMode() const;

    QList<Arrow *> m_arrows;
    QRectF m_sceneRect;
    QPolygonF m_outline;
    QPointF m_position;
    int m_port = -1;
    int m_subport = 0;
    int m_correctIndex = -1;
    int m_moduleIndex = -1;
    Order m_order = NoOrder;
    int m_backupPort = 255;
    bool m_backupEnabled = false;
    // The proxy that shows the tip owns it; the pointer clears itself when the scene deletes it.
    QPointer<posTipWnd> m_posTipWnd;
    bool m_backupInfoShow = false;
    QRectF m_tipRect;
    int m_textSize = 10;
    QSize m_tipSize;
    // The rectangle dialog open on this cabinet, told when the cabinet goes.
    QPointer<ModuleItemRectInfoDlg> m_rectDialog;
    // Where the cabinet was at the left press, and whether arrow keys moved it since their press:
    // a move is announced once it is done.
    QPointF m_pressScenePos;
    bool m_movedByKeys = false;
    bool m_placingWhole = false;
};
