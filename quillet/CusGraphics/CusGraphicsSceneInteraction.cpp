// Selection, mouse, keyboard and context menus of the canvas scene.
#include "CusGraphicsScene.h"

#include "CusGraphicsLineItem.h"
#include "GraphicsMenuBar.h"
#include "GraphicsMouseOperationTipWnd.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDebug>
#include <QGraphicsLineItem>
#include <QGraphicsObject>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMenu>

namespace {
constexpr int kTipDelayMs = 3000;
constexpr int kTipShowMs = 5000;
// Once m_tipCount reaches this number no further tip is offered, even if tips are enabled again.
constexpr int kMaxTipOffers = 3;
constexpr qreal kGuideOverhang = 500;

// A label keeps its number in data key 0. Numbers 1 and 3 are the two end values of a seam; other
// numbers are treated as the middle.
bool isEndLabel(int number)
{
    return number == 1 || number == 3;
}
} // namespace

// Returns the items topmost first, so callers can take the first match as the one the user sees.
// Before the guide or link line exists its pointer is null, and removing null from the list
// changes nothing.
QList<QGraphicsItem *> CusGraphicsScene::itemsUnder(const QPointF &scenePos) const
{
    // The guide and link lines only decorate the canvas; they never count as something clicked.
    QList<QGraphicsItem *> under = items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder);
    under.removeAll(m_guideLine);
    under.removeAll(m_linkLine);
    return under;
}

void CusGraphicsScene::setSceneMode(BaseMode mode)
{
    m_mode = mode;
    // Overwrites whatever setInteractive set before. In HandDragMode the press, release and key
    // handlers then ignore their events, which leaves them to the view.
    m_interactive = mode != HandDragMode;
    update();
}

// ---- seam selection bookkeeping ------------------------------------------------------------------

void CusGraphicsScene::setLabelState(QGraphicsObject *label, bool shown, bool enabled)
{
    label->setEnabled(enabled);
    label->setVisible(shown);
    // The shown flag is stored under the label's own number as data key, so label 3 keeps it in
    // data(3) while data(0) still holds the 3. Code that hides a label by another route has to
    // update this entry too, as setLineItemsDisabled does.
    label->setData(label->data(0).toInt(), shown);
}

void CusGraphicsScene::resetActiveLabels()
{
    // Visits just the seams whose labels were touched since the last reset, so the cost follows
    // the selection and not the size of the wall. Code that shows labels must therefore enter the
    // seam in this set, or they would stay visible.
    for (CusGraphicsLineItem *line : qAsConst(m_activeLabelSeams)) {
        for (QGraphicsObject *label : line->existingUserObjects())
            setLabelState(label, false, false);
    }
    m_activeLabelSeams.clear();
}

void CusGraphicsScene::emitSeamSelectionChanged()
{
    emit sig_selectedGraphicsLineItemCountChaneged(m_selectedSeams.size());
    emit sig_selectedGraphicsLineItemsChaneged();
}

void CusGraphicsScene::removeFromSelection(CusGraphicsLineItem *line)
{
    if (!m_selectedSeams.contains(line))
        return;
    // Seams missing from the key table fall back to their bounding rectangle, so the comparison
    // below works for them too.
    const QRectF key = m_seamKeys.value(line, line->boundingRect());
    m_selectedSeams.removeAll(line);
    // Moves entries whose key lies within this one to the end and keeps the rest in selection
    // order. With B and B2 sharing an edge, removing B from [A, B, B2, C] first leaves [A, B2, C],
    // then [A, C | B2], and B2 is cut off.
    const auto leaving = std::stable_partition(m_selectedSeams.begin(), m_selectedSeams.end(),
                                               [this, &key](CusGraphicsLineItem *other) {
                                                   return !key.contains(m_seamKeys.value(other, other->boundingRect()));
                                               });
    const QList<CusGraphicsLineItem *> twins(leaving, m_selectedSeams.end());
    m_selectedSeams.erase(leaving, m_selectedSeams.end());
    // The twin of a shared seam leaves the list with it and must not stay painted selected: the
    // page gives values only to the listed lines.
    const bool wasSuppressed = m_notificationsSuppressed;
    // Without this, deselecting the twin would call back into
    // boundaryLineItemSelectedStatusChenged and start a second removal with its own signals inside
    // this one.
    m_notificationsSuppressed = true;
    for (CusGraphicsLineItem *twin : twins)
        twin->setSelected(false);
    m_notificationsSuppressed = wasSuppressed;
}

