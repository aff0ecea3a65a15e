// The calibration page on a 1920 x 1080 wall of 128 x 120 cabinets (15 x 9), every block holding one
// layer of correction records, against the calls the page's work is made of, in the same run:
// - the coefficient simulation (MCCorrect_new::prepareCoeffSimulation) against the manager's
//   silent export, the loader's read-back of the screen and the window's render, called directly;
// - one coefficient step on a cabinet-sized board against SimulateCoeffImage::applyColorRate on
//   the same rectangle;
// - ImportALL of a whole-screen file and ExportALL into one, against the same folder, split,
//   import, assembly, render and message-window calls made directly.
// Goals: at most 1.1x, 1.2x, 1.1x and 1.1x the reference. Run:
//   build-bench/bench/bench_calpage --benchmark_counters_tabular=true
#include "calibration/bindata/CBinPixelData.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/page/MCCorrect_new.h"
#include "calibration/shared/CorrectionPages.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"

#include "BenchQtApp.h"
#include "BenchCheck.h"
#include "BinPixelTestKit.h"
#include "VDLConnection.h"

#include <CusGraphicsScene.h>
#include <GraphicsWnd.h>
#include <ScreenPrintDlg.h>

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

constexpr int kRows = 9;
constexpr int kCols = 15;
constexpr int kCabinetWidth = 128;
constexpr int kCabinetHeight = 120;

using CorrectManger::CorrectDataHelperManger;

} // namespace

// The wall in the process-wide manager, each cabinet one LED board, and a page showing the boards
// with the simulation rendered and the first board selected.
struct CalibrationPageBench
{
    CalibrationPageBench()
    {
        VDLConnection connection;
        connection.setModuleWidth(kCabinetWidth);
        connection.setModuleHeight(kCabinetHeight);
        for (int row = 0; row < kRows; ++row) {
            VDLSPort port(quint8(row), QRectF(0, row * kCabinetHeight, kCols * kCabinetWidth, kCabinetHeight));
            for (int column = 0; column < kCols; ++column)
                port.addModule(
                    VDLSModule(short(column), QRectF(column * kCabinetWidth, 0, kCabinetWidth, kCabinetHeight)));
            connection.addPort(port);
        }
        CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
        manager->initFromConnection(&connection);
        manager->rebuildModuleData(kCabinetWidth, kCabinetHeight);
        // Every block its own file, named by its number as the export keeps it.
        const QString file = dir.filePath(QStringLiteral("cabinet.bin"));
        binkit::writeHeadFile(file, QSize(kCabinetWidth, kCabinetHeight), {CorrectCoefType(1)});
        for (const CorrectManger::PortBlock &block : manager->blocks()) {
            const QString own = dir.filePath(QStringLiteral("screen_%1.bin").arg(block.index));
            QFile::copy(file, own);
            block.helper->setConvertFilePath(own);
        }

        // As the connection page hands the geometry over: the test pattern's rectangle, which the
        // simulation renders into, follows it.
        page->m_pcbWidth = kCabinetWidth;
        page->m_pcbHeight = kCabinetHeight;
        page->slot_redrawGraphicsScene(kRows, kCols, kCabinetWidth, kCabinetHeight);
        page->buildModuleGrid();
        page->m_graphicsWnd->switchModuleDisplayType(GraphicsWnd::PcbDisplay);
        page->m_displayType = GraphicsWnd::PcbDisplay;
        rendered = page->prepareCoeffSimulation();
        firstBoard = page->m_graphicsWnd->getGraphicsScene()->moduleItems().first();
        firstBoard->setSelected(true);
        board = firstBoard->relativeSceneRect();
    }

    SimulateCoeffImage *window() const { return page->m_simulateWnd.get(); }
    // The red-on-red rate of the selected board, which its plus and minus buttons step.
    double boardRate() const
    {
        const CorrectManger::PortBlock block = CorrectManger::documentOf(CardHandle::inUse())->blockAt(board);
        return block.helper ? block.helper->boards().value(quint16(firstBoard->getModuleIndex())).rates[0] : 0.0;
    }
    // The whole screen as one file, for ImportALL; written on first use.
    QString screenFile()
    {
        const QString file = dir.filePath(QStringLiteral("screen.bin"));
        if (!QFile::exists(file))
            binkit::writeHeadFile(file, QSize(kCols * kCabinetWidth, kRows * kCabinetHeight), {CorrectCoefType(1)});
        return file;
    }

