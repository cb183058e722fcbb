// Fuzzes the token stream reader: any bytes read into a record or throw one of its two errors, and
// a record that was read writes back to a stream that reads back to the same record. The same
// bytes are then loaded by a service component, which stores the record in its state.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "core/QZ.Connection.DataTypesTest.h"
#include "core/datatypes/errors.h"
#include "core/internal/token_stream.h"
#include "fuzz/fuzz_check.h"
#include "platform/rtl/binary_stream.h"
#include "platform/rtl/stream.h"

namespace qz::core_internal {
namespace {

struct Expected {
  std::string api_key, client_id;
};

// The API key and client id the stream claims, as a component saved with them would expect.
Expected Claimed(const rtl::Bytes& bytes) {
  Expected expected;
  rtl::MemoryStream stream(bytes);
  rtl::BinaryReader reader(stream);
  try {
    if (reader.ReadByte() == 2) expected.api_key = reader.ReadString();
    expected.client_id = reader.ReadString();
  } catch (const rtl::ReadError&) {
  }
  return expected;
}

bool Same(const TokenRecord& a, const TokenRecord& b) {
  return a.api_key == b.api_key && a.client_id == b.client_id && a.token == b.token &&
         a.refresh == b.refresh && std::memcmp(&a.expires, &b.expires, sizeof a.expires) == 0 &&
         a.scopes == b.scopes;
}

// Reads a record, or nothing when the reader refuses the stream with one of its own errors.
std::optional<TokenRecord> Read(const rtl::Bytes& bytes, const Expected& expected) {
  rtl::MemoryStream stream(bytes);
  rtl::BinaryReader reader(stream);
  try {
    TokenRecord record = ReadTokenRecord(reader, expected.api_key, expected.client_id);
    QZ_FUZZ_CHECK(stream.Position() <= static_cast<std::int64_t>(bytes.size()));
    return record;
  } catch (const EQZRestError&) {
  } catch (const rtl::ReadError&) {
  }
  return std::nullopt;
}

void CheckStream(const rtl::Bytes& bytes) {
  Read(bytes, {});
  const Expected expected = Claimed(bytes);
  const auto record = Read(bytes, expected);
  if (!record) return;

  rtl::MemoryStream written;
  rtl::BinaryWriter writer(written);
  WriteTokenRecord(writer, *record);
  // A version-1 stream is written back as version 2 with the key it was read with (empty).
  const auto again = Read(written.Data(), {record->api_key, record->client_id});
  QZ_FUZZ_CHECK(again && Same(*again, *record));
}

// Loads the stream into a service component configured as the saved one claims (an API key, or a
// client id, since setting either clears the other), then saves and loads it again.
void CheckComponent(const rtl::Bytes& bytes) {
  static TQZDataTest service;
  const Expected expected = Claimed(bytes);
  if (!expected.api_key.empty() && !expected.client_id.empty()) return;
  if (!expected.api_key.empty()) {
    service.SetApiKey(expected.api_key);
  } else {
    service.SetClientId(expected.client_id);
  }
  rtl::MemoryStream stream(bytes);
  try {
    service.LoadToken(stream);
  } catch (const EQZRestError&) {
    return;
  } catch (const rtl::ReadError&) {
    return;
  }
  const auto record = Read(bytes, expected);
  QZ_FUZZ_CHECK(record && service.Token() == record->token && service.Refresh() == record->refresh);
  service.GetTokenState();

  rtl::MemoryStream saved;
  service.SaveToken(saved);
  saved.Seek(0, rtl::SeekOrigin::kBegin);
  service.LoadToken(saved);
  QZ_FUZZ_CHECK(service.Token() == record->token && service.TokenScopes() == record->scopes);
  service.ResetToken();
}

}  // namespace
}  // namespace qz::core_internal

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qz::rtl::Bytes bytes(data, data + size);
  qz::core_internal::CheckStream(bytes);
  qz::core_internal::CheckComponent(bytes);
  return 0;
}
