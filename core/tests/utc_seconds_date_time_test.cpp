// Date-times of descriptors registered for UTC with whole seconds (Dropbox's timestamps): how
// they are written in JSON and URL text under several zones, and that they read RFC 3339.
#include "core/internal/utc_seconds_date_time.h"

#include <gtest/gtest.h>

#include <string>

#include "core/QZ.Connection.DataTypes.h"
#include "platform/rtl/date_time.h"
#include "tests/support/scoped_environment.h"

namespace qz {
namespace {

// A data class whose date-times are written in UTC with whole seconds: at (T, id 0) and every
// (A T, id 1); its twin writes them as RFC 3339.
class TStamped : public QZObject {
 public:
  using QZObject::QZObject;
  static TQZTypeNode type_node;
  TStamped() : QZObject(TQZTypeInfo::GetRef(type_node)) {}
  void SetAt(double value) { TData::SetT(this, 0, value); }
  QZDateTime GetAt() const { return TData::GetT(this, 0); }
  QZList<QZDateTime> GetEvery() { return TData::GetA<QZDateTime>(this, 1); }
};
constexpr TQZRef kStampedRefs[] = {TQZRef(&NewObjectOf<TStamped>)};
constinit TQZTypeNode TStamped::type_node{"UtcSecondsTest.TStamped", "O<.cls>@<at>T<every>AT",
                                          kStampedRefs, TQZDateTimeForm::kUtcSeconds};
constinit TQZTypeNode rfc3339_twin{"UtcSecondsTest.TRfc3339", "O<.cls>@<at>T<every>AT",
                                   kStampedRefs};

std::string EncodeWith(const TQZTypeInfo* type, const TStamped& value) {
  TQZVariable v;
  v.data.p = const_cast<TStamped*>(&value);
  v.has_value = true;
  return type->EncodeJson(v);
}

// Dropbox accepts only "%Y-%m-%dT%H:%M:%SZ"; its timestamps went out with milliseconds
// and the local offset.
TEST(UtcSecondsDateTimeTest, WrittenInUtcWithWholeSecondsUnderEveryZone) {
  const double utc = rtl::EncodeDateTime({2021, 1, 15, 12, 30, 45, 678});
  for (const char* zone : {"UTC", "Asia/Kolkata", "<-03>3"}) {
    SCOPED_TRACE(zone);
    testing::ScopedEnvironment tz("TZ", zone);
    TStamped stamped;
    stamped.SetAt(rtl::UtcToLocal(utc));
    stamped.GetEvery().Add(rtl::UtcToLocal(utc));
    EXPECT_EQ(EncodeWith(TQZTypeInfo::GetRef(TStamped::type_node), stamped),
              R"({ "at": "2021-01-15T12:30:45Z",  "every": [ "2021-01-15T12:30:45Z" ] })");
    EXPECT_EQ(core_internal::UtcSecondsText(stamped.GetAt().Value()), "2021-01-15T12:30:45Z");
    // The same descriptor without the form keeps RFC 3339 with milliseconds.
    TStamped twin(TQZTypeInfo::GetRef(rfc3339_twin));
    twin.SetAt(rtl::UtcToLocal(utc));
    EXPECT_NE(EncodeWith(TQZTypeInfo::GetRef(rfc3339_twin), twin).find(":45.678"),
              std::string::npos);
  }
}

TEST(UtcSecondsDateTimeTest, ReadsRfc3339AsLocalTime) {
  testing::ScopedEnvironment tz("TZ", "Asia/Kolkata");
  TQZVariable v;
  const TQZTypeInfo* type = TQZTypeInfo::GetRef(TStamped::type_node);
  ASSERT_TRUE(type->DecodeJson(
      R"({"at":"2015-05-12T15:50:38Z","every":["2015-05-12T17:50:38+02:00"]})", v));
  auto* stamped = static_cast<TStamped*>(v.data.p);
  const double expected = rtl::UtcToLocal(rtl::EncodeDateTime({2015, 5, 12, 15, 50, 38, 0}));
  EXPECT_EQ(stamped->GetAt().Value(), expected);
  EXPECT_EQ(stamped->GetEvery()[0].Value(), expected);
  EXPECT_EQ(type->EncodeJson(v),
            R"({ "at": "2015-05-12T15:50:38Z",  "every": [ "2015-05-12T15:50:38Z" ] })");
  type->ClearVariable(v);
}

}  // namespace
}  // namespace qz
