// SPDX-License-Identifier: GPL-3.0-or-later
// One full calculation as the window runs it: the registration age, then all 59 verdicts
// with each record's range read from the data holder and converted from its text, and the
// count of each mode's accepting records.

#include "Data.h"
#include "Result.h"

#include <QApplication>

#include <benchmark/benchmark.h>

static void BM_FullCalculation(benchmark::State &state)
{
    TFm_Data data;
    Result result;
    result.setData(&data);
    for (auto _ : state) {
        result.calculate({1390, 5, 20});
        benchmark::DoNotOptimize(result.calculation());
    }
    state.SetItemsProcessed(state.iterations() * data.recordCount());
}
BENCHMARK(BM_FullCalculation);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
