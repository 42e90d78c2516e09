// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "net/table_client.h"
#include "ui/network/network_module.h"
#include "ui/network/remote_table.h"

// A table joined over the network: the client's connection to the host, and the seat's
// table that the host's messages fill.
class TJoinedNetworkTable final : public TJoinedTable {
 public:
  TJoinedNetworkTable(const TJoinQuery& query, TUserInteraction& ui);

  TSeatTable& Table() override { return table_; }
  void SetSounds(TSoundOutput* sounds) override { table_.SetSounds(sounds); }
  void Leave() override { client_.Leave(); }

 private:
  void Ended(const TClientEnd& end);

  TTableClient client_;
  TRemoteTable table_;
  bool seated_ = false;
};
