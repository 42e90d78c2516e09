// SPDX-License-Identifier: GPL-3.0-or-later
// The main of the benchmarks that make windows: Qt on the offscreen platform, so that they
// run without a display.
#include <benchmark/benchmark.h>
#include <QApplication>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
