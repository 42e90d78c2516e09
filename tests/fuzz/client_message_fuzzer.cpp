// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the host's decoder of client messages (and to the client's of
// host messages): neither may crash, and whatever one accepts must come back the same
// after the encoder wrote it again.
#include <cstdint>
#include <cstdlib>

#include "net/protocol.h"

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}

bool Same(const TClientMessage& a, const TClientMessage& b) {
  if (a.Type != b.Type) return false;
  switch (a.Type) {
    case TClientMessage::TType::Hello:
      return a.Hello.Protocol == b.Hello.Protocol && a.Hello.Code == b.Hello.Code && a.Hello.Name == b.Hello.Name &&
             a.Hello.Language == b.Hello.Language && a.Hello.Token == b.Hello.Token;
    case TClientMessage::TType::Command:
      return a.Command == b.Command;
    case TClientMessage::TType::Answer:
      return a.Yes == b.Yes;
    case TClientMessage::TType::Leave:
      return true;
  }
  return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const TDecodedClient decoded = DecodeClientMessage(bytes);
  Check(decoded.Message || size <= static_cast<size_t>(MaxMessageBytes) || decoded.Reason == TRefuseReason::TooLarge);
  if (decoded.Message && decoded.Message->Hello.Protocol == ProtocolVersion) {
    const TDecodedClient again = DecodeClientMessage(EncodeClientMessage(*decoded.Message));
    Check(again.Message && Same(*decoded.Message, *again.Message));
  }
  if (const std::optional<THostMessage> host = DecodeHostMessage(bytes)) {
    const QByteArray written = EncodeHostMessage(*host);
    const std::optional<THostMessage> again = DecodeHostMessage(written);
    Check(again && EncodeHostMessage(*again) == written);
  }
  return 0;
}
