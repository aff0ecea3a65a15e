// Layout of a large wall on the module canvas and one seam click on it.
// A 40 x 20 cabinet wall of 4 x 4 boards is 160 x 80 board cells: 12,800 cells and 51,200 seam lines.
#include "BenchCheck.h"
#include "CusGraphicsLineItem.h"
#include "CusGraphicsScene.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {
constexpr int kRows = 20 * 4;
constexpr int kCols = 40 * 4;
constexpr int kBoardSize = 64;

// Lays the wall out and lets the event loop run once, as it does before the user can click: the scene
// builds its spatial index then.
void layOut(CusGraphicsScene &scene)
{
    scene.directionalAddModules(kRows, kCols, kBoardSize, kBoardSize, CusGraphicsScene::AlignCenter, true);
    QCoreApplication::processEvents();
}

void sendMouse(CusGraphicsScene &scene, QEvent::Type type, const QPointF &pos)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(pos);
    event.setScreenPos(pos.toPoint());
    event.setButtonDownScenePos(Qt::LeftButton, pos);
    event.setButton(Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    QApplication::sendEvent(&scene, &event);
}

void click(CusGraphicsScene &scene, const QPointF &pos)
{
    sendMouse(scene, QEvent::GraphicsSceneMousePress, pos);
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, pos);
}

// The middle of the shared seam between the first two cells of the middle row.
QPointF interiorSeamPoint(const CusGraphicsScene &scene)
{
    const QPoint origin = scene.itemOffset();
    return QPointF(origin.x() + kBoardSize * (kCols / 2), origin.y() + kBoardSize * (kRows / 2) + kBoardSize / 2);
}

void BM_LayoutWithSeams(benchmark::State &state)
{
    CusGraphicsScene scene;
    scene.setFocusObjectType(CusGraphicsScene::LineFocus);
    double heapBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.deleteAllBoxes();
        const std::size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        layOut(scene);
        state.PauseTiming();
        heapBytes = double(mallinfo2().uordblks - before);
        state.ResumeTiming();
    }
    requireWork(scene.moduleItems().size() == kRows * kCols && scene.lineItems().size() == 4 * kRows * kCols, __func__,
                "the wall was not laid out");
    state.counters["cells"] = double(scene.moduleItems().size());
    state.counters["seams"] = double(scene.lineItems().size());
    state.counters["heap_MiB"] = heapBytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_LayoutWithSeams)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FirstSeamClickAfterLayout(benchmark::State &state)
{
    CusGraphicsScene scene;
    scene.setSceneMode(CusGraphicsScene::SelectionMode);
    scene.setFocusObjectType(CusGraphicsScene::LineFocus);
    for (auto _ : state) {
        state.PauseTiming();
        scene.deleteAllBoxes();
        layOut(scene);
        const QPointF at = interiorSeamPoint(scene);
        state.ResumeTiming();
        click(scene, at);
    }
    // The two lines of the shared seam.
    requireWork(scene.selectedLineItems().size() == 2, __func__, "the click selected no seam");
    state.counters["selected"] = double(scene.selectedLineItems().size());
}
BENCHMARK(BM_FirstSeamClickAfterLayout)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SeamClick(benchmark::State &state)
{
    CusGraphicsScene scene;
    scene.setSceneMode(CusGraphicsScene::SelectionMode);
    scene.setFocusObjectType(CusGraphicsScene::LineFocus);
    layOut(scene);
    const QPointF first = interiorSeamPoint(scene);
    const QPointF second = first + QPointF(kBoardSize, 0);
    click(scene, first);
    bool flip = false;
    for (auto _ : state) {
        click(scene, flip ? first : second);
        flip = !flip;
    }
    // The seam clicked last, alone.
    QList<CusGraphicsLineItem *> selected = scene.selectedLineItems();
    click(scene, flip ? first : second);
    requireWork(selected.size() == 2 && scene.selectedLineItems().size() == 2 && scene.selectedLineItems() != selected,
                __func__, "a click did not move the selection to its seam");
    state.counters["selected"] = double(scene.selectedLineItems().size());
}
BENCHMARK(BM_SeamClick)->Unit(benchmark::kMillisecond);

// A click between two rows selects the whole row band of seams (two lines per shared seam).
void BM_BandClick(benchmark::State &state)
{
    CusGraphicsScene scene;
    scene.setSceneMode(CusGraphicsScene::SelectionMode);
    scene.setFocusObjectType(CusGraphicsScene::LineFocus);
    layOut(scene);
    const QPoint origin = scene.itemOffset();
    // Left of the wall on the line of a row seam: nothing is under the pointer but the band.
    const QPointF band(origin.x() - 100, origin.y() + kBoardSize * 10);
    for (auto _ : state)
        click(scene, band);
    requireWork(scene.selectedLineItems().size() == 2 * kCols, __func__, "the click did not select the row band");
    state.counters["selected"] = double(scene.selectedLineItems().size());
}
BENCHMARK(BM_BandClick)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