void CusGraphicsScene::addToSelection(CusGraphicsLineItem *line)
{
    const QRectF key = m_seamKeys.value(line, line->boundingRect());
    const auto shared = m_allByRow.find(key);
    // Fewer than two lines under the key means an outer edge or an unindexed seam, so the line
    // goes in alone. The contains check keeps the list free of duplicates when a seam is reported
    // twice.
    if (shared == m_allByRow.end() || shared->second.size() < 2) {
        if (!m_selectedSeams.contains(line))
            m_selectedSeams.append(line);
        return;
    }
    // Both lines of a shared seam go into the list together.
    for (CusGraphicsLineItem *twin : qAsConst(shared->second)) {
        // The twin's own key is compared again, so a line filed in the same entry but lying
        // elsewhere is not pulled in.
        if (m_seamKeys.value(twin, twin->boundingRect()).intersects(key) && !m_selectedSeams.contains(twin))
            m_selectedSeams.append(twin);
    }
}

void CusGraphicsScene::showSelectedLabels()
{
    // A lone seam or a shared one shows its end values too; several outer seams only their middles.
    const bool single = m_selectedSeams.size() == 1;
    for (CusGraphicsLineItem *line : qAsConst(m_selectedSeams)) {
        // A valid data(1) marks a seam shared by two cells. Selecting one puts two lines in the
        // list, so the count alone would wrongly treat it as a multiple selection and hide its end
        // values.
        const bool interior = line->data(1).isValid();
        const QList<QGraphicsObject *> &labels = line->builtUserObjects();
        for (QGraphicsObject *label : labels) {
            const bool shown = !isEndLabel(label->data(0).toInt()) || single || interior;
            setLabelState(label, shown, shown);
        }
        m_activeLabelSeams.insert(line);
    }
}

void CusGraphicsScene::boundaryLineItemSelectedStatusChenged(CusGraphicsLineItem *item, bool selected)
{
    // Outside LineFocus, or during a bulk change, the list is left alone; whoever set the
    // suppression has to bring list, labels and signals up to date.
    if (!item || m_focusType != LineFocus || m_notificationsSuppressed)
        return;
    // Labels go back to rest before the list changes, because whether end values show depends on
    // the new size. Going from one outer seam to two has to hide the first seam's ends again.
    resetActiveLabels();
    // A seam that is disabled by the selection range is not added, while deselection is honoured
    // for such a seam as well.
    if (selected && item->isSelectable())
        addToSelection(item);
    else if (!selected)
        removeFromSelection(item);
    emit sig_selectedGraphicsLineItemCountChaneged(m_selectedSeams.size());
    showSelectedLabels();
    emit sig_selectedGraphicsLineItemsChaneged();
}

void CusGraphicsScene::selectSeams(const QList<CusGraphicsLineItem *> &lines)
{
    if (lines.isEmpty())
        return;
    // One bookkeeping pass for the whole group: seam by seam would relabel the growing list each time.
    const bool wasSuppressed = m_notificationsSuppressed;
    m_notificationsSuppressed = true;
    for (CusGraphicsLineItem *line : lines)
        line->setSelected(true);
    m_notificationsSuppressed = wasSuppressed;
    // If a caller had already suppressed notifications, the items are now selected but the list
    // stays untouched, because the outer caller owns that update.
    if (m_focusType != LineFocus || wasSuppressed)
        return;
    resetActiveLabels();
    for (CusGraphicsLineItem *line : lines) {
        // The flag is asked again because an item can refuse setSelected(true), as QGraphicsItem
        // does without ItemIsSelectable. Such a line must not be listed.
        if (line->isSelected())
            addToSelection(line);
    }
    emit sig_selectedGraphicsLineItemCountChaneged(m_selectedSeams.size());
    showSelectedLabels();
    emit sig_selectedGraphicsLineItemsChaneged();
}

void CusGraphicsScene::deselectAllSeamsQuietly()
{
    const bool wasSuppressed = m_notificationsSuppressed;
    m_notificationsSuppressed = true;
    // Works on the scene's selected flags rather than on m_selectedSeams, so seams that are
    // selected but missing from the list are cleared too. Selected cells are left as they are.
    const QList<QGraphicsItem *> selected = selectedItems();
    for (QGraphicsItem *item : selected) {
        if (item->type() == CusGraphicsLineItem::Type)
            item->setSelected(false);
    }
    m_notificationsSuppressed = wasSuppressed;
    // The list must follow, or the next selection would be added to seams no longer selected.
    if (m_selectedSeams.isEmpty())
        return;
    m_selectedSeams.clear();
    resetActiveLabels();
    // Quiet refers to the callbacks of the single seams: listeners still get one pair of signals,
    // with a count of 0, if the list held anything.
    emitSeamSelectionChanged();
}

