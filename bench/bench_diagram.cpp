/*
 * Times ConnectionDiagramScene as it builds, rebuilds, draws, chains and cuts a wall of cabinets.
 * The diagram benchmarks work through a Diagram: build() lays the grid, chainAll() connects it
 * where a chain is needed, and settle() drains the event loop outside the timed part, so that work
 * left pending by one step is not charged to the next. Drawing goes through renderFrame() for both
 * the diagram and the plain rectangles, which keeps the two comparable. The counts and pictures
 * are passed to requireWork(), so a benchmark whose scene did nothing does not pass for a fast
 * one.
 */
#include "BenchCheck.h"
#include "ConnectionDiagramScene.h"
#include "ModuleItem.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

// A 100 x 100 wall (10,000 cabinets) built on the diagram's grid and drawn fitted into one
// 1920 x 1080 frame, beside the same count of plain rectangle items as the floor.
namespace {

constexpr int kSide = 100;
const QSize kFrame(1920, 1080);

struct Diagram
{
    std::unique_ptr<ConnectionDiagramScene> scene = std::make_unique<ConnectionDiagramScene>();
    // Declared after the scene because it is initialised from it; members are destroyed in
    // reverse, so the view goes before the scene it shows.
    std::unique_ptr<QGraphicsView> view = std::make_unique<QGraphicsView>(scene.get());

