// The JSON mapping of objects, unions, lists and maps in both directions, with the self-test
// types as fixture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>
#include <vector>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.DataTypesTest.h"
#include "core/tests/datatypes_fixture.h"
#include "core/tests/test_record.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"
#include "tests/support/scoped_environment.h"

namespace qz {
namespace {

using testing::DecodeAs;
using testing::Encode;
using testing::EncodeAs;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Each row goes through the decoder and then the encoder, so its expected text checks both
// directions at once. A fault on one side that the other side would cancel cannot be told apart
// here.
TEST(JsonDecodeTest, ObjectRules) {
  struct Row {
    const char* name;
    const char* json;
    const char* encoded;  // the decoded object written again
  };
  const Row kRows[] = {
      {"null and unknown members leave nothing set", R"({"propInt": null, "other": [1, {}]})",
       "{}"},
      {"the last of repeated members wins",
       R"({"propStr": "a", "propO": {}, "propStr": "b",)"
       R"( "propO": {"propInt": 2}})",
       R"({ "propStr": "b",  "propO": { "propInt": 2 } })"},
      {"null removes an earlier member", R"({"propInt": 1, "propInt": null})", "{}"},
      {"null list elements stay, null map entries are left out",
       R"({"propL": [1, null, "c"], "propM": {"k": null, "j": true}})",
       R"({ "propL": [ "1",  null,  "c" ],  "propM": { "j": "true" } })"},
      {"an empty list is not written", R"({"propL": []})", "{}"},
      {"any-values keep their compact text",
       R"({"propA": { "a" : [1.50, -0, 1e3], "b\/": "\u00e9\n" }})",
       R"({ "propA": {"a":[1.50,-0,1e3],"b\/":"é\n"} })"},
      {"a tag without value", R"({"propU": {".tag": "tagV2", "tagS": "ignored"}})",
       R"({ "propU": { ".tag": "tagV2" } })"},
      {"a flattened object follows its tag",
       R"({"propU": {".tag": "tagO", "propInt": 3, "propStr": "x"}})",
       R"({ "propU": { ".tag": "tagO",  "propInt": 3,  "propStr": "x" } })"},
      {"a valued tag reads its member anywhere after the tag",
       R"({"propU": {".tag": "tagI", "x": 1, "tagI": "42", "tagI": 7}})",
       R"({ "propU": { ".tag": "tagI",  "tagI": 42 } })"},
      {"a nested union", R"({"propU": {".tag": "tagU", "tagU": {".tag": "tagS", "tagS": "s"}}})",
       R"({ "propU": { ".tag": "tagU",  "tagU": { ".tag": "tagS",  "tagS": "s" } } })"},
      {"a missing or null tag value gives an empty union, which is not written",
       R"({"propU": {".tag": "tagS", "tagS": null}})", "{}"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    auto a = DecodeAs<TQZObjectA>(row.json);
    // A null result ends the whole test here, so the rows after it are not tried. A wrong text
    // below is reported and the loop goes on.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Encode(a.get()), row.encoded);
  }
}

// A decode remembers which member followed which, declared or not. Each row is decoded after
// the rows above it: escaped names, names one longer or shorter, and unknown names where
// properties were met before.
TEST(JsonDecodeTest, MembersAreFoundWhateverTheAnswersBefore) {
  // Seventy characters, far longer than the declared names, so that a lookup has to cope with a
  // name of this length both when it is new and when the next row repeats it.
  const std::string long_name(70, 'z');
  struct Row {
    std::string json;
    const char* encoded;
  };
  const Row kRows[] = {
      {R"({"propStr": "a", "zz": 1, "propInt": 2})", R"({ "propInt": 2,  "propStr": "a" })"},
      {R"({"prop\u0053tr": "b", "zz": 1, "propInt": 3})", R"({ "propInt": 3,  "propStr": "b" })"},
      {R"({"propStrX": "c", "zz\"": 1, "propIn": 4})", "{}"},
      {R"({"propSt": "c", "z": 1, "propInt\u0041": 4})", "{}"},
      {R"({"zz": "d", "propStr": "e", "propInt": 5})", R"({ "propInt": 5,  "propStr": "e" })"},
      {R"({"zz": "d", "propStr": "e", "propInt": 5})", R"({ "propInt": 5,  "propStr": "e" })"},
      {R"({"zzzzzzzzzzzzzzzzz": 1, "zzzzzzzz": 2, "propStr": "f"})", R"({ "propStr": "f" })"},
      {R"({"zzzzzzzzzzzzzzzzy": 1, "zzzzzzzy": 2, "propStr": "g"})", R"({ "propStr": "g" })"},
      {R"({"propInt": 6, "zz\\": 1, ")" + long_name + R"(": 1, "propStr": "h"})",
       R"({ "propInt": 6,  "propStr": "h" })"},
      {R"({"propInt": 7, "zz\\": 1, ")" + long_name + R"(": 1, "propStr": "i"})",
       R"({ "propInt": 7,  "propStr": "i" })"},
      {R"({"propStr": "j", "propInt": 8, "prop\u0053tr": "k"})",
       R"({ "propInt": 8,  "propStr": "k" })"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.json);
    auto a = DecodeAs<TQZObjectA>(row.json);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Encode(a.get()), row.encoded);
  }
}

// The same for a type with a base: its own and its base's members in changing orders.
TEST(JsonDecodeTest, MembersOfTypeAndBaseAreFoundInAnyOrder) {
  struct Row {
    const char* json;
    const char* base_a;
    const char* base_b;
    const char* sub_ba;
    const char* sub_bb;
  };
  // The values run from 1 to 16 without a repeat, so a value stored in the wrong property, or left
  // over from the row before, cannot pass for the right one. Expected values stand in the order
  // baseA, baseB, subBA, subBB, not in that of the JSON.
  const Row kRows[] = {
      {R"({"baseB": "1", "subBA": "2", "baseA": "3", "subBB": "4"})", "3", "1", "2", "4"},
      {R"({"subBB": "5", "baseA": "6", "zz": 0, "baseB": "7", "subBA": "8"})", "6", "7", "8", "5"},
      {R"({"baseB": "9", "subBA": "10", "baseA": "11", "subBB": "12"})", "11", "9", "10", "12"},
      {R"({"zz": 0, "subBB": "13", "baseA": "14", "subBA": "15", "baseB": "16"})", "14", "16", "15",
       "13"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.json);
    auto b = DecodeAs<TQZSubB>(row.json);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetBaseA(), row.base_a);
    EXPECT_EQ(b->GetBaseB(), row.base_b);
    EXPECT_EQ(b->GetSubBA(), row.sub_ba);
    EXPECT_EQ(b->GetSubBB(), row.sub_bb);
  }
}

