/*
 * Runs short configuration strings through InterpretRequestConfig and checks the request they
 * build: method, URL, headers and body. A string refers to a parameter by its index, such as
 * `<00>`, so a test first sets that property on params_ and then calls Run. Run starts a new
 * request each time, but params_ and access_ keep their values between runs of one test. Nothing
 * is sent.
 */
#include "core/internal/request_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/QZ.Connection.DataTypes.h"
#include "core/http/body_tree.h"
#include "core/http/http_errors.h"
#include "core/tests/test_record.h"

namespace qz {
namespace {

using ::testing::HasSubstr;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// An operation record type whose properties are the parameters:
// 0 p (S), 1 q (S), 2 n (I), 3 l (AS), 4 u (U), 5 o (a data class).
using TItem = test::TTestRecord;
constexpr TQZRef kOpRefs[] = {TypeRef<TItem>()};
// The order of properties fixes the indexes used in the configurations; inserting one would shift
// those after it. The names matter too: they become the default query names and appear in error
// messages.
constinit TQZTypeNode op_node{"RequestConfigTest.TOp", "O<p>S<q>S<n>I<l>AS<u>U<o>@", kOpRefs};

class RequestConfigTest : public ::testing::Test {
 protected:
  // The static_cast is not checked at run time; it relies on op_node describing a data class.
  const QZObject::TTypeInfo& Type() const {
    return *static_cast<const QZObject::TTypeInfo*>(TQZTypeInfo::GetRef(op_node));
  }

  // Refusals leave as exceptions from InterpretRequestConfig, so tests wrap the call to Run
  // itself.
  TQZHttpRequest Run(std::string_view config) {
    TQZHttpRequest request;
    core_internal::InterpretRequestConfig(config, Type(), &params_, access_, request);
    return request;
  }

  // The string is sized for the whole body, then cut to the number of bytes actually read.
  static std::string Body(const TQZHttpRequest& request) {
    TQZHttpRequest::TDataReader reader(*request.Get()->Body);
    std::string out(static_cast<std::size_t>(reader.Size()), '\0');
    out.resize(reader.Read(out.data(), out.size()));
    return out;
  }
  // The reference points into the request's body. Headers(Run(...)) works inside one expression,
  // but the result must not be kept beyond it.
  static const std::string& Headers(const TQZHttpRequest& request) {
    return request.Get()->Body->Headers();
  }

