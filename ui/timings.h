// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every delay of the table, in milliseconds.
inline constexpr int FastBlink = 100;   // a blinking label between two colours
inline constexpr int SlowBlink = 1000;  // the blink timer when nothing blinks
inline constexpr int WatchPause = 600;  // watching mode: before the next computer seat acts

// The moves of an animated table.
inline constexpr int DealMotion = 800;     // every card of a deal, the last one landing at the end
inline constexpr int CardFlight = 250;     // one card from the dealer to its hand
inline constexpr int PaymentMotion = 450;  // an amount from a seat to the pot
inline constexpr int TurnMotion = 400;     // the hands turning face up
inline constexpr int PotMotion = 600;      // the pot to its winner, or marked for a Svara
