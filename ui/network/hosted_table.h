// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "net/table_host.h"
#include "net/table_listener.h"
#include "ui/network/network_module.h"

// The program's own table opened to guests: one port for the page and for play, and the
// table's host, which seats the guests and sends them their views.
class THostedNetworkTable final : public THostedTable {
 public:
  // Null when the port cannot be listened on.
  static std::unique_ptr<THostedNetworkTable> Open(TTarvProgram& program, const THostRequest& request);
  ~THostedNetworkTable() override;

  const std::string& Code() const override { return host_->Code(); }
  uint16_t Port() const override { return listener_.Port(); }
  std::vector<TGuestSeat> Guests() const override;

 private:
  THostedNetworkTable() = default;

  std::vector<int> seats_;
  TTableListener listener_;
  std::unique_ptr<TTableHost> host_;
};
