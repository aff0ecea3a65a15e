// The classic card's HDMI chip dialog opened as the screen page opens it (read from the card in
// use, then shown) until it is on the screen and its events are handled, then closed; against a
// dialog of the same frameless kind and size shown and closed the same way, in the same run. Run:
//   build-bench/bench/bench_hdmidialog --benchmark_counters_tabular=true
#include "BenchCheck.h"
#include "BenchQtApp.h"

#include "hdmi/chip/MCHDMIChipAdvSetting.h"
#include "shell/FramlessDialog.h"

#include "SimWall.h"
#include "TestWall.h"

#include <QCoreApplication>
#include <QWindow>

#include <cstdlib>
#include <memory>

namespace {

// Shows the dialog and handles events until it is exposed and nothing is left to handle; false when
// it was not shown.
bool showAndClose(QWidget &dialog)
{
    dialog.show();
    while (!dialog.windowHandle() || !dialog.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QCoreApplication::processEvents();
    const bool shown = dialog.isVisible();
    dialog.hide();
    QCoreApplication::processEvents();
    return shown && !dialog.isVisible();
}

std::unique_ptr<MCHDMIChipAdvSetting> &chipDialog()
{
    static std::unique_ptr<MCHDMIChipAdvSetting> dialog;
    return dialog;
}

void BM_OpenFramelessDialog(benchmark::State &state)
{
    FramlessDialog dialog;
    dialog.resize(chipDialog()->size());
    int failed = 0;
    for (auto _ : state)
        failed += !showAndClose(dialog);
    requireWork(failed == 0, __func__, "the dialog was not shown and closed");
}
BENCHMARK(BM_OpenFramelessDialog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_OpenHdmiChipDialog(benchmark::State &state)
{
    MCHDMIChipAdvSetting &dialog = *chipDialog();
    const int readsBefore = SimWall::instance().callLog().count(SimOp::ReadHDMIMultiScreenMode);
    int failed = 0;
    for (auto _ : state) {
        dialog.initFromDevice();
        failed += !showAndClose(dialog);
    }
    requireWork(failed == 0, __func__, "the dialog was not shown and closed");
    requireWork(SimWall::instance().callLog().count(SimOp::ReadHDMIMultiScreenMode) - readsBefore
                    == int(state.iterations()),
                __func__, "the dialog did not read the card each time");
}
BENCHMARK(BM_OpenHdmiChipDialog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return runPageBenchmarks(
        argc, argv,
        [] {
            if (!TestWall::loadAndConnect())
                std::abort();
            chipDialog() = std::make_unique<MCHDMIChipAdvSetting>();
            chipDialog()->initFromDevice();
        },
        [] { chipDialog().reset(); });
}