// A type and its base with more properties between them than one word of a decode's set bits
// holds: strings in the base, integers and a list in the type.
class TWideBase : public QZObject {
 public:
  using QZObject::QZObject;
  static TQZTypeNode type_node;
};
TQZTypeNode TWideBase::type_node{"Test.TWideBase"};
class TWide : public TWideBase {
 public:
  using TWideBase::TWideBase;
  // Hides the node inherited from TWideBase. Without this declaration TWide::type_node would name
  // the base's node, and both registrations would go to the same one.
  static TQZTypeNode type_node;
};
TQZTypeNode TWide::type_node{"Test.TWide"};
// 40 and 40 make 80 places, so the border at 64 falls inside the derived type, at 64 - 40 = w24.
// The test below uses 23, 24 and 39 as plain numbers; they have to change together with these
// constants.
constexpr int kWideBaseProps = 40;
constexpr int kWideProps = 40;  // the last one a list

// Builds the two type descriptions as text, since 80 properties would be tedious to write out. Has
// to run before TWide is decoded.
void RegisterWideTypes() {
  static const TQZRef kBaseRefs[] = {TQZRef(&NewObjectOf<TWideBase>)};
  // One entry for each @ in the description, in the same order: first the function that creates a
  // TWide, then the base type for the inherited part.
  static const TQZRef kRefs[] = {TQZRef(&NewObjectOf<TWide>), TypeRef<TWideBase>()};
  std::string base = "O<.cls>@";
  for (int i = 0; i < kWideBaseProps; ++i) base += "<b" + std::to_string(i) + ">S";
  std::string wide = "O<.cls>@<.inh>@";
  // Stops one short of kWideProps: w0 to w38 are integers, and the list takes the last place, 39.
  for (int i = 0; i + 1 < kWideProps; ++i) wide += "<w" + std::to_string(i) + ">I";
  wide += "<list>AS";
  TQZTypeInfo::Register(TWideBase::type_node, base, kBaseRefs);
  TQZTypeInfo::Register(TWide::type_node, wide, kRefs);
}

