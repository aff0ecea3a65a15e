#include "LampDataTip.h"

#include "MyGraphicsView.h"
#include "MyRectItem.h"
#include "MyScene.h"

#include <QStyle>

#include <algorithm>

namespace {

constexpr int kCellGap = 4;
// A cell follows the picker's room and the board's pixels, but boards of a few pixels, or a cabinet
// of many boards, would leave cells no one can click: a cell is never smaller than this, and the
// picker scrolls when the grid outgrows it.
constexpr int kSmallestCell = 16;

} // namespace

LampDataTip::LampDataTip(QWidget *parent)
    : QWidget(parent)
    , m_scene(new MyScene)
    , m_view(new MyGraphicsView)
{
    setObjectName(QStringLiteral("LampDataTip"));
    resize(225, 140);
    setWindowTitle(tr("Form"));
    setStyleSheet(QStringLiteral("\n\nQWidget\n{\n\tbackground-color: rgb(67, 92, 126);\n}"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A grid that scrolls opens at board 1.
    m_view->setTransformationAnchor(QGraphicsView::NoAnchor);
}

LampDataTip::~LampDataTip()
{
    // The view is a child only once a grid was built; the scene never is.
    delete m_view;
    delete m_scene;
}

void LampDataTip::setGrid(QSize counts, QSize cap)
{
    m_counts = counts;
    m_cap = cap;
    rebuild();
}

int LampDataTip::selectedPosition() const
{
    return m_scene ? m_scene->selectedPosition() : 0;
}

void LampDataTip::rebuild()
{
    // The width of the counts is the number of rows, its height the number of columns.
    const int rows = m_counts.width();
    const int columns = m_counts.height();
    // A count of 0 in one direction would divide by zero below: keep the previous grid.
    if (m_counts.isNull() || m_cap.isNull() || rows <= 0 || columns <= 0)
        return;
    if (!m_scene)
        m_scene = new MyScene;
    if (!m_view)
        m_view = new MyGraphicsView;
    for (QGraphicsItem *item : m_scene->items()) {
        if (dynamic_cast<MyRectItem *>(item)) {
            m_scene->removeItem(item);
            delete item;
        }
    }
    m_view->setScene(nullptr);
    m_view->setParent(nullptr);

    const QRect area = rect();
    const int cellWidth = std::max(std::min(area.width() / columns, m_cap.height()), kSmallestCell);
    const int cellHeight = std::max(std::min(area.height() / rows, m_cap.width()), kSmallestCell);
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            auto *cell = new MyRectItem(QSizeF(cellWidth - kCellGap, cellHeight - kCellGap),
                                        QString::number(i + 1 + j * columns));
            cell->setPos(i * cellWidth, j * cellHeight);
            m_scene->addItem(cell);
        }
    }
    // The scene's own rectangle only ever grows; it follows the grid on show.
    m_scene->setSceneRect(m_scene->itemsBoundingRect());

    m_view->setScene(m_scene);
    m_view->setParent(this);
    // A grid larger than the picker scrolls: a scroll bar across takes its room from the other
    // direction, which would otherwise need a scroll bar of its own.
    const QSize sceneSize = m_scene->sceneRect().size().toSize();
    const int bar = m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
    QSize viewSize = sceneSize;
    if (sceneSize.width() > width())
        viewSize.rheight() += bar;
    if (sceneSize.height() > height())
        viewSize.rwidth() += bar;
    m_view->resize(viewSize.boundedTo(size()));
    m_view->move((width() - m_view->width()) / 2, m_view->y());
    m_view->show();
}