void CusGraphicsScene::setAllFocusTypeItemsSelected(bool selected)
{
    if (m_focusType == ModuleFocus) {
        // Cells have no list of their own to maintain; getSelectedItems reads their selected flags
        // when asked.
        for (CusGraphicsRectItem *cell : qAsConst(m_cells))
            cell->setSelected(selected);
        return;
    }
    if (m_focusType != LineFocus)
        return;
    // One pass rebuilds the list; per-seam notifications would make this quadratic.
    const bool wasSuppressed = m_notificationsSuppressed;
    m_notificationsSuppressed = true;
    m_selectedSeams.clear();
    if (selected) {
        // The list is filled straight from m_seams, which already holds both lines of a shared
        // edge, so no twin lookup is needed.
        for (CusGraphicsLineItem *line : qAsConst(m_seams)) {
            if (line->isSelectable())
                m_selectedSeams.append(line);
        }
    }
    for (CusGraphicsLineItem *line : qAsConst(m_seams))
        line->setSelected(selected);
    resetActiveLabels();
    if (selected) {
        for (CusGraphicsLineItem *line : qAsConst(m_seams)) {
            const bool middleShown = line->isSelectable();
            const QList<QGraphicsObject *> &labels = line->builtUserObjects();
            for (QGraphicsObject *label : labels) {
                // End labels are hidden whatever the number of seams, and the middle one shows
                // just on seams that can be selected. The next click goes through
                // resetActiveLabels and showSelectedLabels, which apply the finer rules.
                if (isEndLabel(label->data(0).toInt()))
                    setLabelState(label, false, false);
                else
                    setLabelState(label, middleShown, middleShown);
            }
            m_activeLabelSeams.insert(line);
        }
    }
    m_notificationsSuppressed = wasSuppressed;
    emitSeamSelectionChanged();
}

void CusGraphicsScene::slot_MenuBarRequestToSelectFocusTypeItems(int selRange)
{
    if (m_focusType != LineFocus)
        return;
    // Remembered as well as applied, because moveCurrentSeam later picks its index by this number.
    m_selectionRange = selRange;
    applySelectionRange();
}

void CusGraphicsScene::applySelectionRange()
{
    switch (m_selectionRange) {
    case 0:
        for (CusGraphicsLineItem *line : qAsConst(m_seams))
            line->setDisableSelected(false);
        break;
    case 1:
        // Range 1 means horizontal seams, so the vertical ones are switched off; range 2 is the
        // reverse.
        setLineItemsDisabled(CusGraphicsLineItem::Vertical);
        break;
    case 2:
        setLineItemsDisabled(CusGraphicsLineItem::Horizontal);
        break;
    default:
        break;
    }
}

void CusGraphicsScene::setLineItemsDisabled(int rankSign)
{
    m_notificationsSuppressed = false;
    bool removed = false;
    for (CusGraphicsLineItem *line : qAsConst(m_seams)) {
        // Re-enables the seam before looking at its orientation. When the range goes from 1 to 2,
        // the vertical seams disabled earlier become selectable again in the same pass that
        // disables the horizontal ones.
        line->setDisableSelected(false);
        if (line->RankSign() != rankSign)
            continue;
        if (line->isSelected()) {
            m_notificationsSuppressed = true;
            // The list size before and after shows whether a listed seam really left. A seam that
            // was painted selected but not listed changes nothing for the listeners, so it causes
            // no signal.
            const int before = m_selectedSeams.size();
            removeFromSelection(line);
            removed = removed || m_selectedSeams.size() != before;
        }
        line->setSelected(false);
        line->setDisableSelected(true);
        for (QGraphicsObject *label : line->existingUserObjects()) {
            label->hide();
            label->setData(label->data(0).toInt(), false);
        }
    }
    // Always end unsuppressed: a selected seam missing from the list must not block later clicks.
    m_notificationsSuppressed = false;
    if (!removed)
        return;
    // What remains is labelled as a selection of its size, before the page hears of it: a lone
    // seam shows its end values, which the page then lets the user dial.
    resetActiveLabels();
    showSelectedLabels();
    emitSeamSelectionChanged();
}

void CusGraphicsScene::slot_MenuBarRequestToSelectedItemsFitInView()
{
    if (m_focusType != LineFocus || m_selectedSeams.isEmpty())
        return;
    // QRectF's union treats a null rectangle as neutral, so starting from an empty one does not
    // pull the scene origin into the result.
    QRectF united;
    for (CusGraphicsLineItem *line : qAsConst(m_selectedSeams))
        united |= line->sceneBoundingRect();
    fitViewsOn(united);
}

void CusGraphicsScene::resetLineItemsFocusState()
{
    if (m_focusType != LineFocus)
        return;
    // Runs on each mouse move before the band under the pointer is looked up, so a highlight lasts
    // as long as the pointer stays in its band. Selected seams are skipped and keep their look.
    for (CusGraphicsLineItem *line : qAsConst(m_focusedSeams)) {
        if (!line->isSelected())
            line->updateFouseState(false);
    }
    m_focusedSeams.clear();
    if (m_guideLine)
        m_guideLine->hide();
}

void CusGraphicsScene::rubberBandFrameSelectItems(const QRectF &rect, const QPointF &pos)
{
    // A frame that misses the grid, or merely touches its edge with no area in common, is dropped
    // here.
    if (moduleBoundingRect().intersected(rect).isEmpty()) {
        qDebug("Rectangles do not have overlapping but intersecting areas!");
        return;
    }
    qDebug("Rectangles have overlapping areas!");
    if (m_focusType == LineFocus && !m_selectedSeams.isEmpty()) {
        showOperationTipWnd(pos, false);
        // Sent at the end of a frame even though the single selection changes may have been
        // announced before, so listeners must cope with an unchanged list.
        emit sig_selectedGraphicsLineItemsChaneged();
    }
}