    QTemporaryDir dir;
    std::unique_ptr<MCCorrect_new> page = std::make_unique<MCCorrect_new>();
    bool rendered = false;
    CusGraphicsRectItem *firstBoard = nullptr;
    QRectF board;
};

namespace {

CalibrationPageBench &bench()
{
    static CalibrationPageBench instance;
    return instance;
}

void BM_PrepareCoeffSimulation(benchmark::State &state)
{
    MCCorrect_new *page = bench().page.get();
    bool rendered = false;
    for (auto _ : state) {
        rendered = page->prepareCoeffSimulation();
        benchmark::DoNotOptimize(rendered);
    }
    requireWork(rendered, __func__, "the simulation was not rendered");
    state.counters["rendered"] = bench().rendered;
}
BENCHMARK(BM_PrepareCoeffSimulation)->Unit(benchmark::kMillisecond);

void BM_PrepareCoeffSimulationReference(benchmark::State &state)
{
    CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    CBinPixelData loader;
    SimulateCoeffImage window;
    const QRectF rect(0, 0, kCols * kCabinetWidth, kRows * kCabinetHeight);
    const QString folder = CorrectDataHelperManger::correctDataFolder();
    QByteArray screen;
    int result = -1;
    for (auto _ : state) {
        QString message;
        manager->exportCorrectData(message, true);
        loader.importFullScreenData(rect.size().toSize(), QSize(kRows, kCols), QDir(folder), screen,
                                    CorrectionPages::workingScreenFile(), 1);
        window.resetInitState();
        result = window.initCoeffImage(rect, screen, CorrectionPages::kDefaultGamma, 3, 255, currentCorrectType());
        window.hideImage();
    }
    requireWork(result == 0, __func__, "the simulation was not rendered");
    state.counters["rendered"] = result == 0;
}
BENCHMARK(BM_PrepareCoeffSimulationReference)->Unit(benchmark::kMillisecond);

// Up and down in turn, so the rates stay near 1.
void BM_CabinetStep(benchmark::State &state)
{
    MCCorrect_new *page = bench().page.get();
    bool up = false;
    for (auto _ : state) {
        up = !up;
        if (up)
            page->on_btnPlus_RR_clicked();
        else
            page->on_btnMinus_RR_clicked();
    }
    // The steps leave the rate where they found it or one step up: one more pair, checked, shows
    // that a step moves it.
    const double before = bench().boardRate();
    page->on_btnPlus_RR_clicked();
    const double after = bench().boardRate();
    page->on_btnMinus_RR_clicked();
    requireWork(after > before && bench().boardRate() < after, __func__, "a step did not move the board's rate");
}
BENCHMARK(BM_CabinetStep)->Unit(benchmark::kMicrosecond);

void BM_CabinetStepReference(benchmark::State &state)
{
    SimulateCoeffImage *window = bench().window();
    const QRectF rect = bench().board;
    double rate = 1.0;
    int failed = 0;
    for (auto _ : state) {
        rate = rate > 1.0 ? 0.99 : 1.01;
        failed += window->applyColorRate(rect, rate, rate, rate, 1, 1, 1, 1, 1, 1) != 0;
    }
    requireWork(failed == 0, __func__, "the window refused the rates");
}
BENCHMARK(BM_CabinetStepReference)->Unit(benchmark::kMicrosecond);

// The tips and labels the page's work leaves behind go before the next round.
void settle(QWidget *page)
{
    QCoreApplication::processEvents();
    for (QWidget *owner : {page, static_cast<QWidget *>(PageNavigator::instance()->maskWidget())}) {
        for (ProgressMessageWnd *tip : owner->findChildren<ProgressMessageWnd *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (tip != PageNavigator::instance()->maskWidget()->busyWindow())
                delete tip;
        }
    }
}

void useFile(const QString &file)
{
    CorrectDataHelper::setFileDialog([file](bool, const QString &, const QString &, const QString &) {
        return CorrectDataHelper::FileChoice{file, QString()};
    });
}

// The steps before leave board rates not exported: the first import asks whether they may go.
// One import outside the rounds lets them go ("Discard"), so the rounds time the import alone.
void importLettingWorkGo(MCCorrect_new *page)
{
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [] {
        if (auto *question = qobject_cast<ProgressMessageWnd *>(QApplication::activeModalWidget())) {
            if (auto *discard = question->findChild<QAbstractButton *>(QStringLiteral("btnCancel")))
                discard->click();
        }
    });
    answerer.start(10);
    page->on_btnImport_3_clicked();
    settle(page);
}