// Members land in their properties' places whatever the order of the answer, also across the
// words of set bits (the type's properties follow its base's, 80 in all): a repeated member keeps
// its last value, null removes one, and the store holds them in id order.
TEST(JsonDecodeTest, ManyMembersOfTypeAndBaseLandInTheirPlaces) {
  RegisterWideTypes();
  // The object stays open here; the brace that closes it comes with the repeated members below.
  // The list goes first although it is the last property, and the two loops count down, so the
  // members arrive in the reverse of their property order.
  std::string json = R"({"list": ["x", "y"])";
  for (int i = kWideProps - 2; i >= 0; --i)
    json += ", \"w" + std::to_string(i) + "\": " + std::to_string(i);
  for (int i = kWideBaseProps - 1; i >= 0; --i)
    json += ", \"b" + std::to_string(i) + "\": \"" + std::to_string(i) + "\"";
  // w23 and w24 have the places 63 and 64, the last of the first word and the first of the next.
  json += R"(, "w24": 124, "w23": null, "b0": "again", "list": ["z"]})";
  auto wide = DecodeAs<TWide>(json);
  ASSERT_NE(wide, nullptr);
  // The ids expected in the store: the base's properties count from 0, those of the derived type
  // from 256. So w0 is 256, w22 is 278 and the list is 256 + 39 = 295. Id 279 is absent because
  // the later null removed w23, which leaves 79 ids.
  std::vector<std::int32_t> ids;
  for (int i = 0; i < kWideBaseProps; ++i) ids.push_back(i);
  for (int i = 0; i < kWideProps; ++i) {
    if (i != 23) ids.push_back(256 + i);
  }
  EXPECT_EQ(QZObject::TData::PropIds(wide.get()), ids);
  EXPECT_EQ(QZObject::TData::GetS(wide.get(), 0).Value(), "again");
  EXPECT_EQ(QZObject::TData::GetS(wide.get(), 39).Value(), "39");
  // w22 and w24 are the neighbours of the removed w23. Their values show that the removal touched
  // one place and did not shift the others.
  EXPECT_EQ(QZObject::TData::GetI(wide.get(), 256 + 22).Value(), 22);
  EXPECT_FALSE(QZObject::TData::GetI(wide.get(), 256 + 23).HasValue());
  EXPECT_EQ(QZObject::TData::GetI(wide.get(), 256 + 24).Value(), 124);
  // One element and not three: the second "list" member replaces the first list instead of adding
  // to it.
  const QZList<> list = QZObject::TData::GetA(wide.get(), 256 + kWideProps - 1);
  EXPECT_EQ(list.Count(), 1);
}

// The first member "type" chooses the class to create, which is why it has to come before the
// others: by the time a later one is read, the object exists already.
TEST(JsonDecodeTest, DiscriminatorOnlyAsFirstMember) {
  auto b = DecodeAs<TQZBase>(R"({"type": "tagB", "subBA": "x", "baseA": "y"})");
  auto* sub_b = dynamic_cast<TQZSubB*>(b.get());
  ASSERT_NE(sub_b, nullptr);
  EXPECT_EQ(sub_b->GetSubBA(), "x");
  EXPECT_EQ(sub_b->GetBaseA(), "y");
  // Three ways to get the plain base: the tag comes second, the tag names no subclass, the tag is
  // not a string. None of them is an error.
  for (const char* json : {R"({"baseA": "y", "type": "tagB", "subBA": "x"})",
                           R"({"type": "tagC", "subBA": "x"})", R"({"type": 1, "subBA": "x"})"}) {
    SCOPED_TRACE(json);
    b = DecodeAs<TQZBase>(json);
    ASSERT_NE(b, nullptr);
    // Compares the exact class. A dynamic_cast to TQZBase would succeed for a subclass as well and
    // prove nothing.
    EXPECT_EQ(typeid(*b), typeid(TQZBase));
    // The base does not know subBA, and "type" is not stored as a property, so baseA is what can
    // be left: one id in the first row, none in the other two.
    EXPECT_EQ(QZObject::TData::PropIds(b.get()).size(),
              std::string(json).find("baseA") != std::string::npos ? 1u : 0u);
  }
}