QList<QGraphicsItem *> CusGraphicsScene::focusTypeItems() const
{
    if (m_focusType == LineFocus)
        return getItems(CusGraphicsLineItem::Type);
    if (m_focusType == ModuleFocus)
        return getItems(CusGraphicsRectItem::Type);
    return {};
}

QList<QGraphicsItem *> CusGraphicsScene::focusTypeSelectedItems() const
{
    if (m_focusType == LineFocus)
        return getSelectedItems(CusGraphicsLineItem::Type);
    if (m_focusType == ModuleFocus)
        return getSelectedItems(CusGraphicsRectItem::Type);
    return {};
}

QList<QGraphicsItem *> CusGraphicsScene::getSelectedItems(int type) const
{
    QList<QGraphicsItem *> result;
    // Seams come from the maintained list and cells from their selected flags. While notifications
    // are suppressed, the seam result can therefore differ from what is painted.
    if (type == CusGraphicsLineItem::Type) {
        for (CusGraphicsLineItem *line : m_selectedSeams)
            result.append(line);
    } else if (type == CusGraphicsRectItem::Type) {
        for (CusGraphicsRectItem *cell : m_cells) {
            if (cell->isSelected())
                result.append(cell);
        }
    }
    return result;
}

// ---- mouse --------------------------------------------------------------------------------------

void CusGraphicsScene::makeCurrentCell(CusGraphicsRectItem *cell)
{
    // The current cell is set before the signals go out, so receivers that ask currentModuleItem()
    // get the new one. The cell size is cut to whole numbers, for example 127.9 to 127.
    m_currentItem = cell;
    const QRectF r = cell->rect();
    emit sig_ModuleItemSelected(cell);
    emit sig_connectionSettingModuleItem(m_rowCount, m_columnCount, int(r.width()), int(r.height()));
}

bool CusGraphicsScene::CommonModeMousePressEventHandle(QGraphicsSceneMouseEvent *event)
{
    const QList<QGraphicsItem *> under = itemsUnder(event->scenePos());
    // Goes from the topmost item down and skips those of the wrong focus type, so in LineFocus a
    // cell lying above a seam does not block it.
    for (QGraphicsItem *item : under) {
        const bool selectable = item->flags() & QGraphicsItem::ItemIsSelectable;
        if (item->type() == CusGraphicsRectItem::Type) {
            if (!selectable || m_focusType != ModuleFocus)
                continue;
            auto *cell = static_cast<CusGraphicsRectItem *>(item);
            makeCurrentCell(cell);
            qDebug() << "Module item selected:" << cell->getModuleIndex();
            return true;
        }
        if (item->type() == CusGraphicsLineItem::Type) {
            if (!selectable || m_focusType != LineFocus)
                continue;
            auto *line = static_cast<CusGraphicsLineItem *>(item);
            if (line->isSelectable()) {
                if (event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier) {
                    // Ctrl+click extends the selection, so nothing is deselected and the tip is
                    // scheduled instead of shown at once. A plain click clears the old seams
                    // first; the press then goes on to the item through QGraphicsScene.
                    showOperationTipWnd(event->screenPos(), true);
                } else {
                    deselectAllSeamsQuietly();
                    if (!line->isSelected())
                        showOperationTipWnd(event->screenPos(), false);
                }
            }
            return true;
        }
        if (item->type() == QGraphicsProxyWidget::Type) {
            m_draggedItem = item;
            // Remembers where inside the widget it was grabbed. With the widget at x = 100 and a
            // press at 130 the offset is 30, so a move to 200 places the widget at 170 instead of
            // jumping its corner to the pointer.
            m_dragOffset = event->scenePos() - item->scenePos();
            return true;
        }
    }
    // The order of the conditions matters: ranksSelection clears the old selection and selects the
    // band, so the list may be tested only after it has run.
    if (under.isEmpty() && ranksSelection(event) && !m_selectedSeams.isEmpty()) {
        showOperationTipWnd(event->screenPos(), false);
        return false;
    }
    return true;
}

