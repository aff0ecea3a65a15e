/*
 * Keeps the cells and the seams on their edges in separate bookkeeping, and m_focusType decides
 * which of the two clicks, arrow keys and select-all act on. Input first passes m_interactive,
 * m_mode and m_singleSelection, then changes the selection and reaches listeners as signals. Seam
 * selection lives twice, in the items' own selected flags and in m_selectedSeams;
 * m_notificationsSuppressed mutes the per-seam callback while a method updates both in bulk. The
 * seam maps, m_seamKeys and m_bandRects describe the seams by rectangle and have to agree with
 * m_seams. Seam pointers are raw, and a rebuild of the grid deletes the seams.
 */
#pragma once

#include "quillet_export.h"

#include "CusGraphicsRectItem.h"
#include "GraphicsStyleHelper.h"

#include <QGraphicsScene>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>

#include <map>
#include <memory>
#include <set>

class CusGraphicsLineItem;
class SeamLabelFaces;
class GraphicsMenuBar;
class GraphicsMouseOperationTipWnd;
class QGraphicsLineItem;
class QGraphicsObject;
class QKeyEvent;
class QMenu;

// Model of the module canvas: a grid of cabinet or LED-board cells, the seams on their edges, the
// selection of cells or seams and the keys and menus that act on them.
class QUILLET_EXPORT CusGraphicsScene : public QGraphicsScene
{
    Q_OBJECT
public:
    // The mode gives a left press its meaning: SelectionMode picks cells or seams, LinkMode starts
    // a link line on a selectable cell, and PlainMode and EditMode leave the press to
    // QGraphicsScene. HandDragMode also switches interaction off, see setSceneMode.
    enum BaseMode : int { PlainMode = 0, HandDragMode = 1, EditMode = 2, SelectionMode = 3, LinkMode = 4 };
    Q_ENUM(BaseMode)
    enum FocusObjectType : int { LineFocus = 0, ModuleFocus = 1 };
    enum modulesAlign : int { AlignTopLeft = 0, AlignTopRight = 1, AlignBottomLeft = 2, AlignBottomRight = 3, AlignCenter = 4 };
    enum colorFlags : int { FillColor = 0, BorderColor = 1, TextColor = 2, AllColors = 3 };

    // Seam keys (bounding rectangles) in the two walking orders of the seam indexes.
    struct RowOrder {
        bool operator()(const QRectF &a, const QRectF &b) const;
    };
    struct ColumnOrder {
        bool operator()(const QRectF &a, const QRectF &b) const;
    };
    using SeamList = QList<CusGraphicsLineItem *>;
    using RowIndex = std::map<QRectF, SeamList, RowOrder>;
    using ColumnIndex = std::map<QRectF, SeamList, ColumnOrder>;

    explicit CusGraphicsScene(QObject *parent = nullptr);
    ~CusGraphicsScene() override;

    // Layout
    void resetSceneView();
    void clearModuleItem(CusGraphicsRectItem *item);

    // Appearance
    void setColor(colorFlags flag, const QColor &color, int row, int col);
    void setModuleText(int row, int col, const QString &text, int fontSize, CusGraphicsRectItem::textAlign align);
    void setModuleIndexVisibled(bool show);