void BM_ImportAll(benchmark::State &state)
{
    MCCorrect_new *page = bench().page.get();
    useFile(bench().screenFile());
    importLettingWorkGo(page);
    for (auto _ : state) {
        page->on_btnImport_3_clicked();
        settle(page);
    }
    requireWork(bench().window() && bench().window()->isCoeffImageInit(), __func__, "the import rendered nothing");
    state.counters["rendered"] = bench().window() && bench().window()->isCoeffImageInit();
}
BENCHMARK(BM_ImportAll)->Unit(benchmark::kMillisecond);

void BM_ImportAllReference(benchmark::State &state)
{
    MCCorrect_new *page = bench().page.get();
    CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    const QString file = bench().screenFile();
    const QString folder = CorrectDataHelperManger::correctDataFolder();
    CBinPixelData splitter;
    bool rendered = false;
    for (auto _ : state) {
        mask->showMask();
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QByteArray scratch;
        splitter.BlockExport(file, QSize(kCabinetWidth, kCabinetHeight), 1, scratch, folder, 1);
        manager->setRegisterValues(splitter.registerValues());
        QString message;
        manager->importCorrectFilesByRules(message, true);
        rendered = page->prepareCoeffSimulation();
        mask->hideMask(rendered, QStringLiteral("Import Sucess!"));
        settle(page);
    }
    requireWork(rendered, __func__, "the import rendered nothing");
    state.counters["rendered"] = rendered;
}
BENCHMARK(BM_ImportAllReference)->Unit(benchmark::kMillisecond);

void BM_ExportAll(benchmark::State &state)
{
    MCCorrect_new *page = bench().page.get();
    const QString file = bench().dir.filePath(QStringLiteral("exported.bin"));
    QFile::remove(file);
    useFile(file);
    for (auto _ : state) {
        page->on_btnExport_2_clicked();
        settle(page);
    }
    requireWork(QFileInfo(file).size() > 0, __func__, "nothing was exported");
    state.counters["written"] = QFileInfo(file).size() > 0;
}
BENCHMARK(BM_ExportAll)->Unit(benchmark::kMillisecond);

void BM_ExportAllReference(benchmark::State &state)
{
    MCCorrect_new *page = bench().page.get();
    CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    const QString file = bench().dir.filePath(QStringLiteral("exported_reference.bin"));
    const QString folder = CorrectDataHelperManger::correctDataFolder();
    CBinPixelData assembler;
    bool written = false;
    for (auto _ : state) {
        ProgressMessageWnd *busy = ProgressMessageWnd::createBusy(page, QStringLiteral("Exporting..."));
        busy->show();
        QString message;
        manager->exportCorrectData(message, true);
        QByteArray screen;
        written = assembler.importFullScreenData(QSize(kCols * kCabinetWidth, kRows * kCabinetHeight),
                                                 QSize(kRows, kCols), QDir(folder), screen, file, 1);
        delete busy;
        ProgressMessageWnd::showTip(page, QStringLiteral("Export successful!"), 0);
        settle(page);
    }
    requireWork(written, __func__, "nothing was exported");
    state.counters["written"] = written;
}
BENCHMARK(BM_ExportAllReference)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runPageBenchmarks(argc, argv, [] { bench(); });
}