bool CusGraphicsScene::ranksSelection(QGraphicsSceneMouseEvent *event)
{
    if (m_focusType != LineFocus)
        return false;
    if (m_recordBands)
        ensureGuideLine();
    // Hidden before the search, so that every early return below leaves no line from the previous
    // position.
    if (m_guideLine)
        m_guideLine->hide();
    const bool press = event->type() == QEvent::GraphicsSceneMousePress;
    if (press)
        deselectAllSeamsQuietly();
    const QPointF pos = event->scenePos();
    // The first band containing the point wins, so where bands overlap their order in m_bandRects
    // decides.
    const auto band = std::find_if(m_bandRects.cbegin(), m_bandRects.cend(),
                                   [&pos](const QRectF &r) { return r.contains(pos); });
    if (band == m_bandRects.cend())
        return false;
    const QPointF centre = band->center();
    if (m_guideLine) {
        // A wide band gets a horizontal line at its centre height that runs past the right edge of
        // the scene: with that edge at 1200 it ends at 1700. Other bands get a vertical line down
        // to the bottom edge.
        if (band->width() > band->height())
            m_guideLine->setLine(0, centre.y(), sceneRect().right() + kGuideOverhang, centre.y());
        else
            m_guideLine->setLine(centre.x(), 0, centre.x(), sceneRect().bottom());
        m_guideLine->show();
    }
    QList<CusGraphicsLineItem *> toSelect;
    for (CusGraphicsLineItem *line : qAsConst(m_seams)) {
        const QRectF key = m_seamKeys.value(line);
        // A seam without a key yields a null rectangle, which QRectF::contains rejects, so it is
        // passed over.
        if (!band->contains(key))
            continue;
        // A seam disabled by the selection range ends the search and takes the guide line away, so
        // that the band does not look clickable.
        if (!line->isSelectable()) {
            if (m_guideLine)
                m_guideLine->hide();
            break;
        }
        // Seams are collected first and selected together after the loop, so listeners hear of the
        // whole band once.
        if (press) {
            toSelect.append(line);
        } else if (!line->isSelected()) {
            // When the pointer is within the key of an unselected seam, that seam is the target
            // rather than the band, so the band's highlight is taken back.
            if (key.contains(pos)) {
                for (CusGraphicsLineItem *focused : qAsConst(m_focusedSeams))
                    focused->updateFouseState(false);
                m_focusedSeams.clear();
                break;
            }
            line->updateFouseState(true);
            m_focusedSeams.insert(line);
        }
    }
    selectSeams(toSelect);
    update();
    return true;
}

void CusGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_interactive
        || (m_singleSelection && event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    // Cleared at each press that gets this far, so a right and middle chord blocks the canvas menu
    // only until the next press.
    m_contextMenuSuppressed = false;
    // The null item is announced before the selection is cleared, and the press ends here without
    // reaching QGraphicsScene.
    if (m_singleSelection && itemsUnder(event->scenePos()).isEmpty()) {
        emit sig_ModuleItemSelected(nullptr);
        clearSelection();
        event->accept();
        return;
    }
    if ((event->buttons() & Qt::RightButton) && (event->buttons() & Qt::MiddleButton)) {
        m_contextMenuSuppressed = true;
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && m_mode == SelectionMode) {
        // A band selection must stop here: QGraphicsScene clears the selection on a plain press
        // over empty canvas, which would undo it at once.
        if (!CommonModeMousePressEventHandle(event)) {
            event->accept();
            return;
        }
    } else if (event->button() == Qt::LeftButton && m_mode == LinkMode) {
        const QList<QGraphicsItem *> under = itemsUnder(event->scenePos());
        // The cell need not be topmost; one selectable cell anywhere under the pointer is enough
        // to start a link.
        const bool onCell = std::any_of(under.cbegin(), under.cend(), [](QGraphicsItem *item) {
            return item->type() == CusGraphicsRectItem::Type && (item->flags() & QGraphicsItem::ItemIsSelectable);
        });
        if (onCell) {
            m_linkDrawing = true;
            m_linkStart = event->scenePos();
        }
    }
    QGraphicsScene::mousePressEvent(event);
}