    Diagram() { view->resize(kFrame); }
    void build(int side) { scene->setModuleHeightAll(side, side, 100, 50); }
    // The scene polishes and indexes new items on the next turn of the event loop, as the
    // program's loop would between a build and the user's next change.
    static void settle() { QCoreApplication::processEvents(); }
    // Every cabinet on port 0, in a snake down and up the columns.
    void chainAll()
    {
        for (ModuleItem *item : scene->m_moduleItems)
            scene->addItemConnection(item);
    }
    int chained() const
    {
        // Sums the chains of all ports, so the result is the number of chained cabinets wherever
        // they were put. qAsConst keeps the loop from detaching the container.
        int count = 0;
        for (const QList<ModuleItem *> &chain : qAsConst(scene->m_connectItems))
            count += chain.size();
        return count;
    }
};

// A frame with the wall in it: not the black it was filled with.
bool drawn(const QImage &image)
{
    // Takes the size and format of the image because QImage compares unequal when either differs,
    // and the check would then pass on an all-black frame.
    QImage black(image.size(), image.format());
    black.fill(Qt::black);
    return image != black;
}

std::unique_ptr<QGraphicsScene> plainScene(int side)
{
    // The fixed scene rectangle keeps the scene from growing its bounds as items are added. The
    // largest wall here, 100 columns by 100 rows, covers 10,000 x 5,000 and fits well inside.
    auto scene = std::make_unique<QGraphicsScene>(0, 0, 32767, 32767);
    for (int c = 0; c < side; ++c) {
        for (int r = 0; r < side; ++r) {
            auto *item = scene->addRect(0, 0, 100, 50, QPen(Qt::white, 2), QBrush(QColor(192, 192, 192, 192)));
            // The same 100 x 50 pitch that Diagram::build() asks for, filled column by column.
            item->setPos(c * 100, r * 50);
            item->setZValue(1);
        }
    }
    return scene;
}

void renderFrame(QGraphicsScene &scene, const QRectF &source, QImage &image)
{
    // Clears what the round before drew, and gives drawn() the colour it compares against.
    image.fill(Qt::black);
    QPainter painter(&image);
    // The smaller scale wins: a wall of about 10,000 x 5,000 has 0.192 across and 0.216 down, so
    // it is drawn at 0.192 and takes about 1920 x 960 of the frame.
    scene.render(&painter, QRectF(QPointF(0, 0), kFrame), source, Qt::KeepAspectRatio);
}

void BM_BuildDiagramGrid(benchmark::State &state)
{
    for (auto _ : state) {
        // Created inside the timed part, so the cost of an empty scene and view counts towards the
        // build.
        Diagram diagram;
        diagram.build(int(state.range(0)));
        benchmark::DoNotOptimize(diagram.scene->m_moduleItems.size());
        state.PauseTiming();
        requireWork(diagram.scene->m_moduleItems.size() == state.range(0) * state.range(0), __func__,
                    "the grid was not built");
        // Frees the built wall while the clock is stopped. The destructor at the end of the round
        // runs after timing resumes and then finds only an unbuilt diagram.
        diagram = Diagram();
        state.ResumeTiming();
    }
    state.counters["cabinets"] = double(state.range(0) * state.range(0));
}
BENCHMARK(BM_BuildDiagramGrid)->Arg(kSide)->Unit(benchmark::kMillisecond);

void BM_BuildPlainRects(benchmark::State &state)
{
    for (auto _ : state) {
        auto scene = plainScene(int(state.range(0)));
        benchmark::DoNotOptimize(scene->items().size());
        state.PauseTiming();
        requireWork(scene->items().size() == state.range(0) * state.range(0), __func__, "the rectangles were not built");
        // Frees the items while paused; leaving the scope would otherwise add their destruction to
        // the timed part.
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildPlainRects)->Arg(kSide)->Unit(benchmark::kMillisecond);

void BM_RebuildDiagramGrid(benchmark::State &state)
{
    Diagram diagram;
    diagram.build(kSide);
    int rows = kSide;
    for (auto _ : state) {
        state.PauseTiming();
        Diagram::settle();
        state.ResumeTiming();
        // Alternates between 99 and 100 rows, starting from the 100 just built, so each call is a
        // real change: 9,900 cabinets, then 10,000 again.
        rows = rows == kSide ? kSide - 1 : kSide;
        diagram.scene->setRowCount(rows);
    }
    requireWork(diagram.scene->m_moduleItems.size() == rows * kSide, __func__, "the grid was not rebuilt");
}
BENCHMARK(BM_RebuildDiagramGrid)->Unit(benchmark::kMillisecond);

void BM_RenderDiagramFrame(benchmark::State &state)
{
    Diagram diagram;
    diagram.build(kSide);
    if (state.range(0))
        diagram.chainAll();
    Diagram::settle();
    QImage image(kFrame, QImage::Format_ARGB32_Premultiplied);
    const QRectF source = diagram.scene->moduleBoundingRect();
    renderFrame(*diagram.scene, source, image);   // the first frame lays the arrows; see below
    for (auto _ : state)
        renderFrame(*diagram.scene, source, image);
    // The chain count must match the argument, 10,000 with chaining and 0 without, so neither
    // variant can be timed as the other.
    requireWork(drawn(image) && diagram.chained() == (state.range(0) ? kSide * kSide : 0), __func__,
                "the frame holds no wall");
}
BENCHMARK(BM_RenderDiagramFrame)->ArgName("chained")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first frame after chaining the whole wall: every arrow takes its centre-to-centre line and
// every label its size.
void BM_FirstFrameChained(benchmark::State &state)
{
    QImage image(kFrame, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        // A new wall for each round, because only the first frame after chaining does the work
        // measured here. It is held by pointer so that it can be freed before timing resumes.
        auto diagram = std::make_unique<Diagram>();
        diagram->build(int(state.range(0)));
        diagram->chainAll();
        Diagram::settle();
        const QRectF source = diagram->scene->moduleBoundingRect();
        state.ResumeTiming();
        renderFrame(*diagram->scene, source, image);
        state.PauseTiming();
        requireWork(diagram->chained() == state.range(0) * state.range(0), __func__, "the wall was not chained");
        diagram.reset();
        state.ResumeTiming();
    }
    requireWork(drawn(image), __func__, "the frame holds no wall");
}
BENCHMARK(BM_FirstFrameChained)->Arg(30)->Arg(kSide)->Unit(benchmark::kMillisecond);

void BM_RenderPlainFrame(benchmark::State &state)
{
    auto scene = plainScene(kSide);
    QImage image(kFrame, QImage::Format_ARGB32_Premultiplied);
    const QRectF source = scene->itemsBoundingRect();
    for (auto _ : state)
        renderFrame(*scene, source, image);
    requireWork(drawn(image), __func__, "the frame holds no rectangles");
}
BENCHMARK(BM_RenderPlainFrame)->Unit(benchmark::kMillisecond);

// Loading one chain of 10,000 cabinets from a parsed connection file, and cutting it at its start.
void BM_LoadLongChain(benchmark::State &state)
{
    QJsonArray chain;
    for (int i = 0; i < kSide * kSide; ++i) {
        // Runs down one column before moving to the next: cabinet 101 lies in column 1, row 1, at
        // x 100 and y 50.
        chain.append(QJsonObject{{"xInScreen", (i / kSide) * 100}, {"yInScreen", (i % kSide) * 50},
                                 {"width", 100}, {"height", 50}, {"portIndex", 0}, {"subportIndex", 0}});
    }
    const QMap<int, QJsonArray> chains{{0, chain}};
    const QJsonObject info{{"col", kSide}, {"row", kSide}, {"width", 100}, {"height", 50}};
    Diagram diagram;
    int failed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Diagram::settle();
        state.ResumeTiming();
        failed += !diagram.scene->creatConnectionByCSVFile(info, chains);
    }
    // All rounds load into the same diagram, so a total of exactly 10,000 also shows that a load
    // replaces the chain before it instead of adding to it.
    requireWork(failed == 0 && diagram.chained() == kSide * kSide, __func__, "the chain was not loaded");
}
BENCHMARK(BM_LoadLongChain)->Unit(benchmark::kMillisecond);

void BM_CutLongChain(benchmark::State &state)
{
    Diagram diagram;
    diagram.build(kSide);
    for (auto _ : state) {
        state.PauseTiming();
        // The cut leaves nothing to cut again, so the wall is chained anew, untimed, before each
        // round.
        diagram.chainAll();
        requireWork(diagram.chained() == kSide * kSide, __func__, "the wall was not chained");
        Diagram::settle();
        state.ResumeTiming();
        diagram.scene->clearModuleConnection();
    }
    requireWork(diagram.chained() == 0, __func__, "the chain was not cut");
}
BENCHMARK(BM_CutLongChain)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, which is when Qt picks its platform
    // plugin. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication has already taken its own options out of argv; what neither it nor the
    // benchmark library knows ends the run with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