  TQZHttpClient client_{"api.example.com"};
  core_internal::RequestAccess access_{&client_, "", "tok"};
  QZObject params_{&Type()};
};

TEST_F(RequestConfigTest, MethodUrlAndAccess) {
  // The value holds a slash and a space to tell the two forms apart: `<00>` encodes both, `<+00>`
  // keeps the slash and encodes only the space.
  QZObject::TData::SetS(&params_, 0, "a/b c");
  struct Row {
    std::string_view config, url;
    TQZHttpMethod method;
  };
  // A path without a leading slash gets one, a doubled quote stands for one quote character, and
  // the last string may end without its closing quote.
  const Row kRows[] = {
      {R"(RG"/v1/<00>")", "https://api.example.com/v1/a%2Fb%20c", hmGet},
      {R"(RP"/v1/<+00>/x")", "https://api.example.com/v1/a/b%20c/x", hmPost},
      {R"(RA"v1?f=<00>&g=<+00>")", "https://api.example.com/v1?f=a%2Fb%20c&g=a/b%20c", hmPatch},
      {R"(RX"/say ""hi""")", "https://api.example.com/say \"hi\"", hmGet},
      {R"(RD"/open)", "https://api.example.com/open", hmDelete},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.config);
    const TQZHttpRequest request = Run(row.config);
    EXPECT_EQ(request.Get()->Url, row.url);
    EXPECT_EQ(request.Get()->Method, row.method);
    EXPECT_EQ(Headers(request), "Authorization: Bearer tok");
  }
  // A second R item replaces what the first one set.
  EXPECT_EQ(Run(R"(RU"/a"RO"/b")").Get()->Method, hmOptions);

  // With a key set, "key=K" leads the query and the bearer header is left out, although the token
  // is still there.
  access_.api_key = "K";
  QZObject::TData::SetS(&params_, 1, "x y");
  const TQZHttpRequest keyed = Run(R"(RG"/f"Q<01>Q"n"S"lit")");
  EXPECT_EQ(keyed.Get()->Url, "https://api.example.com/f?key=K&q=x%20y&n=lit");
  EXPECT_EQ(Headers(keyed), "");
}

TEST_F(RequestConfigTest, UnsetPathParameterIsRequired) {
  // Unlike a query item, a path parameter cannot be skipped: its absence would change which
  // resource the URL names.
  EXPECT_THAT([&] { Run(R"(RG"/v1/<00>")"); },
              ThrowsMessage<EQZNullError>(StrEq("Request path parameter \"p\" is not specified.")));
}

// "..", "." and "" went out as path parameters, and the resolved path addressed the
// parent resource or the collection (a permission's delete deleted the file).
TEST_F(RequestConfigTest, PathParametersMustNameOneResource) {
  struct Row {
    std::string_view value;
    std::string_view single;    // the URL, or the refusal, of "<00>"
    std::string_view reserved;  // the same for "<+00>"
  };
  // `<00>` encodes the slash, so "a/.." stays one segment, "a%2F..", and is accepted. `<+00>`
  // keeps the slash, so each segment is checked. Names that merely contain dots pass, and so does
  // an empty segment inside a value.
  const Row kRows[] = {
      {"..", R"(cannot be "..")", R"(cannot be "..")"},
      {".", R"(cannot be ".")", R"(cannot be ".")"},
      {"", R"(cannot be "")", R"(cannot be "")"},
      {"a/..", "/f/a%2F../x", R"(cannot hold the segment "..")"},
      {"./a", "/f/.%2Fa/x", R"(cannot hold the segment ".")"},
      {"a/./b", "/f/a%2F.%2Fb/x", R"(cannot hold the segment ".")"},
      {"...", "/f/.../x", "/f/.../x"},
      {".a/b.", "/f/.a%2Fb./x", "/f/.a/b./x"},
      {"a//b", "/f/a%2F%2Fb/x", "/f/a//b/x"},
  };
  for (const Row& row : kRows) {
    QZObject::TData::SetS(&params_, 0, std::string(row.value));
    // The value is used in the query too, where "a/.." is no problem: the dot rules apply to the
    // path only.
    for (const auto& [config, expected] : {std::pair(R"(RD"/f/<00>/x?q=<00>")", row.single),
                                           std::pair(R"(RD"/f/<+00>/x?q=<00>")", row.reserved)}) {
      SCOPED_TRACE(std::string(config) + " with \"" + std::string(row.value) + "\"");
      // A leading slash marks an expected URL path; anything else is the text of a refusal.
      if (expected.starts_with('/')) {
        EXPECT_THAT(Run(config).Get()->Url, ::testing::StartsWith("https://api.example.com" +
                                                                  std::string(expected) + "?q="));
      } else {
        EXPECT_THAT([&] { Run(config); },
                    ThrowsMessage<EQZRestError>(
                        StrEq("Request path parameter \"p\" " + std::string(expected) + ".")));
      }
    }
  }
}

TEST_F(RequestConfigTest, QueryItemsSkipWhatIsUnset) {
  QZList<QZString> list;
  list.Add(QZString("a"));
  list.Add(QZString());
  list.Add(QZString("b c"));
  QZObject::TData::SetA(&params_, 3, list);
  QZObject::TData::SetI(&params_, 2, 7);
  // The unset `<00>` and the list's unset item vanish, while the empty literal stays as "lit=". A
  // list repeats its name for each item, and a quoted name such as "num" replaces the property's
  // own.
  const TQZHttpRequest request = Run(R"(RG"/x?y=1"Q<00>Q<03>Q"num"<02>Q"lit"S"")");
  EXPECT_EQ(request.Get()->Url, "https://api.example.com/x?y=1&l=a&l=b%20c&num=7&lit=");
}

TEST_F(RequestConfigTest, HeadersAndContentTypes) {
  QZObject::TData::SetS(&params_, 0, "v");
  // Headers with an empty or unset value are dropped, and "content-TYPE" is written in its usual
  // spelling, so the type is recognised in any case.
  const TQZHttpRequest request =
      Run(R"(RP"/u"BH"X-A"<00>H"X-Empty"S""H<01>H"content-TYPE"S"text/csv"S"a,b")");
  EXPECT_EQ(Headers(request), "Authorization: Bearer tok\r\nX-A: v\r\nContent-Type: text/csv");
  EXPECT_EQ(Body(request), "a,b");

  // A text body without a configured type gets a default one.
  EXPECT_EQ(Headers(Run(R"(RP"/u"BS"hi")")),
            "Authorization: Bearer tok\r\nContent-Type: text/plain; charset=utf-8");
  EXPECT_EQ(Headers(Run(R"(RP"/u"B<01>)")), "Authorization: Bearer tok");  // unset: no body
  EXPECT_EQ(Headers(Run(R"(RP"/u"BZ)")), "Authorization: Bearer tok");
}

TEST_F(RequestConfigTest, UploadTakesItsOwnTypeOrTheConfiguredOne) {
  rtl::MemoryStream bytes(rtl::Bytes{'P', 'N', 'G'});
  QZUpload upload(&bytes);
  QZObject::TData::SetU(&params_, 4, upload);
  const std::string config = R"(RP"/u"BH"Content-Type"S"application/octet-stream"<04>)";
  EXPECT_THAT(Headers(Run(config)), HasSubstr("Content-Type: application/octet-stream"));
  // The upload is not stored again after this, yet the next run sees the type: the stored upload
  // shares its state with this one. Its own type then beats the configured one.
  upload.SetMimeType("image/png");
  const TQZHttpRequest typed = Run(config);
  EXPECT_THAT(Headers(typed), HasSubstr("Content-Type: image/png"));
  EXPECT_EQ(Body(typed), "PNG");
}

TEST_F(RequestConfigTest, FormAndJsonBodies) {
  QZObject::TData::SetS(&params_, 0, "a/b c");
  auto item = std::make_unique<TItem>(TItem::Type());
  QZObject::TData::SetS(item.get(), 0, "x");
  QZObject::TData::SetO(&params_, 5, std::move(item));

  // Form encoding writes a space as "+", where the URL tests expect "%20". The unset "n" is left
  // out.
  const TQZHttpRequest form = Run(R"(RP"/f"BFP"a"<00>P"n"<02>P"c"S"x y"E)");
  EXPECT_EQ(Body(form), "a=a%2Fb+c&c=x+y");
  EXPECT_THAT(Headers(form), HasSubstr("Content-Type: application/x-www-form-urlencoded"));

  // O opens a nested object and E closes it; the final E closes the body. The unset "n" is
  // dropped, but an object without members is written as {}.
  const TQZHttpRequest json = Run(R"(RP"/j"BJP"p"<00>P"n"<02>P"obj"<05>P"o"OP"d"S"v"EP"e"OEE)");
  EXPECT_EQ(Body(json),
            R"({ "p": "a\/b c",  "obj": { "name": "x" },  "o": { "d": "v" },  "e": {} })");
  EXPECT_THAT(Headers(json), HasSubstr("Content-Type: application/json"));
}

TEST_F(RequestConfigTest, MultipartBodies) {
  auto item = std::make_unique<TItem>(TItem::Type());
  QZObject::TData::SetO(&params_, 5, std::move(item));
  // The boundary is generated for each body, so the expected text is built from the one the
  // request reports. The empty data object still forms a part, "{}", with the JSON type by
  // default.
  const TQZHttpRequest related = Run(
      R"(RP"/up"BH"Content-Type"S"multipart/related"MB<05>BH"Content-Type"S"image/png"S"PNG"E)");
  const auto& root = *related.Get()->Body;
  const std::string& b = root.Boundary();
  EXPECT_THAT(Headers(related), HasSubstr("Content-Type: multipart/related; boundary=" + b));
  EXPECT_EQ(Body(related), "\r\n--" + b + "\r\nContent-Type: application/json\r\n\r\n{}" +
                               "\r\n--" + b + "\r\nContent-Type: image/png\r\n\r\nPNG" + "\r\n--" +
                               b + "--\r\n");

  // Without a configured type a multipart body is "multipart/mixed"; a quoted type right after M
  // replaces that.
  EXPECT_THAT(Headers(Run(R"(RP"/m"BMBS"x"E)")), HasSubstr("multipart/mixed; boundary="));
  EXPECT_THAT(Headers(Run(R"(RP"/m"BM"multipart/form-data"E)")),
              HasSubstr("multipart/form-data; boundary="));

  // An empty nested multipart does not capture the part after it.
  const TQZHttpRequest nested = Run(R"(RP"/m"BMBMEBS"after"E)");
  // The first E closes only the inner multipart, so "after" must become the second part of the
  // outer one.
  const auto& parts = nested.Get()->Body->Parts();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_TRUE(parts[0]->IsMultipart());
  EXPECT_TRUE(parts[0]->Parts().empty());
  EXPECT_FALSE(parts[1]->IsMultipart());
}

TEST_F(RequestConfigTest, RefusesMalformedConfigurations) {
  // Covers input that stops too early, unknown item letters, and indexes that are empty, unclosed,
  // out of range or too long.
  for (std::string_view config :
       {"X", R"(RG"/a"Q)", R"(RG"/a"Q<0)", R"(RG"/a"Q<>)", R"(RG"/a"Q<99>)", R"(RG"/a"QX)",
        R"(RG"/a"BFX)", R"(RG"/a"BFP"a"S"b")", R"(RG"/a"BJP"a"S"b"X)", R"(RG"/a"BJ)",
        R"(RG"/a"BMBQE)", R"(RG"/a"BM)", "RG", "R", R"(RG"/a"Q<1234567890>)"}) {
    SCOPED_TRACE(config);
    EXPECT_THAT([&] { Run(config); }, ThrowsMessage<EQZRestError>(
                                          HasSubstr("Invalid request configuration at position")));
  }
  std::string deep = R"(RP"/d"BJ)";
  for (int i = 0; i < 100; ++i) deep += R"(P"a"O)";
  EXPECT_THROW(Run(deep), EQZRestError);
}

// Found by fuzz_request_config: an upload as a JSON member wrote the member's name and
// no value, which is not JSON.
TEST_F(RequestConfigTest, UploadInAJsonObjectIsNull) {
  rtl::MemoryStream bytes(rtl::Bytes{'P', 'N', 'G'});
  QZObject::TData::SetU(&params_, 4, QZUpload(&bytes));
  EXPECT_EQ(Body(Run(R"(RP"/j"BJP"u"<04>P"a"S"b"E)")), R"({ "u": null,  "a": "b" })");
}

// JSON objects and multipart bodies nest kMaxConfigNesting levels deep, not deeper.
TEST_F(RequestConfigTest, LimitsNesting) {
  using core_internal::kMaxConfigNesting;
  // Each level adds one O, and the extra E closes the body's own object. For depth 2 the body part
  // is `BJP"a"OP"a"OEEE`.
  const auto json = [](int depth) {
    std::string config = R"(RP"/j"BJ)";
    for (int i = 0; i < depth; ++i) config += R"(P"a"O)";
    return config + std::string(depth + 1, 'E');
  };
  const auto multipart = [](int depth) {
    std::string config = R"(RP"/m"B)";
    for (int i = 0; i < depth; ++i) config += "MB";
    // Z gives the innermost part an empty body, and one E then closes each level.
    return config + "Z" + std::string(depth, 'E');
  };
  // The unary plus turns both lambdas into plain function pointers, which gives the list a single
  // element type.
  for (const auto& nested : {+json, +multipart}) {
    EXPECT_NO_THROW(Run(nested(kMaxConfigNesting)));
    EXPECT_THAT([&] { Run(nested(kMaxConfigNesting + 1)); },
                ThrowsMessage<EQZRestError>(HasSubstr("(nested too deep)")));
  }
  EXPECT_EQ(Body(Run(json(2))), R"({ "a": { "a": {} } })");
}

}  // namespace
}  // namespace qz
