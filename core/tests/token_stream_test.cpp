/*
 * Checks the binary form of a saved token record, byte by byte and by reading it back. Records are
 * written to a memory stream and its bytes are read by a second one, so a test can alter or cut
 * them in between. Reading also compares the stored API key and client id with those of the
 * caller, and refuses a record that does not match.
 */
#include "core/internal/token_stream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/datatypes/errors.h"

namespace qz::core_internal {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

rtl::Bytes Write(const TokenRecord& record) {
  rtl::MemoryStream stream;
  rtl::BinaryWriter writer(stream);
  WriteTokenRecord(writer, record);
  return stream.TakeData();
}

TokenRecord Read(rtl::Bytes bytes, std::string_view api_key = "", std::string_view client = "") {
  rtl::MemoryStream stream(std::move(bytes));
  rtl::BinaryReader reader(stream);
  return ReadTokenRecord(reader, api_key, client);
}

// One version byte, five one-byte string counts and an eight-byte expiry make fourteen.
TEST(TokenStreamTest, EmptyRecordIsFourteenBytes) {
  EXPECT_EQ(Write({}), (rtl::Bytes{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(TokenStreamTest, WritesFieldsInOrderWithLittleEndianExpiry) {
  // The order is API key, client id, token, refresh token, expiry, scopes. The expiry is an IEEE
  // double, low byte first, so 1.5 ends in F8 3F.
  TokenRecord record{"k", "id", "tok", "r", 1.5, "a b"};
  EXPECT_EQ(Write(record), (rtl::Bytes{2, 1, 'k', 2, 'i', 'd', 3,    't',  'o', 'k', 1,   'r',
                                       0, 0, 0,   0, 0,   0,   0xF8, 0x3F, 3,   'a', ' ', 'b'}));
}

TEST(TokenStreamTest, LongStringsTakeTwoCountBytesAndReadBack) {
  TokenRecord record;
  record.client_id = "client";
  record.token = std::string(200, 'x');
  record.scopes = "\xC3\xA4";  // counted in UTF-8 bytes
  const rtl::Bytes bytes = Write(record);
  // Six bytes of client id, 200 of token, one more count byte for the token, and two for the
  // scopes, which hold a single character. The token's count starts at index 9, after the version,
  // the empty key's count and the seven bytes of the client id.
  ASSERT_EQ(bytes.size(), 14u + 6 + 200 + 1 + 2);
  EXPECT_EQ(bytes[9], 0xC8);  // 200 = 0x48 | 0x80, then 1
  EXPECT_EQ(bytes[10], 0x01);
  const TokenRecord back = Read(bytes, "", "client");
  EXPECT_EQ(back.token, record.token);
  EXPECT_EQ(back.scopes, record.scopes);
}

TEST(TokenStreamTest, VersionOneHasNoApiKeyAndSkipsItsCheck) {
  // The client id follows the version directly. After the token, the first zero is the count of an
  // empty refresh token and the next eight bytes are the expiry, 1.0.
  const rtl::Bytes v1{1, 2, 'i', 'd', 1, 't', 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 1, 's'};
  const TokenRecord record = Read(v1, "any key", "id");
  EXPECT_EQ(record.token, "t");
  EXPECT_EQ(record.expires, 1.0);
  EXPECT_EQ(record.scopes, "s");
}

TEST(TokenStreamTest, RejectsOtherVersionsKeysAndClients) {
  // Each refusal below spoils one thing and leaves the others right, so its message can come from
  // that check alone.
  const rtl::Bytes saved = Write({"key", "id", "t", "r", 2.0, ""});
  rtl::Bytes version3 = saved;
  version3[0] = 3;
  EXPECT_THAT([&] { Read(version3, "key", "id"); },
              ThrowsMessage<EQZRestError>(StrEq("Invalid data version")));
  EXPECT_THAT([&] { Read(saved, "other", "id"); },
              ThrowsMessage<EQZRestError>(StrEq("Invalid API key")));
  EXPECT_THAT([&] { Read(saved, "key", "other"); },
              ThrowsMessage<EQZRestError>(StrEq("Invalid client-id")));
  EXPECT_EQ(Read(saved, "key", "id").refresh, "r");
}

TEST(TokenStreamTest, TruncatedOrOverlongStreamsFailToRead) {
  const rtl::Bytes saved = Write({"", "", "token", "refresh", 2.0, "scope"});
  // Every proper prefix is tried, from no bytes to all but the last, so a cut inside any count,
  // string or the expiry must raise ReadError.
  for (std::size_t size = 0; size < saved.size(); ++size) {
    SCOPED_TRACE(size);
    EXPECT_THROW(Read(rtl::Bytes(saved.begin(), saved.begin() + size)), rtl::ReadError);
  }
  // A count far beyond the stream, and one of more than five bytes.
  EXPECT_THROW(Read({2, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 't'}), rtl::ReadError);
  // This count would decode to zero; it is refused for its length, since its fifth byte still
  // announces another.
  EXPECT_THROW(Read({2, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}), rtl::ReadError);
}

// Found by fuzz_token_stream: a NaN expiry was stored, and converting it to UTC was
// undefined behaviour.
TEST(TokenStreamTest, RefusesANaNExpiry) {
  for (const double expires : {std::nan(""), -std::nan("")}) {
    EXPECT_THROW(Read(Write({"", "", "t", "r", expires, ""})), rtl::ReadError);
  }
  // Only NaN is refused: infinities and zero are read back unchanged.
  for (const double expires : {HUGE_VAL, -HUGE_VAL, 0.0, 2958465.99999}) {
    EXPECT_EQ(Read(Write({"", "", "t", "r", expires, ""})).expires, expires);
  }
}

}  // namespace
}  // namespace qz::core_internal
