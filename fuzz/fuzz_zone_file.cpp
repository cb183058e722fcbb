// Fuzzes the time zone readers: any bytes read as a zone file, or else as a POSIX rule, give a
// table or nothing; a table's offsets stay within the range a zone file may hold, and a local time
// converts back to an instant no further from the original than two such offsets.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz/fuzz_check.h"
#include "platform/rtl/internal/zone_table.h"

namespace {

constexpr std::int64_t kMaxOffset = 93599;  // 25:59:59

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using qz::rtl::rtl_internal::PosixZoneRule;
  using qz::rtl::rtl_internal::ZoneTable;
  const std::string_view bytes = qz::fuzz::AsText(data, size);
  std::optional<ZoneTable> table = ZoneTable::FromTzif(bytes);
  if (!table) {
    if (const std::optional<PosixZoneRule> rule = PosixZoneRule::Parse(bytes)) {
      table = ZoneTable::FromRule(*rule);
    }
  }
  if (!table) return 0;
  // 0001-01-01, 1900, 1970, a change in 2021, 2100 and the last second of 9999.
  for (const std::int64_t utc :
       {-62135596800LL, -2208988800LL, 0LL, 1616893200LL, 4102444800LL, 253402300799LL}) {
    const std::int64_t offset = table->OffsetAt(utc);
    QZ_FUZZ_CHECK(offset >= -kMaxOffset && offset <= kMaxOffset);
    const std::int64_t back = table->ToUtc(utc + offset);
    QZ_FUZZ_CHECK(back - utc >= -2 * kMaxOffset && back - utc <= 2 * kMaxOffset);
  }
  return 0;
}