void CusGraphicsScene::updateLinkLine(const QPointF &to)
{
    if (!m_linkLine) {
        m_linkLine = new QGraphicsLineItem(QLineF(m_linkStart, to));
        m_linkLine->setPen(QPen(QColor("#0000ff"), 5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // addItem hands the line to the scene. mouseReleaseEvent takes it back with removeItem
        // before deleting it.
        addItem(m_linkLine);
    } else {
        m_linkLine->setLine(QLineF(m_linkLine->line().p1(), to));
    }
    auto topCell = [this](const QPointF &p) -> QGraphicsItem * {
        const QList<QGraphicsItem *> under = itemsUnder(p);
        const auto it = std::find_if(under.cbegin(), under.cend(), [](QGraphicsItem *item) {
            return item->type() == CusGraphicsRectItem::Type;
        });
        return it == under.cend() ? nullptr : *it;
    };
    QGraphicsItem *from = topCell(m_linkLine->line().p1());
    QGraphicsItem *end = topCell(m_linkLine->line().p2());
    // Over two different cells the line snaps from centre to centre. The next move keeps the
    // snapped start and replaces just the end, so the line follows the pointer again until it
    // meets another cell.
    if (from && end && from != end)
        m_linkLine->setLine(QLineF(from->sceneBoundingRect().center(), end->sceneBoundingRect().center()));
}

void CusGraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // Measured from the grid's offset: with 4 columns of width 128, x counts as inside from 0 to
    // 512. Being level with the grid in one direction is enough for a signal, so a receiver cannot
    // assume that both coordinates lie inside it.
    const QPointF offset = event->scenePos() - QPointF(m_itemOffset);
    const QPoint d(int(offset.x()), int(offset.y()));
    if ((d.x() >= 0 && d.x() <= m_moduleWidth * m_columnCount)
        || (d.y() >= 0 && d.y() <= m_moduleHeight * m_rowCount))
        emit sig_mouseMove(d);
    if (!m_interactive && m_singleSelection) {
        event->ignore();
        return;
    }
    if (m_linkDrawing && m_mode == LinkMode) {
        updateLinkLine(event->scenePos());
        return;
    }
    QGraphicsScene::mouseMoveEvent(event);
    if (m_draggedItem) {
        // Placed after the base class has handled the move, so this position is the one that
        // stands.
        m_draggedItem->setPos(event->scenePos() - m_dragOffset);
        return;
    }
    resetLineItemsFocusState();
    if (itemsUnder(event->scenePos()).isEmpty())
        ranksSelection(event);
    else if (m_guideLine)
        m_guideLine->hide();
}

void CusGraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_interactive) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::LeftButton)
        m_linkDrawing = false;
    // The preview goes away on the release of whichever button, but m_linkDrawing ends with the
    // left one; if the left button is still held, the next move creates a new line from
    // m_linkStart.
    if (m_linkLine) {
        removeItem(m_linkLine);
        delete m_linkLine;
        m_linkLine = nullptr;
    }
    QGraphicsScene::mouseReleaseEvent(event);
    if (m_draggedItem) {
        m_draggedItem->setPos(event->scenePos() - m_dragOffset);
        m_draggedItem = nullptr;
    }
}

void CusGraphicsScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_interactive && m_singleSelection) {
        event->ignore();
        return;
    }
    // QGraphicsScene treats a double click like another press and would do so without passing
    // through mousePressEvent above, so a quick second click on a band would lose its selection.
    if (m_mode == SelectionMode && event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QGraphicsScene::mouseDoubleClickEvent(event);
}

// ---- keyboard -----------------------------------------------------------------------------------

bool CusGraphicsScene::event(QEvent *event)
{
    // The release of Ctrl+A or Ctrl+Z may go to another window (the user switched away with the
    // keys down): leaving the canvas ends the chord, or seam clicks would never reach the list.
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::WindowDeactivate)
        m_notificationsSuppressed = false;
    // Tab is caught here because QGraphicsScene::event may use it to move the focus between items
    // before keyPressEvent sees it. It is reported in a non-interactive scene too.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab) {
        emit sig_keyPressEvent(static_cast<QKeyEvent *>(event));
        event->accept();
        return true;
    }
    return QGraphicsScene::event(event);
}

void CusGraphicsScene::keyPressEvent(QKeyEvent *event)
{
    if (!m_interactive) {
        event->ignore();
        return;
    }
    const int key = event->key();
    const bool ctrlOnly = event->modifiers() == Qt::ControlModifier;
    const bool selectionMode = m_mode == SelectionMode;
    GraphicsMenuBar *bar = m_menuBar.data();
    if (key == Qt::Key_A && ctrlOnly) {
        if (m_singleSelection) {
            event->ignore();
            return;
        }
        if (!selectionMode) {
            QGraphicsScene::keyPressEvent(event);
            return;
        }
        // Set before the call and kept afterwards: setAllFocusTypeItemsSelected restores the value
        // it found, so seam callbacks stay muted until keyReleaseEvent or a loss of focus ends the
        // chord.
        m_notificationsSuppressed = true;
        setAllFocusTypeItemsSelected(true);
        return;
    }
    if (key == Qt::Key_H) {
        emit sig_flagStateChange();
        return;
    }
    if (key == Qt::Key_Z && ctrlOnly && selectionMode) {
        m_notificationsSuppressed = true;
        setAllFocusTypeItemsSelected(false);
        return;
    }
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (!selectionMode)
            break; // other modes let the focused cell move itself
        if (m_focusType == ModuleFocus)
            moveCurrentCell(key);
        else if (m_focusType == LineFocus)
            moveCurrentSeam(event);
        return;
    case Qt::Key_F1:
    case Qt::Key_F2:
        // A disabled display button means that view has no geometry yet: its key must not reach it.
        if (bar && bar->displayGroup()->button(key == Qt::Key_F1 ? 0 : 1)->isEnabled()) {
            clearFocus();
            bar->ClassifyBtnClicked(key == Qt::Key_F1 ? 0 : 1);
        }
        return;
    case Qt::Key_F3:
    case Qt::Key_F4:
    case Qt::Key_F5:
        if (bar) {
            clearFocus();
            // Qt's function key codes are consecutive, so F3, F4 and F5 pass 0, 1 and 2.
            bar->SelectModeBtnClicked(key - Qt::Key_F3);
        }
        return;
    case Qt::Key_F10:
        if (bar)
            bar->on_btnEqualProportion_clicked();
        return;
    case Qt::Key_F11:
        if (bar)
            bar->on_bnFullScreen_clicked();
        return;
    case Qt::Key_F12:
        if (bar)
            bar->on_btnAdjust_clicked();
        return;
    case Qt::Key_B:
    case Qt::Key_G:
    case Qt::Key_M:
    case Qt::Key_N:
    case Qt::Key_O:
    case Qt::Key_P:
    case Qt::Key_R:
    case Qt::Key_U:
    case Qt::Key_W:
    case Qt::Key_Y:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
        // These keys go to the listener alone; the focused item does not receive them.
        emit sig_keyPressEvent(event);
        return;
    default:
        break;
    }
    QGraphicsScene::keyPressEvent(event);
}

