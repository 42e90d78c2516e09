// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "history/deal_record.h"
#include "history/history_store.h"
#include "texts/history_texts.h"

// The words of the history window, made from the history's records: the texts of one
// line of the list, and the course of a deal step by step.
std::string PlayedAtText(int64_t secondsSince1970);
// The winner's name, "Svara", or why the deal was given up.
std::string OutcomeText(const THistoryRow& row, const THistoryTexts& texts);
// "+5", "-3", "0"; empty when the human was not at the table.
std::string GainText(const THistoryRow& row);
// The dealer, each decision in order with what it paid, the hands shown with their
// points, and the end: the winner with the pot, the Svara's seats, or why it was given up.
std::vector<std::string> DealCourse(const TDealRecord& deal, const THistoryTexts& texts);
