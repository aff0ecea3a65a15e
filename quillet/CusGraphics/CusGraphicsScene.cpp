#include "CusGraphicsScene.h"

#include "CusGraphicsLineItem.h"
#include "GraphicsMenuBar.h"
#include "GraphicsMouseOperationTipWnd.h"
#include "SeamLabel.h"

#include <QGraphicsLineItem>
#include <QGraphicsView>
#include <QMenu>

#include <array>
#include <cmath>

namespace {
constexpr int kSeamValue = 128;
constexpr int kSeamBorderSize = 8;
constexpr qreal kSceneSize = 32767;
constexpr int kEndLabelInset = 20;
const QString kLabelText = QStringLiteral("1.0");

// The three value roles of a seam: one per label, numbered like the labels.
constexpr std::array<int, 3> kSeamValueRoles{4, 5, 6};
} // namespace

bool CusGraphicsScene::RowOrder::operator()(const QRectF &a, const QRectF &b) const
{
    if (a.top() != b.top())
        return a.top() < b.top();
    if (a.left() != b.left())
        return a.left() < b.left();
    if (a.right() != b.right())
        return a.right() < b.right();
    return a.bottom() < b.bottom();
}

bool CusGraphicsScene::ColumnOrder::operator()(const QRectF &a, const QRectF &b) const
{
    if (a.right() != b.right())
        return a.right() < b.right();
    if (a.bottom() != b.bottom())
        return a.bottom() < b.bottom();
    if (a.top() != b.top())
        return a.top() < b.top();
    return a.left() < b.left();
}

bool CusGraphicsScene::FuzzyRectOrder::operator()(const QRectF &a, const QRectF &b) const
{
    const std::array<qreal, 4> va{a.x(), a.y(), a.width(), a.height()};
    const std::array<qreal, 4> vb{b.x(), b.y(), b.width(), b.height()};
    for (std::size_t i = 0; i < va.size(); ++i) {
        if (!qFuzzyCompare(va[i], vb[i]))
            return va[i] < vb[i];
    }
    return false;
}

CusGraphicsScene::CusGraphicsScene(QObject *parent)
    : QGraphicsScene(parent)
{
    qRegisterMetaType<CusGraphicsRectItem *>();
    setSceneRect(0, 0, kSceneSize, kSceneSize);
    auto *bar = new GraphicsMenuBar(nullptr);
    bar->hide();
    m_menuBar = bar;
    auto *tip = new GraphicsMouseOperationTipWnd(nullptr);
    tip->hide();
    m_tipWnd = tip;
}

CusGraphicsScene::~CusGraphicsScene()
{
    // Items call back into the scene while they go; let them find it whole and quiet.
    m_notificationsSuppressed = true;
    clear();
    delete m_menuBar.data();
    delete m_tipWnd.data();
}

GraphicsMenuBar *CusGraphicsScene::operationMenuBar() const
{
    return m_menuBar;
}

GraphicsMouseOperationTipWnd *CusGraphicsScene::mouseOperationTipWnd() const
{
    return m_tipWnd;
}

void CusGraphicsScene::revokeModuleItem()
{
}

void CusGraphicsScene::raiseModuleItem(CusGraphicsRectItem *item)
{
    // Cells must stay below the seams (z 2): step just above the highest cell instead of jumping.
    if (!item || (m_topCellZ > 1.0 && item->zValue() >= m_topCellZ))
        return;
    m_topCellZ = std::nextafter(m_topCellZ, 2.0);
    item->setZValue(m_topCellZ);
}

// ---- layout ---------------------------------------------------------------------------------------

