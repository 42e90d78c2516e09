// SPDX-License-Identifier: GPL-3.0-or-later
// The labels that blink: the status line between deals, the dealer's label until his
// first decision. Which label blinks is the presenter's; the colours are the window's.
#include <QTimer>
#include <array>

#include "game/tarv_program.h"
#include "ui/main_window.h"
#include "ui/table_view.h"
#include "ui/text_label.h"
#include "ui/timings.h"

namespace {

// The label colours of the blink cycle, for BlinkStep 2 to 12.
constexpr std::array<QColor, 11> BlinkColours{{
    {192, 192, 192},  // silver
    {255, 0, 255},    // fuchsia
    {0, 0, 255},      // blue
    {0, 255, 255},    // aqua
    {128, 0, 0},      // maroon
    {0, 0, 128},      // navy
    {128, 0, 128},    // purple
    {255, 0, 0},      // red
    {255, 255, 0},    // yellow
    {255, 255, 255},  // white
    {0, 0, 0},        // black
}};

}  // namespace

void TForm_m::Timer1Timer() {
  const TSeatTable& table = *table_;
  if (!table.DealRunning()) {
    Timer1->setInterval(FastBlink);
    NextBlinkColour(*Client->LB_Man);
    return;
  }
  Timer1->setInterval(SlowBlink);
  Client->LB_Man->SetFontColour(Qt::black);
  const int dealer = table.DealerSeat();
  if (dealer < 0 || dealer >= static_cast<int>(Client->SeatViews.size())) return;
  TTextLabel& label = *Client->SeatViews[static_cast<std::size_t>(dealer)].Label;
  if (table.DealerLabelBlinks()) {
    Timer1->setInterval(FastBlink);
    NextBlinkColour(label);
  } else {
    label.SetFontColour(Qt::black);
  }
}

void TForm_m::NextBlinkColour(TTextLabel& label) {
  ++blinkStep_;
  if (blinkStep_ >= 2 && blinkStep_ <= 12) {
    label.SetFontColour(BlinkColours[static_cast<std::size_t>(blinkStep_ - 2)]);
  } else {
    blinkStep_ = 1;
  }
}