void CusGraphicsScene::keyReleaseEvent(QKeyEvent *event)
{
    if (!m_interactive) {
        event->ignore();
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_A && m_singleSelection && event->modifiers() == Qt::ControlModifier) {
        event->ignore();
        return;
    }
    // Ctrl+A and Ctrl+Z hold the suppression until the chord ends, whichever of its keys goes first.
    // Only Ctrl+A is refused under single selection; Ctrl+Z sets the suppression there too.
    if ((key == Qt::Key_A || key == Qt::Key_Z || key == Qt::Key_Control) && m_mode == SelectionMode) {
        m_notificationsSuppressed = false;
        if (key != Qt::Key_Control)
            return;
    }
    QGraphicsScene::keyReleaseEvent(event);
}

void CusGraphicsScene::moveCurrentCell(int key)
{
    const int n = m_cells.size();
    if (n == 0)
        return;
    // With no current cell, movement starts from the last one, so a first Right or Down wraps
    // round to cell 1.
    if (!m_currentItem)
        m_currentItem = m_cells.last();
    const int rows = m_rowCount;
    const int cols = m_columnCount;
    // Module indexes count from 1, along rows or down columns depending on the style. In a grid of
    // 3 rows and 4 columns numbered along rows, a vertical step is 4 and a horizontal one 1;
    // numbered down columns they are 1 and 3.
    const int a = m_currentItem->getModuleIndex();
    const bool alongRows = m_style.getModuleIndecAlignOrientation() == GraphicsStyleHelper::AlongRows;
    const int vertical = alongRows ? cols : 1;
    const int horizontal = alongRows ? 1 : rows;
    int t = a;
    switch (key) {
    case Qt::Key_Up:
        t = a - vertical;
        break;
    case Qt::Key_Down:
        t = a + vertical;
        break;
    case Qt::Key_Left:
        t = a - horizontal;
        break;
    default:
        t = a + horizontal;
        break;
    }
    if (t < 1) {
        // Leaving at the start enters the neighbouring line from its far end. In that 3 by 4 grid
        // numbered along rows, Up from 3 gives -1, which becomes 2 + 2 * 4 = 10, the bottom of the
        // column to the left. Cell 1 has no such neighbour and goes to the last cell.
        t = a == 1 ? n : (a - 1) + (alongRows ? (rows - 1) * cols : (cols - 1) * rows);
    } else if (t > n) {
        const int m = alongRows ? cols : rows;
        // The reverse of the wrap above: Down from 10 gives 14, beyond 12, and 10 % 4 + 1 = 3 is
        // the top of the next column. The test for 0 avoids a division by zero.
        t = m == 0 ? n : a % m + 1;
    }
    int position = t - 1;
    // m_cells is ordered by column, so a number counted along rows has to be converted: 10 is
    // column 1, row 2 from zero, hence 1 * 3 + 2 = 5. Numbers counted down columns already match
    // the list.
    if (alongRows && cols > 0)
        position = ((t - 1) % cols) * rows + (t - 1) / cols;
    // Guards against row and column counts that do not match the number of cells in the list.
    if (position < 0 || position >= n)
        return;
    CusGraphicsRectItem *cell = m_cells.at(position);
    clearSelection();
    cell->setSelected(true);
    makeCurrentCell(cell);
}