void CusGraphicsScene::directionalAddModules(int row, int col, int width, int height, modulesAlign align,
                                             bool addBordure)
{
    m_buildSeams = addBordure;
    m_align = align;
    const int sceneW = int(sceneRect().width());
    const int sceneH = int(sceneRect().height());
    const int blockW = col * width;
    const int blockH = row * height;
    int x = 0;
    int y = 0;
    switch (align) {
    case AlignTopRight:
        x = sceneW - blockW;
        break;
    case AlignBottomLeft:
        y = sceneH - blockH;
        break;
    case AlignBottomRight:
        x = sceneW - blockW;
        y = sceneH - blockH;
        break;
    case AlignCenter: {
        const QPointF centre = QRectF(0, 0, sceneW, sceneH).center();
        x = int(centre.x() - blockW / 2);
        y = int(centre.y() - blockH / 2);
        break;
    }
    default:
        break;
    }
    m_itemOffset = QPoint(x, y);
    m_moduleArea = QRectF(x, y, blockW, blockH);
    addModules(x, y, row, col, width, height);
    setColor(FillColor, m_style.getModuleItemColor(), -1, -1);
    setColor(TextColor, m_style.getModuleTextColor(), -1, -1);
    setColor(BorderColor, m_style.getModuleBorderColor(), -1, -1);
}

CusGraphicsRectItem *CusGraphicsScene::createCell(const QRectF &rect, int row, int col, int index, bool selectable)
{
    auto *cell = new CusGraphicsRectItem(this);
    cell->setBorderSize(m_style.getBorderSize());
    cell->setRect(rect);
    cell->setZValue(1);
    cell->setPosSign(row, col, index);
    cell->setFlag(QGraphicsItem::ItemIsSelectable, selectable);
    cell->showIndex(m_style.isModuleIndexVisibled());
    cell->setToolTipWnd(m_style.getGraphicsToolTipWnd());
    cell->setFontSize(m_style.getModuleFontSize());
    cell->setTextFlags(m_style.getModuleTextFlags());
    addItem(cell);
    m_cells.append(cell);
    if (m_buildSeams) {
        m_style.setBorderSize(kSeamBorderSize);
        AddModuleBordure(cell);
    }
    return cell;
}

void CusGraphicsScene::addModules(int x, int y, int row, int col, int width, int height)
{
    m_bandRects.clear();
    m_bandSet.clear();
    m_rowCount = row;
    m_columnCount = col;
    m_moduleWidth = width;
    m_moduleHeight = height;
    m_modulesTopLeft = QPointF(x, y);
    const bool downColumns = m_style.getModuleIndecAlignOrientation() == GraphicsStyleHelper::DownColumns;
    for (int j = 0; j < col; ++j) {
        QList<CusGraphicsRectItem *> column;
        column.reserve(row);
        for (int i = 0; i < row; ++i) {
            const int index = downColumns ? i + j * row + 1 : j + i * col + 1;
            column.append(createCell(QRectF(x + j * width, y + i * height, width, height), i, j, index, true));
        }
        m_columns.insert(j, column);
    }
    auto dropEmpty = [](auto &index) {
        for (auto it = index.begin(); it != index.end();)
            it = it->second.isEmpty() ? index.erase(it) : std::next(it);
    };
    dropEmpty(m_horizontalByRow);
    dropEmpty(m_horizontalByColumn);
    dropEmpty(m_verticalByRow);
    dropEmpty(m_verticalByColumn);
    // New seams take the range the menu bar shows, as the ones it was chosen on did.
    applySelectionRange();
    changeFocusObjectFlags();
    fitViewsOn(moduleBoundingRect());
    warmItemIndex();
    emit sig_sceneSettingChanged();
    if (m_focusType == LineFocus) {
        emit sig_selectedGraphicsLineItemCountChaneged(m_selectedSeams.size());
        emit sig_selectedGraphicsLineItemsChaneged();
    }
}

void CusGraphicsScene::rebuildGrid()
{
    const int rows = m_rowCount;
    const int cols = m_columnCount;
    const int width = m_moduleWidth;
    const int height = m_moduleHeight;
    m_modulesTopLeft = QPointF(0, 0);
    clearModuleItem();
    m_rowCount = rows;
    m_columnCount = cols;
    m_moduleWidth = width;
    m_moduleHeight = height;
    for (int j = 0; j < cols; ++j) {
        QList<CusGraphicsRectItem *> column;
        for (int i = 0; i < rows; ++i)
            column.append(createCell(QRectF(j * width, i * height, width, height), i, j, j + i * cols + 1, false));
        m_columns.insert(j, column);
    }
    applySelectionRange();
    changeFocusObjectFlags();
    fitViewsOn(moduleBoundingRect());
    warmItemIndex();
}

