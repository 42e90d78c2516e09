// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/net_texts.h"

#include <string_view>

namespace {
// Turns a refusal or close reason into a sentence for the person who reads it. Both public
// functions build an English and Russian pair and let In pick one side by the language number. The
// pairs only view string literals; the returned string owns its own copy, so the caller may keep
// it.
struct TPair {
  std::string_view English;
  std::string_view Russian;
};

// Only 1 selects Russian. 0 and every other number give English, so an unknown language still
// yields readable text.
std::string In(const TPair& pair, uint16_t language) {
  return std::string(language == 1 ? pair.Russian : pair.English);
}

TPair RefusalPair(TRefuseReason reason) {
  switch (reason) {
    case TRefuseReason::Version:
      return {"This table speaks version 1 of the protocol.", "Этот стол говорит на версии 1 протокола."};
    case TRefuseReason::Code:
      return {"There is no table with this code.", "Стола с таким кодом нет."};
    case TRefuseReason::Full:
      return {"Every seat for people at this table is taken.", "Все места для людей за этим столом заняты."};
    case TRefuseReason::Token:
      return {"This seat is no longer kept for you.", "Это место больше не держат для вас."};
    case TRefuseReason::Malformed:
      return {"The table did not understand this message.", "Стол не понял это сообщение."};
    case TRefuseReason::TooLarge:
      return {"This message is too long.", "Это сообщение слишком длинное."};
    case TRefuseReason::TooFast:
      return {"Too many messages: slow down.", "Слишком много сообщений: помедленнее."};
    case TRefuseReason::NoQuestion:
      return {"No question waits for your answer.", "Никакой вопрос не ждёт вашего ответа."};
    case TRefuseReason::NotBetweenDeals:
      return {"You may leave only between deals.", "Уйти можно только между раздачами."};
  }
  // Reached only by a value outside the cases above; both views are then empty, and so is the text
  // in either language.
  return {};
}
}  // namespace

std::string RefusalText(TRefuseReason reason, uint16_t language) { return In(RefusalPair(reason), language); }

std::string ClosedText(TCloseReason reason, uint16_t language) {
  return reason == TCloseReason::HostClosed ? In({"The host has closed the table.", "Хозяин закрыл стол."}, language)
                                            : In({"You have left the table.", "Вы ушли из-за стола."}, language);
}