    // Queries
    QList<QGraphicsItem *> getItems(int type) const;
    QRectF moduleBoundingRect() const;
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }
    int moduleWidth() const { return m_moduleWidth; }
    int moduleHeight() const { return m_moduleHeight; }
    modulesAlign getModulesAlign() const { return m_align; }
    QPointF modulesTopLeft() const { return m_modulesTopLeft; }
    QRectF moduleArea() const { return m_moduleArea; }
    QPoint itemOffset() const { return m_itemOffset; }
    // Gives write access to the offset that mouseMoveEvent subtracts from the pointer position. A
    // write through it raises no signal, and the pointer dies with the scene.
    QPoint *itemOffsetPtr() { return &m_itemOffset; }
    GraphicsStyleHelper *getStyleHelper() { return &m_style; }
    GraphicsMenuBar *operationMenuBar() const;
    GraphicsMouseOperationTipWnd *mouseOperationTipWnd() const;
    QMenu *itemMenu() const { return m_itemMenu; }
    // contextMenuEvent runs this menu for a selectable cell. While it is null,
    // sig_contextMenuQuest is emitted instead and the listener has to supply the menu.
    void setModuleItemMenu(QMenu *menu) { m_itemMenu = menu; }
    void setLineItemMenu(QMenu *menu) { m_lineMenu = menu; }
    QList<QRectF> bandRects() const { return m_bandRects; }
    QGraphicsLineItem *guideLine() const { return m_guideLine; }
    CusGraphicsRectItem *currentModuleItem() const { return m_currentItem; }
    const QList<CusGraphicsRectItem *> &moduleItems() const { return m_cells; }
    const QList<CusGraphicsLineItem *> &lineItems() const { return m_seams; }
    // This is the live list, not a copy. Deselecting a shared seam takes its twin out as well, so
    // loop over a copy when the loop body changes the selection.
    const QList<CusGraphicsLineItem *> &selectedLineItems() const { return m_selectedSeams; }
    const RowIndex &allSeamsByRow() const { return m_allByRow; }
    const ColumnIndex &allSeamsByColumn() const { return m_allByColumn; }
    const RowIndex &horizontalSeamsByRow() const { return m_horizontalByRow; }
    const ColumnIndex &horizontalSeamsByColumn() const { return m_horizontalByColumn; }
    const RowIndex &verticalSeamsByRow() const { return m_verticalByRow; }
    const ColumnIndex &verticalSeamsByColumn() const { return m_verticalByColumn; }
    // While this is off, ranksSelection no longer asks for a guide line, but bands already listed
    // still react to the pointer.
    void setRecordBands(bool record) { m_recordBands = record; }

    // Modes and selection
    BaseMode sceneMode() const { return m_mode; }
    bool isSceneMode(BaseMode mode) const { return m_mode == mode; }
    // Holds only until the next setSceneMode, which derives the flag from the mode again.
    void setInteractive(bool interactive) { m_interactive = interactive; }
    bool isInteractive() const { return m_interactive; }
    void setFocusObjectType(FocusObjectType type);
    FocusObjectType focusObjectType() const { return m_focusType; }
    // Single selection refuses Ctrl+click and Ctrl+A, and makes a press on empty canvas clear the
    // selection.
    void setSingleSelection(bool single) { m_singleSelection = single; }
    bool isSingleSelectionMode() const { return m_singleSelection; }
    void setRubberBandFrameSelecting(bool selecting) { m_rubberBandSelecting = selecting; }
    bool isRubberBandFrameSelecting() const { return m_rubberBandSelecting; }
    // 0 leaves all seams selectable, 1 disables the vertical ones and 2 the horizontal ones. Arrow
    // keys follow the same number when they choose a seam index.
    int selectionRange() const { return m_selectionRange; }
    void resetLineItemsFocusState();
    void rubberBandFrameSelectItems(const QRectF &rect, const QPointF &pos);
    QList<QGraphicsItem *> focusTypeItems() const;
    QList<QGraphicsItem *> focusTypeSelectedItems() const;
    QList<QGraphicsItem *> getSelectedItems(int type) const;

    // Menu bar and tips
    void setMenuBarVisibled(bool show);
    bool isShowMenuBar() const { return m_showMenuBar; }
    // Arms one tip: showOperationTipWnd clears the flag again after an offer, so the caller has to
    // set it anew for the next one.
    void setOperationTipWndVisible(bool visible) { m_tipEnabled = visible; }
    int operationTipCount() const { return m_tipCount; }

    virtual void revokeModuleItem();

    // Cells and seams call back into their scene.
    void raiseModuleItem(CusGraphicsRectItem *item);
    void buildSeamLabels(CusGraphicsLineItem *line);

