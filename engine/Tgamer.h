// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game engine: cards and deck, hand scoring, seats and ring, the controller
// with its show-down, Svara and computer player.
#include "engine/card.h"
#include "engine/card_game.h"
#include "engine/gamer.h"
#include "engine/gamer_pack.h"
#include "engine/pack.h"
#include "engine/random_source.h"
