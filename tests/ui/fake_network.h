// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "ui/network/network_module.h"

// A network module without a network: it opens a table only on the ports it is told
// are free, and each join waits for the test to say how the host answered.
class TFakeNetwork final : public TNetworkModule {
 public:
  struct THosted final : THostedTable {
    explicit THosted(TFakeNetwork& network, uint16_t port) : Network(network), OpenPort(port) { ++Network.Open; }
    ~THosted() override { --Network.Open; }
    const std::string& Code() const override { return Network.CodeGiven; }
    uint16_t Port() const override { return OpenPort; }
    std::vector<TGuestSeat> Guests() const override { return Network.Guests; }
    TFakeNetwork& Network;
    uint16_t OpenPort;
  };

  struct TJoined final : TJoinedTable {
    explicit TJoined(TSeatTable* table) : Shown(table) {}
    TSeatTable& Table() override { return *Shown; }
    void SetSounds(TSoundOutput*) override {}
    void Leave() override {}
    TSeatTable* Shown;
  };

  std::unique_ptr<THostedTable> Host(TTarvProgram&, const THostRequest& request) override {
    Requested = request;
    if (request.Port == BusyPort) return nullptr;
    auto table = std::make_unique<THosted>(*this, request.Port);
    LastHosted = table.get();
    return table;
  }
  std::unique_ptr<TJoinedTable> Join(const TJoinQuery& query, TUserInteraction&) override {
    Query = query;
    auto table = std::make_unique<TJoined>(JoinedTable);
    LastJoined = table.get();
    return table;
  }
  std::vector<std::string> Addresses() const override { return {"127.0.0.1", "::1"}; }
  QImage QrCode(const std::string& text) const override {
    QrText = text;
    QImage image(29, 29, QImage::Format_Mono);
    image.fill(0);
    return image;
  }

  uint16_t BusyPort = 7345;
  std::string CodeGiven = "K7M2QX";
  std::vector<TGuestSeat> Guests;
  std::optional<THostRequest> Requested;
  std::optional<TJoinQuery> Query;
  mutable std::string QrText;
  int Open = 0;  // tables open now
  THosted* LastHosted = nullptr;
  TJoined* LastJoined = nullptr;
  TSeatTable* JoinedTable = nullptr;  // the table a join shows
};