void CusGraphicsScene::moveCurrentSeam(QKeyEvent *event)
{
    // Without Ctrl the old selection goes first, with its own signals; with Ctrl the seam reached
    // is added to it.
    if (event->modifiers() != Qt::ControlModifier)
        setAllFocusTypeItemsSelected(false);
    const RowIndex &byRow = m_selectionRange == 1   ? m_horizontalByRow
                            : m_selectionRange == 2 ? m_verticalByRow
                                                    : m_allByRow;
    const ColumnIndex &byColumn = m_selectionRange == 1   ? m_horizontalByColumn
                                  : m_selectionRange == 2 ? m_verticalByColumn
                                                          : m_allByColumn;
    CusGraphicsLineItem *start = nullptr;
    if (focusItem() && focusItem()->type() == CusGraphicsLineItem::Type)
        start = static_cast<CusGraphicsLineItem *>(focusItem());
    if (!start) {
        if (byRow.empty() || byRow.begin()->second.isEmpty())
            return;
        // Without a focused seam the first entry serves as the starting point, not as the target,
        // so the first key press already moves one step away from it.
        start = byRow.begin()->second.first();
    }
    const QLineF startLine = start->line();
    // Searches for the entry whose rectangle holds both ends of the line instead of looking up a
    // key. It finds nothing if the focused seam is not in the index of the current range, and the
    // key press then does nothing.
    auto ownKey = [&startLine](const auto &index) {
        return std::find_if(index.begin(), index.end(), [&startLine](const auto &entry) {
            return entry.first.contains(startLine.p1()) && entry.first.contains(startLine.p2());
        });
    };
    auto step = [](const auto &index, auto it, bool backwards) {
        // Stepping wraps at both ends, so the last entry is followed by the first. The index
        // cannot be empty here, since ownKey has found an entry in it.
        if (backwards)
            return it == index.begin() ? std::prev(index.end()) : std::prev(it);
        auto next = std::next(it);
        return next == index.end() ? index.begin() : next;
    };
    const int key = event->key();
    const bool backwards = key == Qt::Key_Up || key == Qt::Key_Left;
    SeamList target;
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        const auto own = ownKey(byColumn);
        if (own == byColumn.end())
            return;
        target = step(byColumn, own, backwards)->second;
    } else {
        const auto own = ownKey(byRow);
        if (own == byRow.end())
            return;
        target = step(byRow, own, backwards)->second;
    }
    selectSeams(target);
    // A scene has one focus item, so of two twins the last one keeps the focus. The next arrow key
    // starts from it, and both twins lead to the same entry.
    for (CusGraphicsLineItem *line : qAsConst(target))
        setFocusItem(line, Qt::OtherFocusReason);
}

// ---- menus and tips -------------------------------------------------------------------------------

void CusGraphicsScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    if (!m_interactive) {
        event->ignore();
        return;
    }
    const QList<QGraphicsItem *> under = itemsUnder(event->scenePos());
    for (QGraphicsItem *item : under) {
        const bool selectable = item->flags() & QGraphicsItem::ItemIsSelectable;
        if (item->type() == CusGraphicsLineItem::Type && selectable
            && static_cast<CusGraphicsLineItem *>(item)->isSelectable()) {
            auto *line = static_cast<CusGraphicsLineItem *>(item);
            // A right click on an unselected seam opens nothing, not even the canvas menu below.
            if (!line->isSelected())
                return;
            // The canvas may be rebuilt while the menu is open (a card connected or gone), which
            // deletes the seam: the entries reach it only through m_menuSeam, which that clears.
            QMenu menu;
            m_menuSeam = line;
            m_seamMenu = &menu;
            menu.addAction(tr("deselect"), [this] {
                // Goes through the normal item deselection, so the list, the twin, the labels and
                // the signals follow as they do for a click.
                if (m_menuSeam)
                    m_menuSeam->setSelected(false);
            });
            menu.addAction(tr("Adapt to current location"), [this] {
                if (m_menuSeam)
                    fitViewsOn(m_menuSeam->sceneBoundingRect());
            });
            menu.exec(event->screenPos());
            m_menuSeam = nullptr;
            m_seamMenu = nullptr;
            return;
        }
        if (item->type() == CusGraphicsRectItem::Type && selectable) {
            auto *cell = static_cast<CusGraphicsRectItem *>(item);
            cell->hideToolTipWnd();
            if (m_itemMenu)
                m_itemMenu->exec(event->screenPos());
            else
                emit sig_contextMenuQuest(cell, event->screenPos());
            return;
        }
    }
    GraphicsMenuBar *bar = m_menuBar.data();
    if (!bar || m_contextMenuSuppressed)
        return;
    QMenu menu;
    menu.addAction(tr("1: 1 Display"), bar, &GraphicsMenuBar::on_btnEqualProportion_clicked);
    menu.addAction(tr("Full screen display"), bar, &GraphicsMenuBar::on_bnFullScreen_clicked);
    if (m_focusType == LineFocus)
        menu.addAction(tr("Selected gap adaptive screen"), bar, &GraphicsMenuBar::on_btnAdjust_clicked);
    menu.exec(event->screenPos());
}

void CusGraphicsScene::showOperationTipWnd(const QPointF &pos, bool scheduled)
{
    if (m_tipCount >= kMaxTipOffers || !m_tipEnabled)
        return;
    GraphicsMouseOperationTipWnd *tip = m_tipWnd.data();
    // A tip already on screen is neither moved nor restarted, yet the call still counts as an
    // offer below.
    if (tip && tip->isHidden()) {
        if (scheduled)
            tip->scheduledDisplay(pos.toPoint(), kTipDelayMs, kTipShowMs);
        else
            tip->popup(pos.toPoint(), kTipShowMs);
    }
    ++m_tipCount;
    // Disarmed after each offer, whether or not a tip window existed, so one arming never leads to
    // two tips.
    m_tipEnabled = false;
}
