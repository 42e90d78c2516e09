#pragma once

// Every delay of the table, in milliseconds.
inline constexpr int FastBlink = 100;   // a blinking label between two colours
inline constexpr int SlowBlink = 1000;  // the blink timer when nothing blinks
inline constexpr int WatchPause = 600;  // watching mode: before the next computer seat acts
