// The byte layout of a saved token: version byte 2, API key, client id, access token, refresh
// token, expiry (an 8-byte platform date-time in local time) and the space-separated token scopes,
// strings as 7-bit-encoded byte counts and UTF-8. Version 1 lacks the API key. A state class may
// append its own tail, which is not read here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/binary_stream.h"

namespace qz::core_internal {

inline constexpr std::uint8_t kTokenStreamVersion = 2;
// The text of the error a record of an unknown version raises.
inline constexpr std::string_view kInvalidDataVersion = "Invalid data version";
// A saved token takes a few kilobytes; a token file larger than this is refused.
inline constexpr std::size_t kMaxTokenFileBytes = 1 << 20;

struct TokenRecord {
  std::string api_key;
  std::string client_id;
  std::string token;
  std::string refresh;
  double expires = 0;  // days since 1899-12-30, local time
  std::string scopes;
};

// Writes the record as version 2.
void WriteTokenRecord(rtl::BinaryWriter& writer, const TokenRecord& record);

// Reads a record: a version other than 1 or 2 throws EQZRestError "Invalid data version"; a short
// stream or a NaN expiry throws rtl::ReadError; then, the whole record read, a version-2 API key
// other than `api_key` throws EQZRestError "Invalid API key", a client id other than `client_id`
// "Invalid client-id". The caller applies the record only after this returns.
TokenRecord ReadTokenRecord(rtl::BinaryReader& reader, std::string_view api_key,
                            std::string_view client_id);

}  // namespace qz::core_internal
