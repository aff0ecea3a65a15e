// One wheel step of the gap page over 1, 320 and 3,200 selected seams of a 40 x 20-cabinet wall
// (64 x 64-pixel cabinets: a 2560 x 1280 picture, 3,200 seam lines), against what the step has to
// pay for anyway, in the same run:
// - gap mode: the pattern window taking the same rectangles and values in screen type 1
//   (BlinkDialog::slot_SendPushVecRect, which composes the reference pattern and the patches);
// - correction mode: the simulated coefficient image's renderer taking the same rates on the same
//   rectangles (Miravafacotry::renderRect, one call per rectangle), then one refresh of the picture
//   shown (SimulateCoeffImage::refreshImage).
// Goals: the page's step at most 1.5x (gap) and 1.2x (correction) its reference.
// A step is one notch of the wheel; every step is checked, outside the timed part, to have moved
// the wheel by its step and the selected seams with it, and the run stops where one did not.
// And entering the same wall cut into 4 x 4 boards per cabinet: the grid refresh (the canvas, the
// board grid, the seams' line list to the pattern window and the pattern set-up) against
// GraphicsWnd::directionalAddModules of the same cabinet grid alone. Goal: at most 1.5x. Run:
//   build-bench/bench/bench_gappage --benchmark_counters_tabular=true
#include "calibration/coefimage/Miravafacotry.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "gap/GapDataHelper.h"
#include "gap/mcgap_new.h"
#include "gap/mcgap_newForm.h"

#include "BenchCheck.h"
#include "BenchQtApp.h"
#include "BlinkDialog.h"
#include "GapPatternTypes.h"
#include "TestWall.h"
#include "VDLConnection.h"

#include <CusGraphicsLineItem.h>
#include <CusGraphicsScene.h>
#include <GraphicsWnd.h>
#include <SeamLabel.h>
#include <cuswidget/WheelAnimationButton.h>
#include <cuswidget/WheelStep.h>

#include <benchmark/benchmark.h>

#include <QWheelEvent>

#include <array>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kRows = 20;
constexpr int kCols = 40;
constexpr int kCabinet = 64;
constexpr int kWidth = kCols * kCabinet;
constexpr int kHeight = kRows * kCabinet;
constexpr int kRecordSize = 22;
// A seam keeps the value of each kind in role kind + 3.
constexpr int kAverageRole = mcgap_new::Average + 3;

// The wall's correction records, every pixel the same sound matrix.
const QByteArray &coefficients()
{
    static const QByteArray data = [] {
        QByteArray out(kWidth * kHeight * kRecordSize, Qt::Uninitialized);
        auto *p = reinterpret_cast<uchar *>(out.data());
        for (int n = 0; n < kWidth * kHeight; ++n, p += kRecordSize) {
            const int x = n % kWidth;
            const int y = n / kWidth;
            p[0] = uchar(y >> 8);
            p[1] = uchar(x >> 8);
            p[2] = uchar(y);
            p[3] = uchar(x);
            for (int i = 0; i < 9; ++i) {
                const quint16 v = i % 4 == 0 ? 40000 : 100;
                p[4 + 2 * i] = uchar(v);
                p[5 + 2 * i] = uchar(v >> 8);
            }
        }
        return out;
    }();
    return data;
}

// The calibration manager's blocks of the same wall, so that correction mode writes real maps.
void loadManager()
{
    VDLConnection connection;
    connection.setModuleWidth(kCabinet);
    connection.setModuleHeight(kCabinet);
    for (int row = 0; row < kRows; ++row) {
        VDLSPort port(quint8(row), QRectF(0, row * kCabinet, kWidth, kCabinet));
        for (int column = 0; column < kCols; ++column)
            port.addModule(VDLSModule(short(column), QRectF(column * kCabinet, 0, kCabinet, kCabinet)));
        connection.addPort(port);
    }
    CorrectManger::documentOf(CardHandle::inUse())->initFromConnection(&connection);
}

} // namespace