public slots:
    void addModules(int x, int y, int row, int col, int width, int height);
    void directionalAddModules(int row, int col, int width, int height,
                               CusGraphicsScene::modulesAlign align = AlignTopLeft, bool addBordure = false);
    void deleteAllBoxes();
    void setColumnCount(int col);
    void setRowCount(int row);
    void setModuleWidth(int width);
    void setModuleHeight(int height);
    void setModuleHeightAll(int row, int col, int width, int height);
    void setModuleHeightCol(int col, int width, int height);
    void setModuleWidthRow(int row, int width, int height);
    void setModuleRect(int width, int height);
    void setSceneMode(CusGraphicsScene::BaseMode mode);
    void setAllFocusTypeItemsSelected(bool selected);
    void boundaryLineItemSelectedStatusChenged(CusGraphicsLineItem *item, bool selected);
    void slot_MenuBarRequestToSelectFocusTypeItems(int selRange);
    void slot_MenuBarRequestToSelectedItemsFitInView();

signals:
    void sig_sceneSettingChanged();
    void sig_resetSceneView();
    void sig_receiveSettingChanged(int port, int moduleIndex);
    void sig_connectionSettingModuleItem(int row, int col, int width, int height);
    // The item is null when a press on empty canvas clears a single selection, so receivers must
    // check it.
    void sig_ModuleItemSelected(CusGraphicsRectItem *item);
    // Sent before sig_selectedGraphicsLineItemsChaneged. After a click on a seam the labels are
    // updated between the two, so code that reads label state belongs on the second signal.
    void sig_selectedGraphicsLineItemCountChaneged(int count);
    void sig_MenuBarVisibilityChenged(bool show);
    void sig_selectedGraphicsLineItemsChaneged();
    void sig_contextMenuQuest(QGraphicsItem *item, const QPoint &pos);
    // The position is relative to itemOffset, in whole scene units, not in view or screen pixels.
    void sig_mouseMove(const QPoint &pos);
    void sig_flagStateChange();
    // The event belongs to Qt and lives only while it is being delivered, so connect directly and
    // do not keep the pointer.
    void sig_keyPressEvent(QKeyEvent *event);