TEST(JsonDecodeTest, WrongKindsAndUnionTagErrors) {
  struct Row {
    const char* json;
    const char* message;
  };
  // The path is built from the member names down to the value that failed, joined by points, as in
  // propO.propL. Errors about the tag itself carry no path, even inside propO. The row with tagS
  // before .tag fails although its tag is valid, because the tag has to be the first member of a
  // union.
  const Row kRows[] = {
      // A value of the wrong kind raised a bare "Invalid class typecast".
      {R"({"propO": []})", "'[]' is not a valid object in member propO"},
      {R"({"propL": "abc"})", R"('"abc"' is not a valid list in member propL)"},
      {R"({"propM": [1]})", "'[1]' is not a valid map in member propM"},
      {R"({"propU": "tagV1"})", R"('"tagV1"' is not a valid object in member propU)"},
      {R"({"propO": {"propL": {"a": "\u0007"}}})",
       R"('{"a":"\u0007"}' is not a valid list in member propO.propL)"},
      {R"({"propU": {".tag": "tagU", "tagU": 7}})",
       "'7' is not a valid object in member propU.tagU"},
      {R"({"propO": {"propU": {"tagS": "s", ".tag": "tagS"}}})",
       "Union tag is not found or has invalid value"},
      {R"({"propU": {".tag": "nope"}})", "Union tag is not found or has invalid value"},
      {R"({"propU": {".tag": 1}})", "Union tag is not found or has invalid value"},
      {R"({"propU": {}})", "Union tag is not found or has invalid value"},
      // A conversion error named no member, and showed an object or array as ''.
      {R"({"propInt": 1.5})", "'1.5' is not a valid integer value in member propInt"},
      {R"({"propInt": true})", "'true' is not a valid integer value in member propInt"},
      {R"({"propInt": " 48213"})", R"('" 48213"' is not a valid integer value in member propInt)"},
      {R"({"propInt": {}})", "'{}' is not a valid integer value in member propInt"},
      {R"({"propInt": [1, {"a": ""}]})",
       R"('[1,{"a":""}]' is not a valid integer value in member propInt)"},
      {R"({"propO": {"propU": {".tag": "tagI", "tagI": "1\u001b\n2"}}})",
       R"('"1\u001B\n2"' is not a valid integer value in member propO.propU.tagI)"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.json);
    // Matches exceptions derived from rtl::Exception too, so the table can hold errors of
    // different classes. What tells the rows apart is the exact message.
    EXPECT_THAT([&] { DecodeAs<TQZObjectA>(row.json); },
                ThrowsMessage<rtl::Exception>(StrEq(row.message)));
  }
  // With the wrong kind at the top there is no member to name, so the cast error comes out as it
  // is.
  EXPECT_THAT([] { DecodeAs<TQZObjectA>("[1, 2]"); },
              ThrowsMessage<rtl::InvalidCast>(StrEq("Invalid class typecast")));
  // Values decoded alone: no member to name.
  struct Scalar {
    const TQZTypeInfo* type;
    const char* json;
    const char* message;
  };
  // An integer error quotes a string as JSON, with its quotes and escapes. A date error shows the
  // string's content without quotes and writes control characters as percent codes: CR, LF and ESC
  // become %0D%0A%1B, while the printable [2J after them stays.
  const Scalar kScalars[] = {
      {TypeOf<QZFloat>(), R"({"x": 1})", R"('{"x":1}' is not a valid floating point value)"},
      // A date showed an object or array as nothing, and an answer's control characters raw.
      {TypeOf<QZDateTime>(), R"({"x": 1})", R"(Invalid RFC-3339 DateTime: {"x":1})"},
      {TypeOf<QZDate>(), "[1, 2]", "Invalid RFC-3339 DateTime: [1,2]"},
      {TypeOf<QZDateTime>(), R"("2020-01-01T\r\n\u001b[2J")",
       "Invalid RFC-3339 DateTime: 2020-01-01T%0D%0A%1B[2J"},
  };
  for (const Scalar& row : kScalars) {
    SCOPED_TRACE(row.json);
    TQZVariable v;
    EXPECT_THAT([&] { row.type->DecodeJson(row.json, v); },
                ThrowsMessage<rtl::ConvertError>(StrEq(row.message)));
  }
}

// Nothing of a failed nested decode stays behind (the sanitizer build checks for leaks).
TEST(JsonDecodeTest, FailedNestedDecodeLeavesTheVariableEmpty) {
  TQZVariable v;
  const TQZTypeInfo* list = TypeOf<QZList<TQZObjectA>>();
  // The first element decodes completely, with an object and a list inside it, before "x" fails as
  // an integer in the second. The list, the finished element and the half-built one all have to be
  // released while the exception passes.
  EXPECT_THROW(list->DecodeJson(R"([{"propO": {"propL": ["a"]}}, {"propO": {"propInt": "x"}}])", v),
               rtl::ConvertError);
  // The caller does not clear the variable after an exception, so a pointer left here would leak,
  // and a set has_value would announce a value that is not there.
  EXPECT_EQ(v.data.p, nullptr);
  EXPECT_FALSE(v.has_value);
}

TEST(JsonDecodeTest, TextThatIsNotJsonGivesNoValue) {
  // Broken text is answered with null and not with an exception. In {"propO": [], "x": nul} the
  // array would raise a wrong-kind error on its own, but the misspelt null further on makes the
  // whole text no JSON, and that decides. Likewise "[1, 2" gives null, whereas the closed "[1, 2]"
  // raises a cast error. A plain null is valid JSON and gives no object either.
  for (const char* text :
       {"", "]", "}", "null", " null ", "{", R"({"propInt": 1} x)", R"({"propInt": 01})",
        R"({"propInt": 1,})", R"({"other": [1 2], "propInt": 1})",
        R"({"other": tru, "propInt": 1})", "\xff{}",
        // content errors count only in JSON text
        R"({"propO": [], "x": nul})", R"([1, 2)"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(DecodeAs<TQZObjectA>(text), nullptr);
  }
}

// Wraps an empty object depth times, which makes depth + 1 levels: Nested(2) is {"propO":
// {"propO": {}}}, three objects deep.
std::string Nested(int depth) {
  std::string json;
  for (int i = 0; i < depth; ++i) json += R"({"propO": )";
  json += "{}";
  for (int i = 0; i < depth; ++i) json += "}";
  return json;
}

TEST(JsonDecodeTest, LimitsNestingDepth) {
  // Because of the innermost {}, kMaxJsonDepth - 1 wrappers give exactly kMaxJsonDepth levels, the
  // deepest text accepted. One wrapper more is refused as if it were not JSON.
  EXPECT_NE(DecodeAs<TQZObjectA>(Nested(TQZTypeInfo::kMaxJsonDepth - 1)), nullptr);
  EXPECT_EQ(DecodeAs<TQZObjectA>(Nested(TQZTypeInfo::kMaxJsonDepth)), nullptr);
  // Deep enough to exhaust the stack of a parser that recursed for each bracket without a limit.
  // The brackets are also left open, so null is the answer in any case.
  EXPECT_EQ(DecodeAs<TQZObjectA>(std::string(100000, '[')), nullptr);
}

// Sets LC_NUMERIC to a comma-decimal locale for the scope of a test.
class CommaLocale {
 public:
  CommaLocale() : old_(std::setlocale(LC_NUMERIC, nullptr)) {
    // setlocale returns null and changes nothing when the system lacks this locale. The test asks
    // ok() first, since under a point locale its rows would pass without proving anything.
    ok_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  }
  ~CommaLocale() { std::setlocale(LC_ALL, old_.c_str()); }
  bool ok() const { return ok_; }

 private:
  // A copy, because the text that setlocale returns may be overwritten by the next call to it.
  std::string old_;
  bool ok_ = false;
};

TEST(JsonNumberTest, ReadAndWrittenWithAPointUnderACommaLocale) {
  CommaLocale locale;
  ASSERT_TRUE(locale.ok()) << "scripts/install-deps.sh generates de_DE.UTF-8";
  struct Row {
    const char* json;
    const char* encoded;
  };
  // Up to 15 digits a whole number is written plainly; with 16 it changes to the exponent form,
  // with a capital E and no plus sign. 0.30000000000000004 needs all of its 17 significant digits
  // to read back as the same double, so an encoder that wrote fewer would fail this row.
  const Row kRows[] = {
      {"2.5", "2.5"},
      {"\"2.5\"", "2.5"},
      {"0.1", "0.1"},
      {"1e20", "1E20"},
      {"-1.5e-7", "-1.5E-7"},
      {"0.30000000000000004", "0.30000000000000004"},
      {"123456789012345", "123456789012345"},
      {"1234567890123456", "1.234567890123456E15"},
  };
  const TQZTypeInfo* f = TypeOf<QZFloat>();
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.json);
    TQZVariable v;
    ASSERT_TRUE(f->DecodeJson(row.json, v));
    EXPECT_EQ(f->EncodeJson(v), row.encoded);
    EXPECT_EQ(f->ToHttpString(v.data), row.encoded);
  }
  TQZVariable v;
  // The comma is the decimal sign of the active locale, so a conversion that followed the locale
  // would take this for 2.5. JSON text has to be refused here as under any other locale.
  EXPECT_THROW(f->DecodeJson("\"2,5\"", v), rtl::ConvertError);
}

