// The register box of the receiving-card page with the largest block it takes, 65,535 bytes
// (196,604 characters of hexadecimal text): a read from a card of the simulated wall shown in the
// box, and the confirmation of an edit of that size, against QTextBrowser::setPlainText of the same
// text in the same run. Run:
//   build-bench/bench/bench_cards --benchmark_counters_tabular=true
#include "cards/MCReceiveCard.h"

#include "BenchCheck.h"
#include "TestWall.h"
#include "VDLUIHelper.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kLength = 65535;

QByteArray block()
{
    QByteArray bytes(kLength, '\0');
    for (int i = 0; i < kLength; ++i)
        bytes[i] = char((i * 37 + 11) & 0xFF);
    return bytes;
}

// The page, with its register tool set to the whole block at address 0 of the first card.
struct Page
{
    Page()
    {
        if (!TestWall::loadAndConnect())
            std::abort();
        DAPI::WriteRCFPGARegister(0, 0, 0, block(), true, 2000);
        page = std::make_unique<MCReceiveCard>();
        page->findChild<QLineEdit *>(QStringLiteral("lineEditRegAddr"))->setText(QStringLiteral("0"));
        page->findChild<QSpinBox *>(QStringLiteral("spinBoxRegLength"))->setValue(kLength);
    }
    std::unique_ptr<MCReceiveCard> page;
};

Page &page()
{
    static Page instance;
    return instance;
}

void report(benchmark::State &state)
{
    state.SetBytesProcessed(state.iterations() * kLength);
}

void BM_ReadIntoBox(benchmark::State &state)
{
    MCReceiveCard *card = page().page.get();
    QByteArray read;
    for (auto _ : state) {
        read = card->readRegisterBlock();
        benchmark::DoNotOptimize(read);
    }
    requireWork(read == block() && card->findChild<QTextBrowser *>(QStringLiteral("textBrowserReg"))->toPlainText()
                                       == VDLUIHelper::byteArrayToHexStr(block()),
                __func__, "the block read is not in the box");
    report(state);
}
BENCHMARK(BM_ReadIntoBox)->Unit(benchmark::kMillisecond);

void BM_ConfirmEdit(benchmark::State &state)
{
    MCReceiveCard *card = page().page.get();
    card->readRegisterBlock();
    for (auto _ : state) {
        state.PauseTiming();
        card->on_btn_edit_clicked();
        state.ResumeTiming();
        card->on_btn_ok_clicked();
    }
    requireWork(card->findChild<QPushButton *>(QStringLiteral("btn_ok"))->isHidden(), __func__,
                "the edit was not confirmed");
    report(state);
}
BENCHMARK(BM_ConfirmEdit)->Unit(benchmark::kMillisecond);

void BM_SetPlainText(benchmark::State &state)
{
    const QString text = VDLUIHelper::byteArrayToHexStr(block());
    QTextBrowser browser;
    for (auto _ : state)
        browser.setPlainText(text);
    requireWork(browser.toPlainText() == text, __func__, "the box does not hold the text");
    report(state);
}
BENCHMARK(BM_SetPlainText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    page();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    page().page.reset();
    return 0;
}