// Lays the wall out on a page, selects the first `count` seam lines in canvas order and steps the
// average wheel.
struct GapPageBench
{
    GapPageBench(bool gapMode, int count)
    {
        page->m_bGapSupport = gapMode;
        // The pattern window over the wall's picture, as the page sets it up once the grid is drawn.
        page->slot_redrawGraphicsScene(kRows, kCols, kCabinet, kCabinet);
        page->slot_paintStartPosChanged();
        page->m_pGraphicsWnd->directionalAddModules(kRows, kCols, kCabinet, kCabinet, false,
                                                    CusGraphicsScene::AlignCenter, true, true);
        CusGraphicsScene *scene = page->m_pGraphicsWnd->getGraphicsScene();
        if (count >= scene->lineItems().size()) {
            scene->setAllFocusTypeItemsSelected(true);
        } else {
            const QList<CusGraphicsLineItem *> lines = scene->lineItems();
            for (CusGraphicsLineItem *line : lines) {
                if (scene->selectedLineItems().size() >= count)
                    break;
                line->setSelected(true);
            }
        }
        if (!gapMode) {
            // The seam maps are the manager's, kept across pages: this page's canvas starts them
            // neutral, as a canvas drawn anew does, not with the last run's values at its corners.
            CorrectManger::documentOf(CardHandle::inUse())->resetGapBlocksA();
            CorrectManger::documentOf(CardHandle::inUse())->resetGapBlocksB();
            page->m_SimulateCoeffImage->initCoeffImage(QRectF(0, 0, kWidth, kHeight), coefficients(), 2.2f, 3, 255,
                                                       CorrectType_8P);
            // Each rectangle rendered reports its share of pixels out of range.
            QObject::connect(page->m_SimulateCoeffImage, &SimulateCoeffImage::sig_pixelOutofRate,
                             page->m_SimulateCoeffImage, [this](float) { ++rendered; });
        }
    }

    int selected() const { return page->m_pGraphicsWnd->getGraphicsScene()->selectedLineItems().size(); }

    // The rectangles the selected seams cover in the picture, each once, as a step renders them.
    QList<QRectF> selectedRects() const
    {
        QMap<QRectF, bool> rects;
        for (CusGraphicsLineItem *line : page->m_pGraphicsWnd->getGraphicsScene()->selectedLineItems())
            rects.insert(QRectF(mcgap_new::seamRect(page->seamRecord(line, false).line)), true);
        return rects.keys();
    }

    // One notch of the average wheel, alternately up and down so the value keeps changing. A turn
    // short of a notch steps nothing.
    void step()
    {
        up = !up;
        page->ui->btnAverage->updateRollControl(up ? QWheelEvent::DefaultDeltasPerStep
                                                   : -QWheelEvent::DefaultDeltasPerStep);
    }

    int wheelValue() const { return page->ui->btnAverage->value(); }

    // What one notch moves the average wheel by at its stride.
    int wheelStep() const
    {
        int fast = 0, standard = 0, fine = 0;
        page->ui->btnAverage->GetStep(fast, standard, fine);
        WheelStep::StepTable table;
        table.set(fast, standard, fine);
        return table.forMode(page->ui->btnAverage->getArrangeMode());
    }

    bool seamsHold(int value) const
    {
        for (CusGraphicsLineItem *line : page->m_pGraphicsWnd->getGraphicsScene()->selectedLineItems()) {
            if (line->data(kAverageRole).toInt() != value)
                return false;
        }
        return true;
    }

    // The step's work, checked outside the timed part: the wheel moved by one step from `before`
    // and, where the markers show, every selected seam took the wheel's value.
    void checkStep(int before, bool markersShown, const char *benchmark) const
    {
        requireWork(std::abs(wheelValue() - before) == wheelStep(), benchmark, "the wheel did not move by one step");
        if (markersShown)
            requireWork(seamsHold(wheelValue()), benchmark, "the selected seams did not take the wheel's value");
    }

    SimulateCoeffImage *simulation() const { return page->m_SimulateCoeffImage; }

    // Hides them without reading them, which would give each a text document of its own.
    void hideAverageMarkers()
    {
        for (CusGraphicsLineItem *line : page->m_pGraphicsWnd->getGraphicsScene()->selectedLineItems())
            line->label(mcgap_new::Average)->hide();
    }

    // The pattern window's pass of the last step is over, as it is before the user's next step.
    void endPass() { page->m_pGapDataHelper->slot_RequestGapData(false); }

    GapDataHelper *helper() const { return page->m_pGapDataHelper; }

    // The page holds this connection, as after a connect, and the wall is cut into square boards.
    void holdConnection(VDLConnection *connection, int boardSide)
    {
        page->m_pcbSize = mcgap_new::PcbSize{quint16(boardSide), quint16(boardSide)};
        page->m_pConnection = connection;
    }
    void refreshGrid() { page->takeConnectionGrid(); }
    int seams() const { return page->m_pGraphicsWnd->getGraphicsScene()->lineItems().size(); }