TEST(JsonNumberTest, Int64BeyondDoublePrecisionQuotedAndBare) {
  const TQZTypeInfo* l = TypeOf<QZInt64>();
  // This is 2^53 + 1, the first whole number that a double cannot hold: passing through one would
  // give 9007199254740992.
  for (const char* json : {"9007199254740993", "\"9007199254740993\""}) {
    SCOPED_TRACE(json);
    TQZVariable v;
    ASSERT_TRUE(l->DecodeJson(json, v));
    EXPECT_EQ(v.data.l, 9007199254740993LL);
    EXPECT_EQ(l->EncodeJson(v), "9007199254740993");
  }
  TQZVariable v;
  // One more than the largest 64-bit integer, so it raises an error instead of wrapping to a
  // negative number.
  EXPECT_THROW(l->DecodeJson("9223372036854775808", v), rtl::ConvertError);
  // An any-value keeps a number's own text, however long.
  auto a = DecodeAs<TQZObjectA>(R"({"propA": 123456789012345678901234567890})");
  EXPECT_EQ(a->GetPropA().GetJson(), "123456789012345678901234567890");
}

TEST(JsonNumberTest, NaNAndInfinityHaveNoJsonForm) {
  TQZVariable v;
  // Set by hand because no decode has filled this variable. The error has to come from the value
  // itself, not from a variable that counts as empty.
  v.has_value = true;
  v.data.f = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(TypeOf<QZFloat>()->EncodeJson(v), rtl::ConvertError);
  v.data.f = std::numeric_limits<double>::infinity();
  EXPECT_THROW(TypeOf<QZFloat>()->EncodeJson(v), rtl::ConvertError);
}

