#include "platform/rtl/internal/zone_table.h"

#include <algorithm>
#include <string>

namespace qz::rtl::rtl_internal {
namespace {

// Reads the big-endian fields of a zone file and stops at its end.
class TzifReader {
 public:
  explicit TzifReader(std::string_view bytes) : bytes_(bytes) {}

  bool Has(std::uint64_t count) const { return count <= bytes_.size() - pos_; }
  std::string_view Take(std::size_t count) {
    const std::string_view part = bytes_.substr(pos_, count);
    pos_ += count;
    return part;
  }
  std::uint64_t Unsigned(std::size_t width) {
    std::uint64_t value = 0;
    for (unsigned char c : Take(width)) value = value << 8 | c;
    return value;
  }
  // A two's complement field of 4 or 8 bytes.
  std::int64_t Signed(std::size_t width) {
    const std::uint64_t value = Unsigned(width);
    return width == 8 ? static_cast<std::int64_t>(value)
                      : static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  }
  std::string_view Rest() const { return bytes_.substr(pos_); }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// The offsets a zone file may hold (RFC 8536): -24:59:59 to +25:59:59.
constexpr std::int32_t kMinOffset = -89999;
constexpr std::int32_t kMaxOffset = 93599;

struct TzifCounts {
  std::uint64_t isut = 0, isstd = 0, leap = 0, time = 0, type = 0, chars = 0;
};

// The 44-byte header: "TZif", the version, fifteen unused bytes, then the six counts.
bool ReadHeader(TzifReader& in, char& version, TzifCounts& n) {
  if (!in.Has(44) || in.Take(4) != "TZif") return false;
  version = in.Take(1)[0];
  in.Take(15);
  for (std::uint64_t* count : {&n.isut, &n.isstd, &n.leap, &n.time, &n.type, &n.chars}) {
    *count = in.Unsigned(4);
  }
  return true;
}

std::uint64_t DataSize(const TzifCounts& n, std::uint64_t time_width) {
  return n.time * time_width + n.time + n.type * 6 + n.chars + n.leap * (time_width + 4) + n.isstd +
         n.isut;
}

}  // namespace

std::optional<ZoneTable> ZoneTable::FromTzif(std::string_view bytes) {
  TzifReader in(bytes);
  char version = 0;
  TzifCounts n;
  if (!ReadHeader(in, version, n)) return std::nullopt;
  std::uint64_t time_width = 4;
  if (version != '\0') {  // version 2 and later repeat the data with 64-bit times
    if (!in.Has(DataSize(n, 4))) return std::nullopt;
    in.Take(static_cast<std::size_t>(DataSize(n, 4)));
    if (!ReadHeader(in, version, n)) return std::nullopt;
    time_width = 8;
  }
  if (n.leap != 0 || n.type == 0 || n.type > 256 || n.time > bytes.size() ||
      !in.Has(DataSize(n, time_width))) {
    return std::nullopt;
  }
  ZoneTable table;
  table.transitions_.reserve(n.time);
  for (std::uint64_t i = 0; i < n.time; ++i) {
    table.transitions_.push_back(in.Signed(time_width));
    if (i > 0 && table.transitions_[i] <= table.transitions_[i - 1]) return std::nullopt;
  }
  std::vector<std::uint8_t> type_of(n.time);
  for (auto& type : type_of) {
    type = static_cast<std::uint8_t>(in.Unsigned(1));
    if (type >= n.type) return std::nullopt;
  }
  std::vector<std::int32_t> type_offsets;
  std::optional<std::int32_t> first_standard;
  for (std::uint64_t i = 0; i < n.type; ++i) {
    type_offsets.push_back(static_cast<std::int32_t>(in.Signed(4)));
    if (type_offsets.back() < kMinOffset || type_offsets.back() > kMaxOffset) return std::nullopt;
    const bool dst = in.Unsigned(1) != 0;
    in.Take(1);  // abbreviation index
    if (!dst && !first_standard) first_standard = type_offsets.back();
  }
  // Before the first transition the C library uses the first standard-time type.
  table.initial_offset_ = first_standard.value_or(type_offsets.front());
  for (std::uint8_t type : type_of) table.offsets_.push_back(type_offsets[type]);
  in.Take(static_cast<std::size_t>(n.chars + n.isstd + n.isut));

  if (time_width == 8) {  // the footer: "\n" rule "\n", the rule possibly empty
    const std::string_view footer = in.Rest();
    const std::size_t end = footer.find('\n', 1);
    if (footer.empty() || footer[0] != '\n' || end == std::string_view::npos) return std::nullopt;
    const std::string_view text = footer.substr(1, end - 1);
    if (!text.empty()) {
      table.rule_ = PosixZoneRule::Parse(text);
      if (!table.rule_) return std::nullopt;
    }
  }
  return table;
}

ZoneTable ZoneTable::FromRule(const PosixZoneRule& rule) {
  ZoneTable table;
  table.rule_ = rule;
  return table;
}

std::int32_t ZoneTable::OffsetAt(std::int64_t utc) const {
  if (transitions_.empty()) return rule_ ? rule_->OffsetAt(utc) : initial_offset_;
  if (utc >= transitions_.back() && rule_) return rule_->OffsetAt(utc);
  const auto next = std::upper_bound(transitions_.begin(), transitions_.end(), utc);
  if (next == transitions_.begin()) return initial_offset_;
  return offsets_[static_cast<std::size_t>(next - transitions_.begin() - 1)];
}

std::int64_t ZoneTable::ToUtc(std::int64_t local) const {
  // The instant lies within a day and a few hours of `local`; the offsets two days either side
  // are those before and after any change near it.
  constexpr std::int64_t kAround = 2 * 86400;
  const std::int32_t before = OffsetAt(local - kAround);
  const std::int32_t after = OffsetAt(local + kAround);
  const std::int64_t early = local - before;
  if (OffsetAt(early) == before) return early;
  const std::int64_t late = local - after;
  if (OffsetAt(late) == after) return late;
  // Several changes close together: settle on the offset at the instant found so far.
  const std::int32_t near = OffsetAt(local - OffsetAt(local));
  if (OffsetAt(local - near) == near) return local - near;
  return early;  // skipped by a change
}

}  // namespace qz::rtl::rtl_internal