    std::unique_ptr<mcgap_new> page = std::make_unique<mcgap_new>();
    bool up = false;
    // Rectangles the simulated picture rendered so far (correction mode).
    int rendered = 0;
};

namespace {

// What one step sends: the pattern rectangles and values of the selected seams at this value.
void patternOf(const QVector<GapLineRecord> &records, QVector<QRect> &rects, QVector<QByteArray> &values)
{
    for (const GapLineRecord &record : records) {
        const QLineF &l = record.line;
        const QVector<QRect> pieces = gapLineRects(l.x1(), l.y1(), l.x2(), l.y2());
        for (int i = 0; i < pieces.size(); ++i) {
            rects << pieces.at(i);
            values << QByteArray(3, record.value.at(i));
        }
    }
}

// Steps in gap mode, each after the pattern window's pass of the one before; each step hands the
// pattern window a record of every selected seam. The page's first step also switches the cards'
// gap test bit on, once: the steps timed are the ones the user turns after it.
void runGapSteps(benchmark::State &state, GapPageBench &bench, bool markersShown, const char *benchmark)
{
    const int writes = SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister);
    bench.step();
    requireWork(SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister) == writes + 1, benchmark,
                "the first step did not switch the cards' gap test bit");
    for (auto _ : state) {
        state.PauseTiming();
        bench.endPass();
        const int before = bench.wheelValue();
        state.ResumeTiming();
        bench.step();
        state.PauseTiming();
        bench.checkStep(before, markersShown, benchmark);
        requireWork(bench.helper()->gapLines().size() == bench.selected(), benchmark,
                    "the pattern window did not get the selected seams");
        state.ResumeTiming();
    }
    requireWork(SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister) == writes + 1, benchmark,
                "a step wrote the cards' gap test bit again");
    state.counters["selected"] = bench.selected();
}

void BM_GapModeStep(benchmark::State &state)
{
    GapPageBench bench(true, int(state.range(0)));
    runGapSteps(state, bench, true, __func__);
}
BENCHMARK(BM_GapModeStep)->Arg(1)->Arg(320)->Arg(3200)->Unit(benchmark::kMillisecond);

// The same step with the average markers hidden: the seams keep their values and no marker text
// is set, so this is the page's own share of a step, without the canvas's text items.
void BM_GapModeStepNoMarkerText(benchmark::State &state)
{
    GapPageBench bench(true, int(state.range(0)));
    bench.hideAverageMarkers();
    runGapSteps(state, bench, false, __func__);
}
BENCHMARK(BM_GapModeStepNoMarkerText)->Arg(1)->Arg(320)->Arg(3200)->Unit(benchmark::kMillisecond);

void BM_GapModeReference(benchmark::State &state)
{
    GapPageBench bench(true, int(state.range(0)));
    bench.step();
    requireWork(bench.helper()->gapLines().size() == bench.selected(), __func__,
                "the step gave the pattern window no seams to time");
    QVector<QRect> rects;
    QVector<QByteArray> values;
    patternOf(bench.helper()->gapLines(), rects, values);
    BlinkDialog *window = BlinkDialog::instance();
    for (auto _ : state) {
        window->slot_ScreenType(eScreenGapValues);
        window->slot_SendPushVecRect(rects, values);
    }
    state.counters["selected"] = bench.selected();
}
BENCHMARK(BM_GapModeReference)->Arg(1)->Arg(320)->Arg(3200)->Unit(benchmark::kMillisecond);

// Steps in correction mode; each renders every selected seam's rectangle into the simulated
// picture.
void runCorrectionSteps(benchmark::State &state, GapPageBench &bench, bool markersShown, const char *benchmark)
{
    const int rects = bench.selectedRects().size();
    for (auto _ : state) {
        state.PauseTiming();
        const int before = bench.wheelValue();
        const int rendered = bench.rendered;
        state.ResumeTiming();
        bench.step();
        state.PauseTiming();
        bench.checkStep(before, markersShown, benchmark);
        requireWork(bench.rendered - rendered == rects, benchmark, "the step did not render every seam's rectangle");
        state.ResumeTiming();
    }
    requireWork(bench.simulation()->shownImage().convertToFormat(QImage::Format_ARGB32) == bench.simulation()->image(),
                benchmark, "the picture shown is not the rendered one");
    state.counters["selected"] = bench.selected();
}