protected:
    CusGraphicsRectItem *findModuleItem(int row, int col) const;
    QList<CusGraphicsRectItem *> findModuleItems(int row, int col) const;
    void AddModuleBordure(CusGraphicsRectItem *item);
    void clearModuleItem();
    // Returns false when a band was selected and the press must not go on to QGraphicsScene, and
    // true when normal delivery should follow.
    bool CommonModeMousePressEventHandle(QGraphicsSceneMouseEvent *event);
    // Serves both press and hover and tells them apart by the event type: a press selects the
    // band's seams, a move merely highlights them. Returns true when a band lies under the
    // pointer.
    bool ranksSelection(QGraphicsSceneMouseEvent *event);
    // The argument names the orientation to disable, not the one to keep.
    void setLineItemsDisabled(int rankSign);
    void changeFocusObjectFlags();
    void showOperationTipWnd(const QPointF &pos, bool scheduled);

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    CusGraphicsRectItem *createCell(const QRectF &rect, int row, int col, int index, bool selectable);
    void rebuildGrid();
    void changeGridSetting(int &setting, int value);
    void fitViewsOn(const QRectF &rect);
    void warmItemIndex();
    void indexSeam(CusGraphicsLineItem *line, const QRectF &key);
    void unindexSeam(CusGraphicsLineItem *line);
    void recordBand(const CusGraphicsLineItem *line, const QRectF &key);
    void ensureGuideLine();
    void applySelectionRange();
    void deselectAllSeamsQuietly();
    void removeFromSelection(CusGraphicsLineItem *line);
    void addToSelection(CusGraphicsLineItem *line);
    void showSelectedLabels();
    void selectSeams(const QList<CusGraphicsLineItem *> &lines);
    void resetActiveLabels();
    void setLabelState(QGraphicsObject *label, bool shown, bool enabled);
    void emitSeamSelectionChanged();
    void makeCurrentCell(CusGraphicsRectItem *cell);
    void moveCurrentCell(int key);
    void moveCurrentSeam(QKeyEvent *event);
    QList<QGraphicsItem *> itemsUnder(const QPointF &scenePos) const;
    void updateLinkLine(const QPointF &to);
    // Deletes a seam and its labels; a context menu open on it closes.
    void deleteSeam(CusGraphicsLineItem *line);

    QMenu *m_itemMenu = nullptr;
    QMenu *m_lineMenu = nullptr;
    // The seam whose context menu is open and that menu, for as long as both exist.
    CusGraphicsLineItem *m_menuSeam = nullptr;
    QMenu *m_seamMenu = nullptr;
    BaseMode m_mode = LinkMode;
    bool m_interactive = true;
    // Set by a press on a selectable cell in LinkMode and cleared by the left release. The line
    // itself does not exist before the first move.
    bool m_linkDrawing = false;
    QPointF m_linkStart;
    QGraphicsLineItem *m_linkLine = nullptr;
    int m_columnCount = 0;
    int m_rowCount = 0;
    int m_moduleWidth = 0;
    int m_moduleHeight = 0;
    // Stored column by column: with 3 rows, the cell in row 2 of column 1, both counted from 0, is
    // at 1 * 3 + 2 = 5. moveCurrentCell relies on this order.
    QList<CusGraphicsRectItem *> m_cells;
    QMap<int, QList<CusGraphicsRectItem *>> m_columns;
    // Starting point for the arrow keys, set by a click or by the previous arrow key. It is
    // separate from the selected flag, and a press that clears the selection does not reset it.
    CusGraphicsRectItem *m_currentItem = nullptr;
    modulesAlign m_align = AlignTopLeft;
    QPointF m_modulesTopLeft;
    bool m_showMenuBar = false;
    QPointer<GraphicsMenuBar> m_menuBar;
    FocusObjectType m_focusType = ModuleFocus;
    bool m_buildSeams = false;
    QList<CusGraphicsLineItem *> m_seams;
    // Shared by the seams' labels, each of which holds it too: they outlive the scene's members.
    std::shared_ptr<SeamLabelFaces> m_labelFaces;
    // In the order of selection, with both lines of a shared seam entered together. The signals
    // and the label rules take their count from here, not from QGraphicsScene::selectedItems().
    QList<CusGraphicsLineItem *> m_selectedSeams;
    int m_tipCount = 0;
    bool m_tipEnabled = false;
    // The embedded widget being dragged, from press to release. m_dragOffset keeps the grabbed
    // point under the pointer.
    QGraphicsItem *m_draggedItem = nullptr;
    QPointF m_dragOffset;
    QPointer<GraphicsMouseOperationTipWnd> m_tipWnd;
    GraphicsStyleHelper m_style;
    QRectF m_moduleArea;
    // Strips that each cover a row or column of seams. A strip wider than it is high is treated as
    // horizontal.
    QList<QRectF> m_bandRects;
    QPoint m_itemOffset;
    bool m_recordBands = true;
    QGraphicsLineItem *m_guideLine = nullptr;
    // Set when the right and middle buttons are down together, so that the canvas menu stays away.
    // The next ordinary press clears it.
    bool m_contextMenuSuppressed = false;
    // While true, boundaryLineItemSelectedStatusChenged returns at once. Bulk code saves and
    // restores the old value instead of writing false, since Ctrl+A may be holding it across
    // several calls.
    bool m_notificationsSuppressed = false;
    bool m_rubberBandSelecting = false;
    // A key maps to a list because two neighbouring cells can each own a line on the same edge.
    // Those twins share one entry and are selected as one seam.
    RowIndex m_allByRow;
    ColumnIndex m_allByColumn;
    RowIndex m_horizontalByRow;
    ColumnIndex m_horizontalByColumn;
    RowIndex m_verticalByRow;
    ColumnIndex m_verticalByColumn;
    int m_selectionRange = 0;
    bool m_singleSelection = false;

    // Bookkeeping that keeps large walls fast; none of it changes what is shown.
    struct FuzzyRectOrder {
        bool operator()(const QRectF &a, const QRectF &b) const;
    };
    std::set<QRectF, FuzzyRectOrder> m_bandSet;            // the band list, for duplicate checks
    QHash<CusGraphicsLineItem *, QRectF> m_seamKeys;       // each seam's index key
    QSet<CusGraphicsLineItem *> m_activeLabelSeams;        // seams whose labels left their rest state
    QSet<CusGraphicsLineItem *> m_focusedSeams;            // seams given the focus highlight
    qreal m_topCellZ = 1.0;
};