TEST(JsonScalarTest, StringsBooleansAndIntegersReadTheirKinds) {
  // Takes the text before ClearVariable, which gives up the value. When DecodeJson throws, the
  // clearing is skipped, which relies on a failed decode leaving nothing in the variable.
  auto read = [](const TQZTypeInfo* type, const char* json) {
    TQZVariable v;
    type->DecodeJson(json, v);
    std::string text = type->ToHttpString(v.data);
    type->ClearVariable(v);
    return text;
  };
  // A string property takes a number's own text, so the trailing zero of 12.50 survives. An object
  // gives an empty string and no error.
  EXPECT_EQ(read(TypeOf<QZString>(), "12.50"), "12.50");
  EXPECT_EQ(read(TypeOf<QZString>(), "false"), "false");
  EXPECT_EQ(read(TypeOf<QZString>(), R"({"a": 1})"), "");
  EXPECT_EQ(read(TypeOf<QZString>(), R"("q\"\\\n\u00e9")"), "q\"\\\né");
  EXPECT_EQ(read(TypeOf<QZInteger>(), "\"42\""), "42");
  EXPECT_EQ(read(TypeOf<QZBoolean>(), "true"), "true");
  // Quotes are accepted around an integer but not around a boolean.
  EXPECT_THAT([&] { read(TypeOf<QZBoolean>(), "\"true\""); },
              ThrowsMessage<rtl::InvalidCast>(StrEq("Invalid class typecast")));
  EXPECT_THAT([&] { read(TypeOf<QZInteger>(), "2147483648"); },
              ThrowsMessage<rtl::ConvertError>(
                  StrEq("'2147483648' is out of the range of a 32-bit integer")));
}

// A whole number written with a fraction or an exponent is that number, read exactly
// (not through a double); one that is not whole raises the platform's conversion error.
TEST(JsonScalarTest, WholeNumbersWithAnExponentReadExactly) {
  struct Row {
    const char* json;
    std::int64_t value;
  };
  // The digits are shifted by the exponent as text would be: 1500000e-3 drops three zeros and
  // gives 1500, and -0.9223372036854775808e19 moves the point 19 places to reach INT64_MIN
  // exactly. For zero the exponent has no effect, so 0.0e999999999 must not count as out of range.
  const Row kRows[] = {
      {"1.5e3", 1500},
      {"15E+2", 1500},
      {"1500.000", 1500},
      {"-2.5e1", -25},
      {"\"1e3\"", 1000},
      {"0.0e999999999", 0},
      {"1500000e-3", 1500},
      {"9007199254740993e0", 9007199254740993},
      {"9.223372036854775807e18", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"-0.9223372036854775808e19", INT64_MIN},
  };
  const TQZTypeInfo* type = TypeOf<QZInt64>();
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.json);
    TQZVariable v;
    ASSERT_TRUE(type->DecodeJson(row.json, v));
    EXPECT_EQ(v.data.l, row.value);
  }
  // 1.5e0 and 1e-1 are numbers but not whole; the other four are not complete numbers at all. They
  // are tested inside quotes because bare text such as 1. is not JSON and would give no value
  // instead of this error.
  for (const char* json : {"1.5e0", "1e-1", "1.", "1e", "-", "1.5e3x"}) {
    SCOPED_TRACE(json);
    TQZVariable v;
    EXPECT_THAT([&] { type->DecodeJson(std::string("\"") + json + "\"", v); },
                ThrowsMessage<rtl::ConvertError>(
                    StrEq(std::string("'\"") + json + "\"' is not a valid integer value")));
  }
}