void CusGraphicsScene::changeGridSetting(int &setting, int value)
{
    if (value == setting)
        return;
    setting = value;
    rebuildGrid();
    emit sig_sceneSettingChanged();
}

void CusGraphicsScene::setColumnCount(int col)
{
    changeGridSetting(m_columnCount, col);
}

void CusGraphicsScene::setRowCount(int row)
{
    changeGridSetting(m_rowCount, row);
}

void CusGraphicsScene::setModuleWidth(int width)
{
    changeGridSetting(m_moduleWidth, width);
}

void CusGraphicsScene::setModuleHeight(int height)
{
    changeGridSetting(m_moduleHeight, height);
}

void CusGraphicsScene::setModuleHeightAll(int row, int col, int width, int height)
{
    m_rowCount = row;
    m_columnCount = col;
    m_moduleWidth = width;
    m_moduleHeight = height;
    rebuildGrid();
    emit sig_sceneSettingChanged();
}

void CusGraphicsScene::setModuleHeightCol(int col, int width, int height)
{
    const int k = qMax(1, qMin(col, m_columnCount)) - 1;
    for (auto it = m_columns.cbegin(); it != m_columns.cend(); ++it) {
        const int m = it.key();
        if (m < k)
            continue;
        for (CusGraphicsRectItem *cell : it.value()) {
            const int i = cell->getRowSign();
            if (m == k) {
                cell->setRect(QRectF(k * m_moduleWidth, i * m_moduleHeight, width, height));
            } else {
                const QRectF own = cell->absoluteRect();
                cell->setRect(QRectF(width + (m - 1) * m_moduleWidth, i * m_moduleHeight, own.width(), own.height()));
            }
        }
    }
    fitViewsOn(moduleBoundingRect());
    emit sig_sceneSettingChanged();
}

void CusGraphicsScene::setModuleWidthRow(int row, int width, int height)
{
    const int k = qMax(1, qMin(row, m_rowCount)) - 1;
    for (CusGraphicsRectItem *cell : qAsConst(m_cells)) {
        const int m = cell->getRowSign();
        const int j = cell->getColSign();
        if (m == k) {
            cell->setRect(QRectF(j * m_moduleWidth, k * m_moduleHeight, width, height));
        } else if (m > k) {
            const QRectF own = cell->absoluteRect();
            cell->setRect(QRectF(j * m_moduleWidth, height + (m - 1) * m_moduleHeight, own.width(), own.height()));
        }
    }
    fitViewsOn(moduleBoundingRect());
    emit sig_sceneSettingChanged();
}

void CusGraphicsScene::setModuleRect(int width, int height)
{
    if (!m_currentItem)
        return;
    m_currentItem->setRect(QRectF(m_currentItem->rect().topLeft(), QSizeF(width, height)));
}

void CusGraphicsScene::warmItemIndex()
{
    // The spatial index of a freshly laid-out wall is built by the first lookup; do it here so the
    // user's first click does not pay for it.
    items(QPointF(-1, -1));
}

void CusGraphicsScene::fitViewsOn(const QRectF &rect)
{
    const QList<QGraphicsView *> all = views();
    for (QGraphicsView *view : all)
        view->fitInView(rect, Qt::KeepAspectRatio);
}

// ---- seams ----------------------------------------------------------------------------------------

void CusGraphicsScene::AddModuleBordure(CusGraphicsRectItem *item)
{
    item->setBorderSize(m_style.getBorderSize());
    const QRectF r = item->rect();
    const qreal l = r.left();
    const qreal t = r.top();
    const qreal rr = l + r.width();
    const qreal b = t + r.height();
    struct Edge {
        int kind;
        CusGraphicsLineItem::rankSign rank;
        QLineF line;
        QLineF inner;
    };
    const std::array<Edge, 4> edges{{
        {2, CusGraphicsLineItem::Horizontal, QLineF(l, t, rr, t), QLineF(l, t, rr, t)},
        {4, CusGraphicsLineItem::Horizontal, QLineF(l, b, rr, b), QLineF(l, b - 1, rr, b - 1)},
        {1, CusGraphicsLineItem::Vertical, QLineF(l, t, l, b), QLineF(l, t, l, b)},
        {3, CusGraphicsLineItem::Vertical, QLineF(rr, t, rr, b), QLineF(rr - 1, t, rr - 1, b)},
    }};
    for (const Edge &edge : edges) {
        auto *line = new CusGraphicsLineItem(this);
        line->setLine(edge.line);
        line->setZValue(2);
        line->setAcceptHoverEvents(true);
        line->setBorderSize(m_style.getBorderSize());
        line->setExternalRectItem(item);
        line->setRankSign(edge.rank);
        line->setData(0, edge.kind);
        line->setRelativeLineF(edge.inner);
        for (int role : kSeamValueRoles)
            line->setData(role, kSeamValue);
        // Three hidden labels per seam would be most of a large wall's items: build them on first use.
        line->setLabelsPending(true);
        addItem(line);
        m_seams.append(line);
        const QRectF key = line->boundingRect();
        indexSeam(line, key);
        if (m_recordBands)
            recordBand(line, key);
    }
}

