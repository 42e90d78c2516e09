// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/network_options.h"

#include <string_view>

namespace {
constexpr std::string_view Section = "Network";
constexpr std::string_view PortKey = "Port";
}  // namespace

uint16_t ReadNetworkPort(const TIniFile& file) {
  const int32_t port = file.Load().ReadInteger(Section, PortKey, DefaultNetworkPort);
  // The range is checked while the value still has 32 bits: cast first, 65537 would turn into port
  // 1. Zero and negative numbers fail it too.
  return port >= 1 && port <= 65535 ? static_cast<uint16_t>(port) : DefaultNetworkPort;
}

void WriteNetworkPort(TIniFile& file, uint16_t port) {
  file.Update([port](TIniText& text) { text.WriteInteger(Section, PortKey, port); });
}
