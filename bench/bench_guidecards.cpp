// The receiving-card table of the setup guide with 2000 status records: the page's fill (versions,
// PCB category, rates, tool tips, highlight; the upgrade cells of the hidden column wait for it to
// be shown) against a plain QTableWidget fill of the same texts, in the same run. Run:
//   build-bench/bench/bench_guidecards --benchmark_counters_tabular=true
#include "BenchCheck.h"
#include "BenchQtApp.h"

#include "guide/GuideReceiveCard.h"

#include <benchmark/benchmark.h>

#include <QTableWidget>

#include <cstring>
#include <memory>

namespace {

// With 125 cards to a port, 2000 records fill ports 0 to 15 exactly: record 1999 is port 15, card
// 124.
constexpr int kRecords = 2000;
constexpr int kTextColumns = 8;

QList<VDL::RC::tagRCStatusInfo> records()
{
    QList<VDL::RC::tagRCStatusInfo> list;
    for (int i = 0; i < kRecords; ++i) {
        VDL::RC::tagRCStatusInfo record;
        // Fields not assigned below stay zero, so each run fills the table from identical records.
        std::memset(static_cast<void *>(&record), 0, sizeof record);
        record.portIndex = quint8(i / 125);
        record.cardIndex = quint8(i % 125);
        record.packetsTotal = 10000000u + quint32(i);
        record.packetsReceived = 10000000u - quint32(i % 17);
        record.packetsCorrect = 10000000u - quint32(i % 5);
        record.pcbBlock[0] = 0x58;
        // The cast wraps at 256, so record 300 gets 44.
        record.pcbBlock[2] = quint8(i);
        record.protocolCode = quint8(i % 4);
        record.versionForm = quint8(i % 2);
        const char characters[] = "230517G12";
        const char dateCoded[] = {23, 5, 17, 0x42, 1, 3, 0, 0, 0};
        // Nine bytes are all of dateCoded and the characters without their terminating NUL. Even
        // records take the characters, odd ones the date-coded bytes.
        std::memcpy(record.softwareVersion, record.versionForm ? dateCoded : characters, 9);
        std::memcpy(record.mcuVersion, record.versionForm ? dateCoded : characters, 9);
        list.append(record);
    }
    return list;
}

struct Fixture
{
    QList<VDL::RC::tagRCStatusInfo> list = records();
    std::unique_ptr<GuideReceiveCard> page = std::make_unique<GuideReceiveCard>();
    QVector<QStringList> texts;

    QTableWidget *table() const { return page->findChild<QTableWidget *>(QStringLiteral("tableWidgetSRCInfo")); }
};

// Held by pointer so that main can destroy the page explicitly instead of leaving a widget to
// static destruction.
std::unique_ptr<Fixture> s_fixture;

Fixture &fixture()
{
    if (!s_fixture)
        s_fixture = std::make_unique<Fixture>();
    return *s_fixture;
}

void BM_GuideStatusTable(benchmark::State &state)
{
    Fixture &f = fixture();
    // The library may call this function several times while it settles the iteration count.
    // Emptying the table first means the check below can't pass on rows from an earlier call;
    // later iterations refill a filled table.
    f.table()->setRowCount(0);
    for (auto _ : state)
        f.page->fillStatusTable(f.list);
    requireWork(f.table()->rowCount() == kRecords && f.table()->item(kRecords - 1, 0)
                    && !f.table()->item(kRecords - 1, 0)->text().isEmpty(),
                __func__, "the table was not filled");
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_GuideStatusTable)->Unit(benchmark::kMillisecond);

void BM_PlainTableOfTheSameTexts(benchmark::State &state)
{
    Fixture &f = fixture();
    // The texts are copied once, outside the timed loop. Filling the page here first lets this
    // benchmark run alone under a filter.
    if (f.texts.isEmpty()) {
        f.page->fillStatusTable(f.list);
        for (int row = 0; row < kRecords; ++row) {
            QStringList line;
            for (int column = 0; column < kTextColumns; ++column)
                line << f.table()->item(row, column)->text();
            f.texts.append(line);
        }
    }
    // The ninth column gets no items, only its place in the table.
    QTableWidget table(0, kTextColumns + 1);
    for (auto _ : state) {
        // Deletes the previous iteration's items, which the table owns, but keeps the rows; that
        // deletion is part of the measured time.
        table.clearContents();
        table.setRowCount(kRecords);
        for (int row = 0; row < kRecords; ++row) {
            for (int column = 0; column < kTextColumns; ++column)
                table.setItem(row, column, new QTableWidgetItem(f.texts.at(row).at(column)));
        }
    }
    requireWork(table.rowCount() == kRecords && table.item(kRecords - 1, kTextColumns - 1)
                    && table.item(kRecords - 1, kTextColumns - 1)->text() == f.texts.last().last(),
                __func__, "the table was not filled");
    // Counts records, not cells, so the rate compares directly with the page's.
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_PlainTableOfTheSameTexts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runPageBenchmarks(argc, argv, [] { fixture(); }, [] { s_fixture.reset(); });
}