// A whole number beyond its member's range is an error naming the value, the range and
// the member path, never a clamped value.
TEST(JsonScalarTest, IntegersBeyondTheRangeNameTheirMember) {
  struct Row {
    const char* json;
    const char* message;
  };
  // The path starts at the member size: the position in the outer list is not part of it. A range
  // error shows the number without quotes even when it came quoted, as with "1e400", unlike the
  // error for an invalid integer.
  const Row kRows[] = {
      {R"([{"size": 1}, {"size": 9223372036854775808}])",
       "'9223372036854775808' is out of the range of a 64-bit integer in member size"},
      {R"([{"size": -9223372036854775809}])",
       "'-9223372036854775809' is out of the range of a 64-bit integer in member size"},
      {R"([{"size": 1e19}])", "'1e19' is out of the range of a 64-bit integer in member size"},
      {R"([{"size": "1e400"}])", "'1e400' is out of the range of a 64-bit integer in member size"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.json);
    TQZVariable v;
    EXPECT_THAT([&] { TypeOf<QZList<test::TTestRecord>>()->DecodeJson(row.json, v); },
                ThrowsMessage<rtl::ConvertError>(StrEq(row.message)));
  }
  // 2.147483648e9 is 2147483648, one more than a 32-bit integer holds. The message keeps the
  // spelling of the JSON and does not expand the exponent.
  EXPECT_THAT(
      [] { DecodeAs<TQZObjectA>(R"({"propO": {"propO": {"propInt": 2.147483648e9}}})"); },
      ThrowsMessage<rtl::ConvertError>(StrEq("'2.147483648e9' is out of the range of a 32-bit "
                                             "integer in member propO.propO.propInt")));
}

TEST(JsonDateTest, DateTimesReadAsLocalTimeAndWriteTheirOffset) {
  const TQZTypeInfo* t = TypeOf<QZDateTime>();
  const TQZTypeInfo* d = TypeOf<QZDate>();
  const double noon = rtl::EncodeDateTime({2021, 1, 15, 12, 0, 0, 0});
  struct Row {
    const char* zone;
    const char* encoded;
  };
  // The decoded time, 14:00 at +02:00, is 12:00 UTC. Kolkata shows it as 17:30 with +05:30. In
  // <-03>3 the part in brackets is the zone's name and the 3 counts hours west of UTC, the
  // opposite sign to ISO offsets, hence 09:00 with -03:00.
  const Row kRows[] = {{"UTC", "\"2021-01-15T12:00:00.000Z\""},
                       {"Asia/Kolkata", "\"2021-01-15T17:30:00.000+05:30\""},
                       {"<-03>3", "\"2021-01-15T09:00:00.000-03:00\""}};
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.zone);
    // Must be in place before the decode, which stores local time, and stay until the encode,
    // which takes the offset from the same zone. LocalToUtc below depends on it too.
    testing::ScopedEnvironment zone("TZ", row.zone);
    TQZVariable v;
    ASSERT_TRUE(t->DecodeJson("\"2021-01-15T14:00:00+02:00\"", v));
    EXPECT_EQ(rtl::LocalToUtc(v.data.f), noon);
    EXPECT_EQ(t->EncodeJson(v), row.encoded);
    TQZVariable date;
    // A date without a time is not moved between zones. If it were read as midnight UTC, the zone
    // at -03:00 would turn it into the 14th.
    ASSERT_TRUE(d->DecodeJson("\"2021-01-15\"", date));
    EXPECT_EQ(d->EncodeJson(date), "\"2021-01-15\"");
  }
}

