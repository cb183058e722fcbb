#include "platform/ui/date_time_typing.h"

#include <cctype>

#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"

namespace qz::ui {
namespace {

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view token) {
  if (text.size() - at < token.size()) return false;
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != token[i]) return false;
  }
  return true;
}

// A year of one or two digits is the one within 50 years of now, as rtl::StrToDate reads it.
int FullYear(int year, std::size_t digits) {
  if (digits > 2) return year;
  const int window_start = rtl::DecodeDateTime(rtl::Now()).year - 50;
  year += window_start / 100 * 100;
  return year < window_start ? year + 100 : year;
}

bool ValidDate(int year, int month, int day) {
  try {
    rtl::EncodeDate(year, month, day);
    return true;
  } catch (const rtl::ConvertError&) {
    return false;
  }
}

}  // namespace

SectionTyping::SectionTyping(std::string_view format) {
  for (std::size_t i = 0; i < format.size();) {
    if (StartsWithNoCase(format, i, "ampm")) {
      sections_.push_back({Kind::kAmPm, 0, {}});
      twelve_hours_ = true;
      i += 4;
      continue;
    }
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
    std::size_t run = 1;
    while (i + run < format.size() &&
           std::tolower(static_cast<unsigned char>(format[i + run])) == c)
      ++run;
    switch (c) {
      case 'd': sections_.push_back({Kind::kDay, 2, {}}); break;
      case 'm': sections_.push_back({Kind::kMonth, 2, {}}); break;
      case 'y': sections_.push_back({Kind::kYear, run > 2 ? 4 : 2, {}}); break;
      case 'h': sections_.push_back({Kind::kHour, 2, {}}); break;
      case 'n': sections_.push_back({Kind::kMinute, 2, {}}); break;
      case 's': sections_.push_back({Kind::kSecond, 2, {}}); break;
      default: break;
    }
    i += run;
  }
  // The last section has no next one to move on to: a year there takes all four digits.
  if (!sections_.empty() && sections_.back().kind == Kind::kYear) sections_.back().digits = 4;
}

void SectionTyping::Begin(int section, double value) {
  for (Section& s : sections_) s.typed.clear();
  base_ = value;
  current_ = section < 0 || section >= static_cast<int>(sections_.size()) ? 0 : section;
  first_ = current_;
  pm_.reset();
  active_ = true;
}

int SectionTyping::Largest(const Section& section) const {
  switch (section.kind) {
    case Kind::kDay: return 31;
    case Kind::kMonth: return 12;
    case Kind::kYear: return 9999;
    case Kind::kHour: return twelve_hours_ ? 12 : 23;
    case Kind::kMinute:
    case Kind::kSecond: return 59;
    case Kind::kAmPm: return 0;
  }
  return 0;
}

bool SectionTyping::Full(const Section& section) const {
  if (static_cast<int>(section.typed.size()) >= section.digits) return true;
  return !section.typed.empty() && std::stoi(section.typed) * 10 > Largest(section);
}

void SectionTyping::MoveOn() {
  if (current_ + 1 < static_cast<int>(sections_.size())) ++current_;
}

bool SectionTyping::Type(char16_t ch) {
  if (!active_ || sections_.empty()) return false;
  Section& section = sections_[current_];
  if (ch >= u'0' && ch <= u'9') {
    if (section.kind == Kind::kAmPm) return true;
    if (Full(section)) return true;  // the last section, already full
    section.typed += static_cast<char>(ch);
    if (Full(section)) MoveOn();
    return true;
  }
  const char16_t lower = ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch - u'A' + u'a') : ch;
  if (lower >= u'a' && lower <= u'z') {
    if (section.kind != Kind::kAmPm || (lower != u'a' && lower != u'p')) return false;
    pm_ = lower == u'p';
    MoveOn();
    return true;
  }
  if (ch < 32) return false;
  // A separator leaves a section with digits; right after a move it confirms the move.
  if (!section.typed.empty()) MoveOn();
  return true;
}

std::optional<double> SectionTyping::Value() const {
  rtl::DateTimeParts parts = rtl::DecodeDateTime(base_);
  bool pm = parts.hour >= 12;
  if (pm_) pm = *pm_;
  bool day_typed = false;
  for (int i = 0; i < static_cast<int>(sections_.size()); ++i) {
    const Section& section = sections_[i];
    const bool later_time = i > first_ && (section.kind == Kind::kMinute ||
                                           section.kind == Kind::kSecond);
    if (section.typed.empty() && !later_time) continue;
    const int value = section.typed.empty() ? 0 : std::stoi(section.typed);
    switch (section.kind) {
      case Kind::kDay:
        parts.day = value;
        day_typed = true;
        break;
      case Kind::kMonth: parts.month = value; break;
      case Kind::kYear: parts.year = FullYear(value, section.typed.size()); break;
      case Kind::kHour:
        if (twelve_hours_ && (value < 1 || value > 12)) return std::nullopt;
        parts.hour = value;
        break;
      case Kind::kMinute: parts.minute = value; break;
      case Kind::kSecond: parts.second = value; break;
      case Kind::kAmPm: break;
    }
  }
  if (twelve_hours_) parts.hour = parts.hour % 12 + (pm ? 12 : 0);
  if (!day_typed) {  // a day the month has not is its last day
    while (parts.day > 28 && !ValidDate(parts.year, parts.month, parts.day)) --parts.day;
  }
  if (!ValidDate(parts.year, parts.month, parts.day)) return std::nullopt;
  if (parts.hour > 23 || parts.minute > 59 || parts.second > 59) return std::nullopt;
  parts.millisecond = 0;
  return rtl::EncodeDateTime(parts);
}

}  // namespace qz::ui
