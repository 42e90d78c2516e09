// SPDX-License-Identifier: GPL-3.0-or-later
// The network table's module: the one part of the game that links Qt's network,
// WebSockets and HTTP server and libqrencode, loaded by the window only when a table is
// hosted or joined.
#include "ui/network/network_module.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <algorithm>

#include "ui/network/hosted_table.h"
#include "ui/network/joined_table.h"
#include "ui/network/qr_code.h"

namespace {
// The local network's addresses are the ones friends in the same room reach.
bool Private(const QHostAddress& address) {
  return address.isInSubnet(QHostAddress(QStringLiteral("10.0.0.0")), 8) ||
         address.isInSubnet(QHostAddress(QStringLiteral("172.16.0.0")), 12) ||
         address.isInSubnet(QHostAddress(QStringLiteral("192.168.0.0")), 16);
}

class TModule final : public TNetworkModule {
 public:
  std::unique_ptr<THostedTable> Host(TTarvProgram& program, const THostRequest& request) override {
    return THostedNetworkTable::Open(program, request);
  }

  std::unique_ptr<TJoinedTable> Join(const TJoinQuery& query, TUserInteraction& ui) override {
    return std::make_unique<TJoinedNetworkTable>(query, ui);
  }

  // IPv4 before IPv6, the local network before the rest, the loopback last.
  std::vector<std::string> Addresses() const override {
    QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    addresses.removeIf([](const QHostAddress& address) { return address.isLinkLocal() || address.isNull(); });
    const auto rank = [](const QHostAddress& address) {
      if (address.isLoopback()) return 3;
      if (address.protocol() != QAbstractSocket::IPv4Protocol) return 2;
      return Private(address) ? 0 : 1;
    };
    std::stable_sort(addresses.begin(), addresses.end(),
                     [&rank](const QHostAddress& a, const QHostAddress& b) { return rank(a) < rank(b); });
    std::vector<std::string> texts;
    for (const QHostAddress& address : addresses) texts.push_back(address.toString().toStdString());
    return texts;
  }

  QImage QrCode(const std::string& text) const override { return QrCodeImage(text); }
};
}  // namespace

extern "C" __attribute__((visibility("default"))) TNetworkModule* tarv_network_module() {
  static TModule module;
  return &module;
}
