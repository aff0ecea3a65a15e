#include "connection/ConnectionConverter.h"
#include "connection/MCConnection.h"

#include "calibration/manager/CorrectDataHelperManger.h"

#include "BenchCheck.h"
#include "ConnectionDiagramScene.h"
#include "ModuleItem.h"
#include "SimWall.h"
#include "VDLConnection.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <memory>

// An edit on the connection page against a full redraw of the same wall: one cabinet appended to
// a chain, with the page's diagram-change handler filling the connection object from the diagram
// and rebuilding the calibration data, against connectionToScene rebuilding the whole diagram from
// the connection object. Walls of 20 ports, each port's chain snaking down and up columns of 25
// cabinets.
namespace {

constexpr int kPorts = 20;
constexpr int kCabinetsPerColumn = 25;
constexpr int kWidth = 64;
constexpr int kHeight = 32;

std::unique_ptr<VDLConnection> wall(int cabinets)
{
    const int perPort = cabinets / kPorts;
    const int columnsPerPort = (perPort + kCabinetsPerColumn - 1) / kCabinetsPerColumn;
    auto connection = std::make_unique<VDLConnection>();
    connection->setRow(kCabinetsPerColumn);
    connection->setCol(kPorts * columnsPerPort);
    connection->setModuleWidth(kWidth);
    connection->setModuleHeight(kHeight);
    for (int p = 0; p < kPorts; ++p) {
        const qreal left = qreal(p * columnsPerPort * kWidth);
        VDLSPort port(quint8(p), QRectF(left, 0, columnsPerPort * kWidth, kCabinetsPerColumn * kHeight));
        for (int i = 0; i < perPort; ++i) {
            const int column = i / kCabinetsPerColumn;
            const int step = i % kCabinetsPerColumn;
            const int row = column % 2 == 0 ? step : kCabinetsPerColumn - 1 - step;
            port.addModule(VDLSModule(short(i), QRectF(column * kWidth, row * kHeight, kWidth, kHeight)));
        }
        connection->addPort(port);
    }
    return connection;
}

// The program's event loop runs between two edits: what the last one posted (deferred deletions,
// polish requests of new widgets) is handled before the next one starts.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int cabinetsOf(const VDLConnection &connection)
{
    int count = 0;
    for (const VDLSPort &port : connection.portList())
        count += port.moduleList().size();
    return count;
}

// The calibration data of a wall: one block per cabinet.
bool calibrationHolds(int cabinets)
{
    return CorrectManger::documentOf(CardHandle::inUse())->blocks().size() == cabinets;
}

// The connection object and the calibration data an edit left are those a conversion of the whole
// diagram and a build of the calibration data from it give.
bool sameAsFullRebuild(ConnectionDiagramScene *scene, const VDLConnection &filled)
{
    VDLConnection converted;
    sceneToConnection(scene, &converted, true, nullptr);
    if (!(converted == filled))
        return false;
    const auto *manager = CorrectManger::documentOf(CardHandle::inUse());
    CorrectManger::CorrectDataHelperManger built;
    built.setPage(manager->page());
    built.initFromConnection(&converted);
    const auto &blocks = manager->blocks();
    const auto &reference = built.blocks();
    if (blocks.size() != reference.size() || manager->screenRect() != built.screenRect()
        || manager->boardSizes() != built.boardSizes()
        || !manager->fitsGrid(converted.row(), converted.col(), converted.moduleWidth(), converted.moduleHeight())
        || manager->seamMapA().keys() != built.seamMapA().keys() || manager->seamMapB().size() != built.seamMapB().size())
        return false;
    for (auto a = blocks.cbegin(), b = reference.cbegin(); a != blocks.cend(); ++a, ++b) {
        const CorrectDataHelper *helper = a->helper;
        const CorrectDataHelper *other = b->helper;
        if (a.key() != b.key() || a->index != b->index || a->boardCount != b->boardCount || a->built != b->built
            || !helper || !other || helper->port() != other->port() || helper->moduleIndex() != other->moduleIndex()
            || helper->blockIndex() != other->blockIndex() || helper->convertRect() != other->convertRect()
            || helper->card() != other->card() || helper->boards().size() != other->boards().size()
            || manager->seamMapA().value(a->index).rect != built.seamMapA().value(b->index).rect)
            return false;
    }
    return true;
}

void setCabinetCounter(benchmark::State &state)
{
    state.counters["cabinets"] = double(state.range(0));
    // Time per cabinet of the wall.
    state.counters["per_cabinet"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RedrawWall(benchmark::State &state)
{
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    const auto connection = wall(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        state.ResumeTiming();
        connectionToScene(scene, connection.get());
    }
    requireWork(scene->m_moduleItems.size() == state.range(0), __func__, "the wall was not drawn");
    setCabinetCounter(state);
}

void BM_AppendCabinetEdit(benchmark::State &state)
{
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    const auto connection = wall(int(state.range(0)));
    auto page = std::make_unique<MCConnection>();
    connectionToScene(scene, connection.get());
    scene->setOperatPortAndSubport(0);
    const QRectF spare(0, (kCabinetsPerColumn + 1) * kHeight, kWidth, kHeight);
    // The connection object the handler filled, as the page announces it.
    VDLConnection *filled = nullptr;
    QObject::connect(page.get(), &MCConnection::sig_connectionChanged, page.get(),
                     [&filled](VDLConnection *connection) { filled = connection; });
    const int cabinets = int(state.range(0)) + 1;
    bool compared = false;
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        auto *cabinet = new ModuleItem(nullptr);
        cabinet->setRect(spare);
        scene->addItem(cabinet);
        scene->m_moduleItems.append(cabinet);
        state.ResumeTiming();
        // What a click that chains a cabinet does: the diagram appends it and reports the change.
        scene->addItemConnection(cabinet);
        emit scene->sig_connectionChanged();
        state.PauseTiming();
        requireWork(filled && cabinetsOf(*filled) == cabinets && calibrationHolds(cabinets), __func__,
                    "the edit did not reach the connection object and the calibration data");
        if (!compared)
            requireWork(sameAsFullRebuild(scene, *filled), __func__,
                        "the edit left another connection object or other calibration data than a full rebuild");
        compared = true;
        filled = nullptr;
        // The cabinet goes as a right click takes it, so that the next edit appends it again to the
        // wall as it was, not to a wiring that has it already.
        scene->clearModuleItem(cabinet);
        emit scene->sig_connectionChanged();
        requireWork(filled && cabinetsOf(*filled) == cabinets - 1 && calibrationHolds(cabinets - 1), __func__,
                    "taking the cabinet away did not reach the connection object and the calibration data");
        state.ResumeTiming();
    }
    requireWork(filled && sameAsFullRebuild(scene, *filled), __func__,
                "the edits left another connection object or other calibration data than a full rebuild");
    setCabinetCounter(state);
    page.reset();
    scene->clearModuleItem();
}

// The two halves of the handler: the connection object filled from the diagram, and the calibration
// data manager rebuilt for it.
void BM_DiagramToConnection(benchmark::State &state)
{
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    const auto connection = wall(int(state.range(0)));
    connectionToScene(scene, connection.get());
    VDLConnection filled;
    for (auto _ : state)
        sceneToConnection(scene, &filled, true, nullptr);
    requireWork(cabinetsOf(filled) == state.range(0), __func__, "the connection object was not filled");
    setCabinetCounter(state);
    scene->clearModuleItem();
}

void BM_RebuildCalibration(benchmark::State &state)
{
    const auto connection = wall(int(state.range(0)));
    auto *manager = CorrectManger::documentOf(CardHandle::inUse());
    for (auto _ : state) {
        state.PauseTiming();
        // Built from nothing: from the wiring it was built from, the manager has nothing to do.
        manager->clearHelpers();
        settle();
        state.ResumeTiming();
        manager->initFromConnection(connection.get());
    }
    requireWork(calibrationHolds(int(state.range(0))), __func__, "the calibration data was not rebuilt");
    setCabinetCounter(state);
    manager->clearHelpers();
}

BENCHMARK(BM_DiagramToConnection)->Arg(500)->Arg(5000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildCalibration)->Arg(500)->Arg(5000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawWall)->Arg(500)->Arg(5000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendCabinetEdit)->Arg(500)->Arg(5000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A wall without cards and without a saved state: nothing here reaches a card.
    SimWall::instance().load(QJsonObject{{QStringLiteral("name"), QStringLiteral("bench")},
                                         {QStringLiteral("senderCards"), QJsonArray()}});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