void CusGraphicsScene::buildSeamLabels(CusGraphicsLineItem *line)
{
    const QLineF l = line->line();
    const bool vertical = line->RankSign() == CusGraphicsLineItem::Vertical;
    const std::array<QPointF, 3> at{l.p1(), l.center(),
                                    vertical ? QPointF(l.x2(), l.y2() - kEndLabelInset)
                                             : QPointF(l.x2() - kEndLabelInset, l.y2())};
    if (!m_labelFaces)
        m_labelFaces = std::make_shared<SeamLabelFaces>(QFont(QStringLiteral("Microsoft YaHei"), 14),
                                                        QColor(255, 255, 255, 153));
    for (int n = 1; n <= 3; ++n) {
        auto *label = new SeamLabel(n, kLabelText, m_labelFaces);
        label->setPos(at[std::size_t(n - 1)]);
        label->setData(n, false);
        label->setZValue(4);
        addItem(label);
        line->addUserObject(label);
        label->hide();
    }
}

void CusGraphicsScene::indexSeam(CusGraphicsLineItem *line, const QRectF &key)
{
    const bool horizontal = line->RankSign() == CusGraphicsLineItem::Horizontal;
    RowIndex &byRow = horizontal ? m_horizontalByRow : m_verticalByRow;
    ColumnIndex &byColumn = horizontal ? m_horizontalByColumn : m_verticalByColumn;
    m_seamKeys.insert(line, key);
    auto shared = m_allByRow.find(key);
    if (shared == m_allByRow.end()) {
        m_allByRow[key].append(line);
        m_allByColumn[key].append(line);
        byRow[key].append(line);
        byColumn[key].append(line);
        return;
    }
    auto addOnce = [line](SeamList &list) {
        if (!list.contains(line))
            list.append(line);
    };
    addOnce(shared->second);
    addOnce(m_allByColumn[key]);
    addOnce(byRow[key]);
    addOnce(byColumn[key]);
    for (CusGraphicsLineItem *twin : qAsConst(shared->second)) {
        const int kind = twin->data(0).toInt();
        twin->setData(1, !(kind == 1 || kind == 2));
    }
}

void CusGraphicsScene::unindexSeam(CusGraphicsLineItem *line)
{
    const QRectF key = m_seamKeys.take(line);
    auto drop = [line, &key](auto &index) {
        auto it = index.find(key);
        if (it == index.end())
            return;
        it->second.removeAll(line);
        if (it->second.isEmpty())
            index.erase(it);
    };
    drop(m_allByRow);
    drop(m_allByColumn);
    drop(m_horizontalByRow);
    drop(m_horizontalByColumn);
    drop(m_verticalByRow);
    drop(m_verticalByColumn);
}

void CusGraphicsScene::ensureGuideLine()
{
    if (m_guideLine)
        return;
    m_guideLine = new QGraphicsLineItem;
    m_guideLine->setPen(QPen(Qt::green));
    m_guideLine->setZValue(1);
    m_guideLine->hide();
    addItem(m_guideLine);
}

