#include "core/internal/token_stream.h"

#include <cmath>
#include <string>

#include "core/datatypes/errors.h"

namespace qz::core_internal {

void WriteTokenRecord(rtl::BinaryWriter& writer, const TokenRecord& record) {
  writer.WriteByte(kTokenStreamVersion);
  writer.WriteString(record.api_key);
  writer.WriteString(record.client_id);
  writer.WriteString(record.token);
  writer.WriteString(record.refresh);
  writer.WriteDouble(record.expires);
  writer.WriteString(record.scopes);
}

TokenRecord ReadTokenRecord(rtl::BinaryReader& reader, std::string_view api_key,
                            std::string_view client_id) {
  const std::uint8_t version = reader.ReadByte();
  if (version != 1 && version != 2) throw EQZRestError(std::string(kInvalidDataVersion));
  TokenRecord record;
  if (version == 2) record.api_key = reader.ReadString();
  record.client_id = reader.ReadString();
  record.token = reader.ReadString();
  record.refresh = reader.ReadString();
  record.expires = reader.ReadDouble();
  // A NaN is no date-time: converting it would be undefined. Infinities compare as the end of
  // time or no token, like the largest date-time and 0.
  if (std::isnan(record.expires)) throw rtl::ReadError();
  record.scopes = reader.ReadString();
  // Compared once the whole record was read: damage after a right first byte reads short or
  // malformed, and is not taken for a record of another client.
  if (version == 2 && record.api_key != api_key) throw EQZRestError("Invalid API key");
  if (record.client_id != client_id) throw EQZRestError("Invalid client-id");
  return record;
}

}  // namespace qz::core_internal
