// The classic card's HDMI chip dialog opened as the screen page opens it (read from the card in
// use, then shown) until it is on the screen and its events are handled, then closed; against a
// dialog of the same frameless kind and size shown and closed the same way, in the same run. Run:
//   build-bench/bench/bench_hdmidialog --benchmark_counters_tabular=true
#include "BenchQtApp.h"

#include "hdmi/chip/MCHDMIChipAdvSetting.h"
#include "shell/FramlessDialog.h"

#include "TestWall.h"

#include <QCoreApplication>
#include <QWindow>

#include <cstdlib>
#include <memory>

namespace {

// Shows the dialog and handles events until it is exposed and nothing is left to handle.
void showAndClose(QWidget &dialog)
{
    dialog.show();
    while (!dialog.windowHandle() || !dialog.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QCoreApplication::processEvents();
    dialog.hide();
    QCoreApplication::processEvents();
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
    for (auto _ : state)
        showAndClose(dialog);
}
BENCHMARK(BM_OpenFramelessDialog)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_OpenHdmiChipDialog(benchmark::State &state)
{
    MCHDMIChipAdvSetting &dialog = *chipDialog();
    for (auto _ : state) {
        dialog.initFromDevice();
        showAndClose(dialog);
    }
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
