// The main of a benchmark program with Qt: the offscreen platform unless another is named, every
// benchmark given on the command line run, then `after` (tidying up what the benchmarks left).
#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

#include <functional>

inline int runQtBenchmarks(int& argc, char** argv, const std::function<void()>& after = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (after)
        after();
    return 0;
}