void BM_CorrectionModeStep(benchmark::State &state)
{
    GapPageBench bench(false, int(state.range(0)));
    runCorrectionSteps(state, bench, true, __func__);
}
BENCHMARK(BM_CorrectionModeStep)->Arg(1)->Arg(320)->Arg(3200)->Unit(benchmark::kMillisecond);

// As in gap mode: the same step with the average markers hidden, without the canvas's text items.
void BM_CorrectionModeStepNoMarkerText(benchmark::State &state)
{
    GapPageBench bench(false, int(state.range(0)));
    bench.hideAverageMarkers();
    runCorrectionSteps(state, bench, false, __func__);
}
BENCHMARK(BM_CorrectionModeStepNoMarkerText)->Arg(1)->Arg(320)->Arg(3200)->Unit(benchmark::kMillisecond);

void BM_CorrectionModeReference(benchmark::State &state)
{
    GapPageBench bench(false, int(state.range(0)));
    const QList<QRectF> rects = bench.selectedRects();
    SimulateCoeffImage image;
    requireWork(image.initCoeffImage(QRectF(0, 0, kWidth, kHeight), coefficients(), 2.2f, 3, 255, CorrectType_8P)
                    == 0,
                __func__, "the simulated picture was not set up");
    Miravafacotry *renderer = image.renderer();
    // Counted as the page's step counts them, at the same cost.
    int rendered = 0;
    QObject::connect(&image, &SimulateCoeffImage::sig_pixelOutofRate, &image, [&rendered](float) { ++rendered; });
    // The page's values: one step up and back, a seam value of v giving the rate v / 128 on all
    // nine entries.
    const int step = bench.wheelStep();
    int value = mcgap_new::kNeutralValue;
    int failed = 0;
    for (auto _ : state) {
        value = value == mcgap_new::kNeutralValue ? value + step : mcgap_new::kNeutralValue;
        const double rate = value * 0.0078125;
        for (const QRectF &rect : qAsConst(rects))
            failed += renderer->renderRect(rect, rate, rate, rate, rate, rate, rate, rate, rate, rate, false) != 0;
        image.refreshImage();
    }
    requireWork(failed == 0 && rendered == int(state.iterations()) * rects.size(), __func__,
                "the renderer did not render every rectangle");
    requireWork(image.shownImage().convertToFormat(QImage::Format_ARGB32) == image.image(), __func__,
                "the picture shown is not the rendered one");
    state.counters["selected"] = bench.selected();
}
BENCHMARK(BM_CorrectionModeReference)->Arg(1)->Arg(320)->Arg(3200)->Unit(benchmark::kMillisecond);

// The grid refresh of a page entered on the wall's connection, as a connect or the reset strip runs it.
void BM_EnterGrid(benchmark::State &state)
{
    VDLConnection connection;
    connection.setRow(kRows);
    connection.setCol(kCols);
    connection.setModuleWidth(kCabinet);
    connection.setModuleHeight(kCabinet);
    GapPageBench bench(true, 0);
    bench.holdConnection(&connection, kCabinet / 4);
    for (auto _ : state)
        bench.refreshGrid();
    bench.holdConnection(nullptr, kCabinet / 4);
    // A seam line along each cabinet's four edges, all of them handed to the pattern window.
    requireWork(bench.seams() == 4 * kCols * kRows && bench.helper()->lineRecords().size() == bench.seams(), __func__,
                "the grid was not drawn");
    state.counters["seams"] = bench.seams();
}
BENCHMARK(BM_EnterGrid)->Unit(benchmark::kMillisecond);

void BM_EnterGridReference(benchmark::State &state)
{
    GraphicsWnd canvas(nullptr, 30, 30);
    for (auto _ : state) {
        canvas.getGraphicsScene()->deleteAllBoxes();
        canvas.directionalAddModules(kRows, kCols, kCabinet, kCabinet, false, CusGraphicsScene::AlignCenter, true,
                                     true);
    }
    requireWork(canvas.getGraphicsScene()->lineItems().size() == 4 * kCols * kRows, __func__,
                "the grid was not drawn");
    state.counters["seams"] = canvas.getGraphicsScene()->lineItems().size();
}
BENCHMARK(BM_EnterGridReference)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runPageBenchmarks(argc, argv, [] {
        // A card in use, as when the user corrects seams: its gap test bit is written once.
        if (!TestWall::loadAndConnect())
            std::abort();
        loadManager();
    });
}
