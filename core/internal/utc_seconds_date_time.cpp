/*
 * JSON and HTTP output both go through UtcSecondsText, so a member has one written form, while
 * reading is left to the general RFC 3339 parser.
 */
#include "core/internal/utc_seconds_date_time.h"

#include <cstdio>

#include "core/http/rfc3339.h"
#include "core/internal/json_reader.h"
#include "platform/rtl/date_time.h"

namespace qz::core_internal {
namespace {

class UtcSecondsDateTimeTypeInfo final : public TQZTypeInfo {
 public:
  UtcSecondsDateTimeTypeInfo() : TQZTypeInfo(vkDateTime) {}
  void EncodeNotNull(const TQZValData& p, TQZJson::TBuilder& b) const override {
    b.Value(UtcSecondsText(p.f));
  }
  void DecodeNotNull(TQZJsonValue& jv, TQZValData& p) const override {
    p.f = TQZRfc3339::Parse(jv.ScalarText());
  }
  std::string ToHttpString(const TQZValData& p) const override { return UtcSecondsText(p.f); }
};

}  // namespace

std::string UtcSecondsText(double local_date_time) {
  // The shift to UTC comes before the split into fields because it can change the date too: 01:30
  // on 1 January at +02:00 is written as 23:30 on 31 December.
  const rtl::DateTimeParts p = rtl::DecodeDateTime(rtl::LocalToUtc(local_date_time));
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", p.year, p.month, p.day, p.hour,
                p.minute, p.second);
  return text;
}

std::unique_ptr<TQZTypeInfo> NewUtcSecondsDateTimeTypeInfo() {
  return std::make_unique<UtcSecondsDateTimeTypeInfo>();
}

}  // namespace qz::core_internal
