// The single-box preview of the screen page's passive display on a wall of 60 x 34 cabinets of
// 128 x 128 (2,040 labels, a 7680 x 4352 window): the page builds the window, decodes the picture
// and shows it on every cabinet, then hides it; against the same window built by hand, 2,040 plain
// labels sharing one pixmap decoded from the same file, shown and painted, in the same run. Each
// reports the process's peak memory so far. Run:
//   build-bench/bench/bench_passivepreview --benchmark_counters_tabular=true
#include "BenchCheck.h"
#include "BenchQtApp.h"

#include "screen/page/MCScreen.h"

#include "TestWall.h"
#include "VDLConnection.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <sys/resource.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kColumns = 60;
constexpr int kRows = 34;
constexpr int kCabinet = 128;

QString &picturePath()
{
    static QString path;
    return path;
}

void reportPeak(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["labels"] = kColumns * kRows;
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_PlainLabels(benchmark::State &state)
{
    for (auto _ : state) {
        QDialog window;
        auto *outer = new QHBoxLayout(&window);
        outer->setSpacing(0);
        outer->setContentsMargins(0, 0, 0, 0);
        auto *grid = new QGridLayout;
        grid->setSpacing(0);
        grid->setContentsMargins(0, 0, 0, 0);
        const QPixmap picture(picturePath());
        state.PauseTiming();
        requireWork(!picture.isNull(), __func__, "the picture was not decoded");
        state.ResumeTiming();
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                auto *label = new QLabel(&window);
                label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
                label->setMaximumSize(kCabinet, kCabinet);
                label->setPixmap(picture);
                grid->addWidget(label, row, column);
            }
        }
        outer->addLayout(grid);
        window.setWindowFlags(window.windowFlags() | Qt::FramelessWindowHint);
        window.setGeometry(0, 0, kColumns * kCabinet, kRows * kCabinet);
        window.show();
        QCoreApplication::processEvents();
        window.hide();
        state.PauseTiming();
        requireWork(window.findChildren<QLabel *>().size() == kColumns * kRows, __func__, "the labels were not built");
        state.ResumeTiming();
    }
    reportPeak(state);
}
BENCHMARK(BM_PlainLabels)->Unit(benchmark::kMillisecond);

void BM_SingleBoxPreview(benchmark::State &state)
{
    requireWork(TestWall::loadAndConnect(), __func__, "the wall was not connected");
    VDLConnection wall;
    wall.setRow(kRows);
    wall.setCol(kColumns);
    wall.setModuleWidth(kCabinet);
    wall.setModuleHeight(kCabinet);
    MCScreen page;
    page.slot_graphicsSceneModulesChanged(&wall);
    // The picture chosen through the page's import, its file dialog answered as the user would.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *files = qobject_cast<QFileDialog *>(window); files && files->isVisible()) {
                files->selectFile(picturePath());
                QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
            }
        }
    });
    answer.start(5);
    for (const char *name : {"rdPreStored", "rdSingleBox", "btnImport"})
        page.findChild<QAbstractButton *>(QLatin1String(name))->click();
    answer.stop();
    requireWork(page.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text() == picturePath(), __func__,
                "the picture was not imported");
    auto *preview = page.findChild<QAbstractButton *>(QStringLiteral("btnPreview"));
    for (auto _ : state) {
        preview->click();
        QCoreApplication::processEvents();
        preview->click();
    }
    requireWork(page.previewDialog() && page.previewDialog()->findChildren<QLabel *>().size() == kColumns * kRows,
                __func__, "the preview did not show one label per cabinet");
    reportPeak(state);
}
BENCHMARK(BM_SingleBoxPreview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    return runPageBenchmarks(argc, argv, [&folder] {
        QImage picture(1920, 1080, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                line[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
        }
        picturePath() = folder.filePath(QStringLiteral("picture.png"));
        if (!picture.save(picturePath()))
            std::abort();
    });
}
