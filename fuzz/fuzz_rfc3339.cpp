// Fuzzes the RFC 3339 reader: any text parses or throws the conversion error, and a value that lies
// in the calendar's range is written back to a text that reads back to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/http/rfc3339.h"
#include "fuzz/fixed_zone.h"
#include "fuzz/fuzz_check.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"

namespace {

bool InCalendar(double value) {
  const int year = qz::rtl::DecodeDateTime(value).year;
  return year >= 1 && year <= 9999;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qz::fuzz::UseFixedLocalZone();
  const std::string_view text = qz::fuzz::AsText(data, size);
  double value = 0;
  try {
    value = qz::TQZRfc3339::Parse(text);
  } catch (const qz::rtl::ConvertError&) {
    return 0;
  }
  if (!InCalendar(value)) return 0;

  const std::string written = qz::TQZRfc3339::ToStr(value);
  QZ_FUZZ_CHECK(qz::TQZRfc3339::ToStr(qz::TQZRfc3339::Parse(written)) == written);
  const std::string date = qz::TQZRfc3339::DateToStr(value);
  QZ_FUZZ_CHECK(date == written.substr(0, date.size()));
  QZ_FUZZ_CHECK(qz::TQZRfc3339::DateToStr(qz::TQZRfc3339::Parse(date)) == date);
  return 0;
}
