// SPDX-License-Identifier: GPL-3.0-or-later
// The table in motion: what one frame of a move costs to paint, over every frame of a
// played deal (the cards dealt, the bets, the hands turning, the pot won), and what asking
// for a sound costs the table. Goals: a frame's 95th percentile at most 2 ms on the classic
// table and at most 8 ms on a table grown to 3840 x 2160 at device pixel ratio 2; a sound
// under 1 ms. A frame is painted as the table repaints it: the area that moves now and the
// one that moved in the frame before. Run it with
//   --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// and compare the medians.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>
#include <QLayout>
#include <QRegion>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/random_source.h"
#include "engine/table_session.h"
#include "game/tarv_program.h"
#include "tools/bench/quiet_interaction.h"
#include "tools/bench/scratch_folder.h"
#include "ui/main_window.h"
#include "ui/program_windows.h"
#include "ui/sound/canberra_sounds.h"
#include "ui/table_view.h"

namespace {

namespace fs = std::filesystem;

constexpr int FrameStep = 16;  // milliseconds: a frame at 60 Hz

// Paints every frame of the moves the table holds now, each as the table would repaint it.
class TFramePainter {
 public:
  TFramePainter(TTableView& table, qreal ratio)
      : table_(table), image_(table.size() * ratio, QImage::Format_ARGB32_Premultiplied) {
    image_.setDevicePixelRatio(ratio);
  }

  void PaintMoves() {
    TTableMotion& motion = table_.Motion();
    while (motion.Running()) {
      const int duration = motion.Moves().front().Duration;
      for (int at = 0; at < duration; at += FrameStep) {
        motion.Seek(at);
        PaintFrame();
      }
      motion.Seek(duration);
      QApplication::processEvents();
    }
    PaintFrame();
  }

  const std::vector<double>& Milliseconds() const { return milliseconds_; }

 private:
  void PaintFrame() {
    const QRegion area = table_.MotionArea();
    const QRegion repainted = area | lastArea_;
    lastArea_ = area;
    if (repainted.isEmpty()) return;
    const auto start = std::chrono::steady_clock::now();
    table_.render(&image_, repainted.boundingRect().topLeft(), repainted);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    milliseconds_.push_back(took.count());
  }

  TTableView& table_;
  QImage image_;
  QRegion lastArea_;
  std::vector<double> milliseconds_;
};

// A five-seat game with the table moving: a deal, the human plays three times and then
// opens (or plays on while Open is refused) until the deal ends.
std::vector<double> PlayedDealFrames(QSize tableSize, qreal ratio) {
  const TScratchFolder scratch;
  const fs::path& folder = scratch.Path();
  std::ofstream(folder / "Tarv.ini") << "[Options]\nLang=0\n[Table]\nGrowWithWindow=1\nAnimateTable=1\n";
  TRandom random(7);
  TSteppingClock clock(1'000'000);  // the same deal every time
  TRunContext run{random, clock};
  TQuietInteraction quiet;
  std::vector<double> frames;
  {
    TTarvProgram program(folder.string(), run, quiet);
    TProgramWindows windows(program, quiet);
    GameSettings options = program.Settings();
    options.Players = 5;
    program.ApplyOptions(options, false);
    // The window is never shown: its layout gives the table its size when asked.
    TForm_m& window = windows.Form_m;
    TTableView& table = window.Table();
    for (int pass = 0; pass < 2; ++pass) {  // the first pass lays out what the second corrects
      window.resize(window.size() + (tableSize - table.size()));
      window.layout()->activate();
    }
    TFramePainter painter(table, ratio);
    TTablePresenter& presenter = program.Table();
    presenter.Deal();
    painter.PaintMoves();
    for (int turn = 0; turn < 40 && program.Session().Game().DealActive; ++turn) {
      if (turn < 3) {
        presenter.Play();
      } else {
        presenter.Open();
        painter.PaintMoves();
        if (program.Session().ToAct(0)) presenter.Play();
      }
      painter.PaintMoves();
    }
    frames = painter.Milliseconds();
  }
  return frames;
}

double Percentile(std::vector<double> values, double part) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(part * static_cast<double>(values.size() - 1))];
}

// range(0): 0 the classic table at ratio 1, 1 the table grown to 3840 x 2160 at ratio 2.
void BM_MotionFrames(benchmark::State& state) {
  const bool grown = state.range(0) == 1;
  const QSize size = grown ? QSize(3840, 2160) : TableWindowSize;
  std::vector<double> frames;
  for (auto _ : state) frames = PlayedDealFrames(size, grown ? 2.0 : 1.0);
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["median_ms"] = Percentile(frames, 0.5);
  state.counters["p95_ms"] = Percentile(frames, 0.95);
  state.SetLabel(grown ? "3840x2160 at ratio 2" : "classic size");
}
BENCHMARK(BM_MotionFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the table waits for when it asks for a sound: the request only, the sound plays on
// the sounds' own thread.
void BM_AskForASound(benchmark::State& state) {
  TCanberraSounds sounds(TARV_SOUNDS_SOURCE, TCanberraSounds::Module(TARV_SOUND_MODULE));
  for (auto _ : state) sounds.Play(TTableSound::Bet);
}
BENCHMARK(BM_AskForASound)->Unit(benchmark::kMicrosecond);

}  // namespace
