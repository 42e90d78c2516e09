// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/computer_player.h"

// The strong computer player plays a mixed strategy computed offline by tarv-strong-trainer
// in self-play (Monte Carlo counterfactual regret minimisation with outcome sampling, the
// average strategy kept). A decision is known to the strategy by its state: the hand's
// points, whether its cards make it better or worse than the other hands of those points
// against the seats still in (what the others cannot hold), how many seats play and how many
// are still in, the set, the bet, the money against the bet, whether the seat deals, may
// open or plays a Svara re-deal, and the betting so far: how often the others raised in this
// deal, whether the seat raised, and whether a raise of another waits for its answer.

enum class TStrongAction : uint8_t { Drop, Bet, RaiseOne, RaiseMax, Open };
inline constexpr int StrongActions = 5;

inline constexpr int HandCount = 1330;  // three cards out of 21
inline constexpr int MaxOpponents = SeatSlots - 1;
inline constexpr int PointValues = 13;  // 10, 11, 20, 21, 22, 30, 31, 32, 33, 44, 55, 66, 77
inline constexpr int SetBuckets = 4;
inline constexpr int BetBuckets = 5;
inline constexpr int MoneyBuckets = 3;
inline constexpr int RaiseBuckets = 3;            // the others' raises in the deal: none, one, more
inline constexpr int TableSizes = SeatSlots - 1;  // 2 to 5 players
inline constexpr int StrongStates = TableSizes * MaxOpponents * PointValues * 2 * SetBuckets * BetBuckets *
                                    MoneyBuckets * 2 * 2 * 2 * RaiseBuckets * 2 * 2;

// The hand's number among the 1330 hands of three different cards, or -1.
int HandIndex(const std::array<Card, 3>& hand);

// The state of a decision, or -1 when the view holds no hand of the deck, points no hand
// scores, or no other seat still in. upperHalf: for each hand, bit k set when against k + 1
// other seats its showdown chances are above those of half the hands of its points.
int StrongState(const TSeatView& view, std::span<const uint8_t> upperHalf);

// What an action means at this decision. One the seat may not take becomes the nearest it
// may: a raise that the stake rule refuses a bet, an Open that the first-set rule forbids a
// bet, anything with less money than the bet a drop.
TChoice StrongChoice(TStrongAction action, const TSeatView& view);

// The actions that differ here: bit a set for the first action of each meaning.
uint8_t StrongActionsAt(const TSeatView& view);

// A digest of the encoding of decisions (the states and actions of a fixed set of views):
// a table computed for another encoding is not this one's.
uint64_t StrongEncodingDigest();

// One state's strategy: the weights of the first four actions out of 255, the last action's
// the rest. At a decision the seat takes each action it may with its weight's share.
struct TStrongEntry {
  uint32_t State;
  std::array<uint8_t, StrongActions - 1> Weights;
};

// The computed tables (engine/strong_strategy_data.cpp, written by tarv-strong-trainer).
// States that training did not meet often enough are not in the policy: there the strong
// player decides as the tight one does.
extern const uint64_t StrongTableEncoding;  // StrongEncodingDigest() of the trainer that wrote them
extern const std::array<uint8_t, HandCount> StrongUpperHalf;
extern const std::span<const TStrongEntry> StrongPolicy;  // in rising order of State
