/*
 * Checks, without sending a request, how the client builds URLs and encodes text, which status
 * codes a request accepts, how an HTTP error words its message and how much of an error body is
 * captured. The request tests chain builder calls on a client and then read the result through the
 * request's `Get()`. `EQZHttpError`'s short format is a static setting shared by the whole
 * process, so a test that turns it on has to turn it off again.
 */
#include "core/http/http_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/http/http_errors.h"
#include "core/internal/error_capture.h"

namespace qz {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(TQZHttpClientTest, ExpandsRelativeUrlsAgainstTheServer) {
  TQZHttpClient client("api.example.com");
  struct Row {
    std::string_view in, out;
  };
  constexpr Row kRows[] = {
      {"/v1/files", "https://api.example.com/v1/files"},
      {"v1/files", "https://api.example.com/v1/files"},
      {"//x", "https://api.example.com//x"},
      {"http://other/a", "http://other/a"},
      {"https://other/a", "https://other/a"},
      {"HTTP://other/a", "https://api.example.com/HTTP://other/a"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.in);
    EXPECT_EQ(client.Get(row.in).Get()->Url, row.out);
  }
  EXPECT_EQ(client.Patch("x").Get()->Method, hmPatch);
  EXPECT_EQ(client.Options("x").Get()->Client, &client);
}

TEST(TQZHttpClientTest, HostOverridesRouteRelativeAndAbsoluteUrls) {
  TQZHttpClient client("api.example.com");
  client.SetHostOverride("api.example.com", "http://127.0.0.1:1");
  client.SetHostOverride("content.example.com", "https://127.0.0.1:2");
  struct Row {
    std::string_view in, out;
  };
  // An override replaces scheme, host and port and keeps path and query. The whole host has to
  // match: `content.example.com.evil` merely begins with an overridden name and stays as it is.
  constexpr Row kRows[] = {
      {"/2/users/get_account", "http://127.0.0.1:1/2/users/get_account"},
      {"https://api.example.com/oauth2/token", "http://127.0.0.1:1/oauth2/token"},
      {"https://content.example.com/2/files/download?arg=1",
       "https://127.0.0.1:2/2/files/download?arg=1"},
      {"http://content.example.com", "https://127.0.0.1:2"},
      {"https://content.example.com.evil/x", "https://content.example.com.evil/x"},
      {"https://notify.example.com/x", "https://notify.example.com/x"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.in);
    EXPECT_EQ(client.Post(row.in).Get()->Url, row.out);
  }
}

TEST(TQZHttpClientTest, QueryAppendsEncodedPairs) {
  TQZHttpClient client("h");
  auto request = client.Get("/p").Query("a b", "c/d~").Query("e", "");
  EXPECT_EQ(request.Get()->Url, "https://h/p?a%20b=c%2Fd%7E&e=");
  // A URL that already has a query is continued with `&`, not a second `?`.
  EXPECT_EQ(client.Get("/p?x=1").Query("y", "2").Get()->Url, "https://h/p?x=1&y=2");
  EXPECT_EQ(TQZHttpClient::UrlEncode("a b/c~", true), "a+b%2Fc%7E");
  EXPECT_EQ(TQZHttpClient::UrlEncode("a b/c~", false), "a+b/c%7E");
}

TEST(TQZHttpClientTest, EncodedWordsSplitBetweenCharacters) {
  EXPECT_EQ(TQZHttpClient::EncodedWordEncode(""),
            "=?utf-8?Q?"
            "?=");
  EXPECT_EQ(TQZHttpClient::EncodedWordEncode("a b=c"), "=?utf-8?Q?a_b=3Dc?=");
  std::string umlauts;
  for (int i = 0; i < 40; ++i) umlauts += "\xC3\xA4";
  const std::string word = TQZHttpClient::EncodedWordEncode(umlauts);
  // Ten characters (60 encoded) fill a word; the eleventh would reach 64.
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += "=C3=A4";
  const std::string next = "?=\r\n =?utf-8?Q?";
  // Forty characters at ten a word give four words and three separators.
  EXPECT_EQ(word, "=?utf-8?Q?" + ten + next + ten + next + ten + next + ten + "?=");
}

TEST(TQZHttpRequestTest, AcceptsTwoHundredsUntilCodesAreListed) {
  TQZHttpClient client("h");
  auto request = client.Get("/");
  EXPECT_TRUE(request.IsValidResponseCode(200));
  EXPECT_TRUE(request.IsValidResponseCode(299));
  EXPECT_FALSE(request.IsValidResponseCode(304));
  request.ValidResponse(200).ValidResponse({409});
  // Listing codes ends the 2xx default, so 201 is now refused.
  EXPECT_FALSE(request.IsValidResponseCode(201));
  EXPECT_TRUE(request.IsValidResponseCode(409));
  EXPECT_THAT([] { TQZHttpRequest().Header("a", "b"); },
              ThrowsMessage<EQZHttpClient>(StrEq("Request is not initialized")));
}

TEST(EQZHttpErrorTest, MessageCarriesTheAnswerUnlessShortFormat) {
  EXPECT_STREQ(EQZHttpError(404, "HTTP 404 Not Found", "{}").what(), "HTTP 404 Not Found\r\n{}");
  EXPECT_STREQ(EQZHttpError(404, "HTTP 404 Not Found", "").what(), "HTTP 404 Not Found");
  EQZHttpError::SetShortFormat(true);
  const EQZHttpError short_error(500, "HTTP 500 Oops", "details");
  // Reset before the checks; `short_error` keeps the short text it was built with.
  EQZHttpError::SetShortFormat(false);
  EXPECT_STREQ(short_error.what(), "HTTP 500 Oops");
  EXPECT_EQ(short_error.ErrorInfo(), "details");
  EXPECT_EQ(short_error.StatusCode(), 500);
}

TEST(ErrorCaptureTest, KeepsWholeWritesUntilFourKilobytes) {
  const std::string chunk(1000, 'x');
  core_internal::ErrorCapture chunked;
  for (int i = 0; i < 10; ++i) chunked.Append(chunk.data(), chunk.size());
  // Four chunks make 4000 bytes, still below 4096, so the fifth is kept whole and the other five
  // are dropped.
  EXPECT_EQ(chunked.Take().size(), 5000u);
  const std::string whole(10000, 'y');
  core_internal::ErrorCapture at_once;
  at_once.Append(whole.data(), whole.size());
  EXPECT_EQ(at_once.Take().size(), 10000u);
}

}  // namespace
}  // namespace qz