void CusGraphicsScene::recordBand(const CusGraphicsLineItem *line, const QRectF &key)
{
    ensureGuideLine();
    const QRectF band = line->RankSign() == CusGraphicsLineItem::Horizontal
                            ? QRectF(QPointF(0, key.top()), QPointF(sceneRect().width(), key.bottom()))
                            : QRectF(QPointF(key.left(), 0), QPointF(key.right(), sceneRect().height()));
    if (m_bandSet.insert(band).second)
        m_bandRects.append(band);
}

// ---- finding and clearing -------------------------------------------------------------------------

CusGraphicsRectItem *CusGraphicsScene::findModuleItem(int row, int col) const
{
    if (row < 0 || col < 0 || row >= m_rowCount || col >= m_columnCount)
        return nullptr;
    const auto it = m_columns.constFind(col);
    if (it == m_columns.cend())
        return nullptr;
    const QList<CusGraphicsRectItem *> &column = it.value();
    if (row < column.size() && column.at(row)->getRowSign() == row)
        return column.at(row);
    for (CusGraphicsRectItem *cell : column) {
        if (cell->getRowSign() == row)
            return cell;
    }
    return nullptr;
}

QList<CusGraphicsRectItem *> CusGraphicsScene::findModuleItems(int row, int col) const
{
    if (row == -1 && col == -1)
        return m_cells;
    if (row == -1)
        return m_columns.value(col);
    if (col == -1) {
        QList<CusGraphicsRectItem *> inRow;
        for (CusGraphicsRectItem *cell : m_cells) {
            if (cell->getRowSign() == row)
                inRow.append(cell);
        }
        return inRow;
    }
    CusGraphicsRectItem *cell = findModuleItem(row, col);
    return cell ? QList<CusGraphicsRectItem *>{cell} : QList<CusGraphicsRectItem *>{};
}

void CusGraphicsScene::deleteAllBoxes()
{
    clearModuleItem();
}

void CusGraphicsScene::resetSceneView()
{
    clearModuleItem();
    emit sig_resetSceneView();
}

void CusGraphicsScene::clearModuleItem()
{
    const bool hadSelection = !m_selectedSeams.isEmpty();
    const bool wasSuppressed = m_notificationsSuppressed;
    m_notificationsSuppressed = true;
    for (CusGraphicsLineItem *line : qAsConst(m_seams))
        deleteSeam(line);
    qDeleteAll(m_cells);
    m_notificationsSuppressed = wasSuppressed;
    m_cells.clear();
    m_seams.clear();
    m_selectedSeams.clear();
    m_columns.clear();
    m_bandRects.clear();
    m_bandSet.clear();
    m_seamKeys.clear();
    m_activeLabelSeams.clear();
    m_focusedSeams.clear();
    m_allByRow.clear();
    m_allByColumn.clear();
    m_horizontalByRow.clear();
    m_horizontalByColumn.clear();
    m_verticalByRow.clear();
    m_verticalByColumn.clear();
    m_currentItem = nullptr;
    m_columnCount = 0;
    m_rowCount = 0;
    m_moduleWidth = 0;
    m_moduleHeight = 0;
    // The page enables its value controls by the count it was told: it must hear of the empty list.
    if (hadSelection)
        emitSeamSelectionChanged();
}

void CusGraphicsScene::clearModuleItem(CusGraphicsRectItem *item)
{
    if (!item)
        return;
    const bool wasSuppressed = m_notificationsSuppressed;
    m_notificationsSuppressed = true;
    bool selectionShrank = false;
    for (auto it = m_seams.begin(); it != m_seams.end();) {
        CusGraphicsLineItem *line = *it;
        if (line->externalRectItem() != item) {
            ++it;
            continue;
        }
        it = m_seams.erase(it);
        selectionShrank = m_selectedSeams.removeAll(line) > 0 || selectionShrank;
        m_activeLabelSeams.remove(line);
        m_focusedSeams.remove(line);
        unindexSeam(line);
        deleteSeam(line);
    }
    m_notificationsSuppressed = wasSuppressed;
    m_cells.removeAll(item);
    for (auto &column : m_columns)
        column.removeAll(item);
    if (m_currentItem == item)
        m_currentItem = nullptr;
    delete item;
    if (selectionShrank)
        emitSeamSelectionChanged();
}