TEST(JsonEncodeTest, DiscriminatorOnlyThroughTheDeclaredBase) {
  TQZSubA sub;
  sub.SetSubAA("x");
  sub.SetBaseA("y");
  // Written through the base, the object needs its tag so that a reader can choose the class
  // again. Written as its own type, below, it has none. Base members come first although subAA was
  // set first.
  EXPECT_EQ(EncodeAs<TQZBase>(&sub), R"({ "type": "tagA",  "baseA": "y",  "subAA": "x" })");
  EXPECT_EQ(Encode(&sub), R"({ "baseA": "y",  "subAA": "x" })");
  TQZBase base;
  EXPECT_EQ(Encode(&base), "{}");
  EXPECT_EQ(Encode<TQZBase>(nullptr), "null");
}

TEST(JsonEncodeTest, UnionShapes) {
  TQZUnionA u;
  // One union is reused throughout: each setter replaces the tag and value set before it, so no
  // text below contains anything of the earlier steps.
  u.SetIsTagV1(true);
  EXPECT_EQ(Encode(&u), R"({ ".tag": "tagV1" })");
  u.SetTagS("s");
  EXPECT_EQ(Encode(&u), R"({ ".tag": "tagS",  "tagS": "s" })");
  // A nested union without a tag has no JSON form of its own, so just the outer tag is written.
  u.SetTagU(std::make_unique<TQZUnionA>());
  EXPECT_EQ(Encode(&u), R"({ ".tag": "tagU" })");
  auto o = std::make_unique<TQZObjectA>();
  o->SetPropInt(1);
  // The union takes over the object, so propInt has to be set before the move; afterwards o is
  // null.
  u.SetTagO(std::move(o));
  EXPECT_EQ(Encode(&u), R"({ ".tag": "tagO",  "propInt": 1 })");
  auto back = testing::DecodeAs<TQZUnionA>(Encode(&u));
  EXPECT_EQ(back->GetTagO()->GetPropInt(), 1);
}

// An empty list inside a list went out as null.
TEST(JsonEncodeTest, EmptyListInsideAListIsAnEmptyArray) {
  const TQZTypeInfo* grid = TypeOf<QZList<QZList<QZString>>>();
  struct Row {
    const char* json;
    const char* encoded;
  };
  // In a list an empty list and a null are different elements and both keep their position. This
  // differs from an object's member, where an empty list is left out altogether.
  const Row kRows[] = {{"[[]]", "[ [] ]"},
                       {R"([[],null,["a"],[]])", R"([ [],  null,  [ "a" ],  [] ])"}};
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.json);
    TQZVariable v;
    ASSERT_TRUE(grid->DecodeJson(row.json, v));
    EXPECT_EQ(grid->EncodeJson(v), row.encoded);
    // The variable owns the decoded lists; without this each round of the loop would leak them.
    grid->ClearVariable(v);
  }

  QZList<QZList<QZString>> built;
  built.Add(QZList<QZString>());  // an element without storage of its own
  TQZVariable v;
  TQZValueTraits<QZList<QZList<QZString>>>::Store(v, built);
  EXPECT_EQ(grid->EncodeJson(v), "[ [] ]");
  grid->ClearVariable(v);
}

TEST(DebugTextTest, IndentsNestedValuesWithCrLf) {
  // The debug text follows the order of the properties, not that of the JSON: propU comes third in
  // the output's nesting order before propL although it was sent after propM. As in JSON, a null
  // stays in a list and disappears from a map.
  auto a = DecodeAs<TQZObjectA>(
      R"({"propStr": "s", "propL": ["x", null], "propM": {"k": "v", "n": null},)"
      R"( "propU": {".tag": "tagO", "propInt": 1}, "propA": [1]})");
  EXPECT_EQ(a->ToString(),
            "{\r\n  propStr: s\r\n  propU: {\r\n    .tag: tagO\r\n    propInt: 1\r\n  }\r\n"
            "  propL: [\r\n    x\r\n    null\r\n  ]\r\n  propM: {\r\n    k: v\r\n  }\r\n"
            "  propA: Any([1])\r\n}");
  TQZSubB sub;
  sub.SetSubBA("b");
  TQZValData cell{};
  // The cell merely points at the object on the stack and does not own it, so it must not be
  // cleared like the variables above. Seen through the base type, the text starts with the tag,
  // just as the JSON does.
  cell.p = &sub;
  std::string text;
  TypeOf<TQZBase>()->ToStr(cell, "", text);
  EXPECT_EQ(text, "{\r\n  type: tagB\r\n  subBA: b\r\n}");
}

}  // namespace
}  // namespace qz