void CusGraphicsScene::deleteSeam(CusGraphicsLineItem *line)
{
    if (line == m_menuSeam) {
        m_menuSeam = nullptr;
        if (m_seamMenu)
            m_seamMenu->close();
    }
    qDeleteAll(line->existingUserObjects());
    delete line;
}

// ---- appearance and queries -----------------------------------------------------------------------

void CusGraphicsScene::setColor(colorFlags flag, const QColor &color, int row, int col)
{
    const QList<CusGraphicsRectItem *> cells = findModuleItems(row, col);
    for (CusGraphicsRectItem *cell : cells) {
        switch (flag) {
        case FillColor:
            cell->setItemColor(color);
            break;
        case BorderColor:
            cell->setBorderColor(color);
            break;
        case TextColor:
            cell->setTextColor(color);
            break;
        default:
            cell->setItemColor(color);
            cell->setBorderColor(color);
            cell->setTextColor(color);
            break;
        }
        cell->update();
    }
    if (row != -1 || col != -1)
        return;
    if (flag == FillColor || flag > TextColor)
        m_style.setModuleItemColor(color);
    if (flag == BorderColor || flag > TextColor)
        m_style.setModuleBorderColor(color);
    if (flag == TextColor || flag > TextColor)
        m_style.setModuleTextColor(color);
}

void CusGraphicsScene::setModuleText(int row, int col, const QString &text, int fontSize,
                                     CusGraphicsRectItem::textAlign align)
{
    const QList<CusGraphicsRectItem *> cells = findModuleItems(row, col);
    for (CusGraphicsRectItem *cell : cells) {
        cell->setText(text, align);
        cell->setFontSize(fontSize);
        cell->showIndex(m_style.isModuleIndexVisibled());
    }
    if (row == -1 && col == -1)
        m_style.setModuleFontSize(fontSize);
}

void CusGraphicsScene::setModuleIndexVisibled(bool show)
{
    for (CusGraphicsRectItem *cell : qAsConst(m_cells))
        cell->showIndex(show);
    m_style.setModuleIndexVisibled(show);
}

QList<QGraphicsItem *> CusGraphicsScene::getItems(int type) const
{
    QList<QGraphicsItem *> result;
    if (type == CusGraphicsRectItem::Type) {
        result.reserve(m_cells.size());
        for (CusGraphicsRectItem *cell : m_cells)
            result.append(cell);
    } else if (type == CusGraphicsLineItem::Type) {
        result.reserve(m_seams.size());
        for (CusGraphicsLineItem *line : m_seams)
            result.append(line);
    }
    return result;
}

QRectF CusGraphicsScene::moduleBoundingRect() const
{
    QRectF bounds;
    for (CusGraphicsRectItem *cell : m_cells)
        bounds |= cell->sceneBoundingRect();
    const int dx = int(bounds.width() / 14);
    const int dy = int(bounds.height() / 14);
    return bounds.adjusted(-dx, -dy, dx, dy);
}

void CusGraphicsScene::changeFocusObjectFlags()
{
    const bool cellsFocused = m_focusType != LineFocus;
    for (CusGraphicsRectItem *cell : qAsConst(m_cells))
        cell->setFlag(QGraphicsItem::ItemIsSelectable, cellsFocused);
    for (CusGraphicsLineItem *line : qAsConst(m_seams))
        line->setFlag(QGraphicsItem::ItemIsMovable, cellsFocused);
}

void CusGraphicsScene::setFocusObjectType(FocusObjectType type)
{
    m_focusType = type;
    changeFocusObjectFlags();
}

void CusGraphicsScene::setMenuBarVisibled(bool show)
{
    m_showMenuBar = show;
    if (GraphicsMenuBar *bar = m_menuBar.data()) {
        if (!show) {
            bar->hide();
        } else {
            bar->show();
            connect(bar, &GraphicsMenuBar::sig_requestSelectedObjectRange, this,
                    &CusGraphicsScene::slot_MenuBarRequestToSelectFocusTypeItems, Qt::UniqueConnection);
            connect(bar, &GraphicsMenuBar::sig_selectedItemsFitInView, this,
                    &CusGraphicsScene::slot_MenuBarRequestToSelectedItemsFitInView, Qt::UniqueConnection);
        }
    }
    emit sig_MenuBarVisibilityChenged(show);
}
