/*
 * Checks the bytes that a tree of request body parts produces. The same tree is turned into bytes
 * in two ways, by AsBytes in one go and by a Reader that can stop, resume and seek, and both must
 * agree for a stream that stands at its start. A part takes one body, either a stream or a
 * multipart, and only a multipart accepts children. The last test builds such a tree through the
 * chained calls of a request, which keep a current part and move it.
 */
#include "core/http/body_tree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>

#include "core/http/http_client.h"
#include "core/http/http_errors.h"
#include "platform/rtl/exceptions.h"

namespace qz {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;
using Part = TQZHttpRequest::TDataPart;
using Reader = TQZHttpRequest::TDataReader;

std::string Text(const rtl::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The text is copied, so a temporary may be passed. The tests rely on the new stream standing at
// its start, because AsBytes copies from the current position.
std::unique_ptr<rtl::Stream> StreamOf(std::string_view text) {
  return std::make_unique<rtl::MemoryStream>(rtl::Bytes(text.begin(), text.end()));
}

// Reads from the reader's current position with a single Read, so a reader that stopped at a
// part's edge would give a short string. The 8 spare bytes let a reader that delivers more than
// its Size show it.
std::string ReadAll(Reader& reader) {
  std::string out(static_cast<std::size_t>(reader.Size()) + 8, '\0');
  out.resize(reader.Read(out.data(), out.size()));
  return out;
}

TEST(TDataPartTest, EmptyMultipartIsTheClosingDelimiterAlone) {
  Part root(nullptr);
  root.SetMultipart("multipart/mixed");
  const std::string& b = root.Boundary();
  EXPECT_TRUE(std::regex_match(b, std::regex("[0-9A-F]{40}"))) << b;
  EXPECT_EQ(root.Headers(), "Content-Type: multipart/mixed; boundary=" + b);
  EXPECT_EQ(Text(root.AsBytes()), "\r\n--" + b + "--\r\n");
  // 48 is CR LF and two dashes (4), the boundary (40), then two dashes and CR LF (4).
  EXPECT_EQ(root.AsBytes().size(), 48u);
  Reader reader(root);
  EXPECT_EQ(reader.Size(), 48);
}

TEST(TDataPartTest, BoundariesAreRandomThroughout) {
  Part a(nullptr), b(nullptr);
  a.SetMultipart("multipart/mixed");
  b.SetMultipart("multipart/mixed");
  // Fixed prefixes would make long common runs likely; random ones share few positions.
  int same = 0;
  for (std::size_t i = 0; i < 40; ++i) same += a.Boundary()[i] == b.Boundary()[i];
  // Two random hex digits agree once in 16, so about 2.5 of the 40 positions match by chance; the
  // limit of 20 leaves ample room for luck.
  EXPECT_LT(same, 20);
}

TEST(TDataPartTest, FramesPartsAndNestedMultiparts) {
  Part root(nullptr);
  root.SetMultipart("multipart/related");
  Part* meta = root.AddPart();
  meta->SetBody("application/json", StreamOf(R"({"name":"x"})"));
  Part* bare = root.AddPart();
  // An empty content type writes no Content-Type line, so only the blank line separates the
  // delimiter from "plain".
  bare->SetBody("", StreamOf("plain"));
  Part* nested = root.AddPart();
  nested->SetMultipart("multipart/alternative");
  nested->AddPart()->SetBody("image/png", StreamOf("PNG"));
  root.AddPart();  // no body at all

  const std::string& b = root.Boundary();
  const std::string& n = nested->Boundary();
  // Boundaries are random, so the expected text is put together from the ones drawn. A delimiter
  // carries its own leading CR LF; that is why the nested multipart starts with another line break
  // after the blank line that ends its headers, and why the part without a body still has its
  // delimiter and blank line.
  const std::string expected = "\r\n--" + b + "\r\nContent-Type: application/json\r\n\r\n" +
                               R"({"name":"x"})" + "\r\n--" + b + "\r\n\r\nplain" + "\r\n--" + b +
                               "\r\nContent-Type: multipart/alternative; boundary=" + n +
                               "\r\n\r\n" + "\r\n--" + n +
                               "\r\nContent-Type: image/png\r\n\r\nPNG" + "\r\n--" + n + "--\r\n" +
                               "\r\n--" + b + "\r\n\r\n" + "\r\n--" + b + "--\r\n";
  EXPECT_EQ(Text(root.AsBytes()), expected);
  Reader reader(root);
  EXPECT_EQ(reader.Size(), static_cast<std::int64_t>(expected.size()));
  EXPECT_EQ(ReadAll(reader), expected);
}

TEST(TDataPartTest, PartHeadersGoOutAsAscii) {
  Part root(nullptr);
  root.SetMultipart("multipart/mixed");
  Part* part = root.AddPart();
  // Replacement goes by character, not by byte: the two bytes of the accented letter become one
  // "?", and so do the four bytes of the emoji.
  part->Header("X-Name", "caf\xC3\xA9 \xF0\x9F\x98\x80!");
  const std::string body = Text(root.AsBytes());
  EXPECT_NE(body.find("X-Name: caf? ?!\r\n"), std::string::npos) << body;
}

TEST(TDataPartTest, RefusesSecondBodiesAndPartsOfLeaves) {
  Part part(nullptr);
  part.SetBody("text/plain", StreamOf("a"));
  // The second body is refused even when its stream is null.
  EXPECT_THAT([&] { part.SetBody("text/plain", nullptr); },
              ThrowsMessage<EQZHttpClient>(StrEq("Body already set")));
  EXPECT_THAT([&] { part.SetMultipart("multipart/mixed"); },
              ThrowsMessage<EQZHttpClient>(StrEq("Body already set")));
  EXPECT_THAT([&] { part.AddPart(); },
              ThrowsMessage<EQZHttpClient>(StrEq("Body is not multipart")));
  // The refused calls left the part as it was: SetMultipart did not replace the content type.
  EXPECT_EQ(part.Headers(), "Content-Type: text/plain");
}

// Header injection guard (#3).
TEST(TDataPartTest, RefusesCrLfInHeaders) {
  Part part(nullptr);
  // Covers CR LF followed by a whole second header, a lone LF in the value and a lone CR in the
  // name, as either character could end the header line early.
  for (auto [name, value] :
       {std::pair{"X-A", "v\r\nX-Evil: 1"}, std::pair{"X-A", "v\n"}, std::pair{"X-A\r", "v"}}) {
    EXPECT_THROW(part.Header(name, value), EQZHttpClient);
  }
  EXPECT_EQ(part.Headers(), "");
}

TEST(TDataReaderTest, ChunkedReadsAndSeeksGiveTheOnePassBytes) {
  Part root(nullptr);
  root.SetMultipart("multipart/mixed");
  // At 5000 bytes the part spans several reads of at most 600, and the running alphabet makes a
  // read that is off by one byte visible.
  std::string big(5000, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
  root.AddPart()->SetBody("text/plain", StreamOf(big));
  // A read that reaches this empty body has to go on to the next part: a result of 0 here would
  // end the loop below too soon.
  root.AddPart()->SetBody("", StreamOf(""));
  root.AddPart()->SetBody("application/octet-stream", StreamOf(big.substr(0, 777)));
  Reader one_pass(root);
  const std::string expected = ReadAll(one_pass);
  ASSERT_EQ(static_cast<std::int64_t>(expected.size()), one_pass.Size());

  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    // Each round puts a new reader on the same tree, whose streams earlier rounds have already
    // read, so a reader must set their positions itself.
    Reader reader(root);
    const auto size = static_cast<int>(reader.Size());
    const int start = std::uniform_int_distribution<int>(-10, size + 10)(random);
    // A target outside the body is clamped, not refused: -4 gives 0, and Size + 4 gives Size.
    const auto at = reader.Seek(start, rtl::SeekOrigin::kBegin);
    ASSERT_EQ(at, std::clamp(start, 0, size));
    std::string got;
    char buffer[600];
    while (const std::size_t n =
               reader.Read(buffer, std::uniform_int_distribution<std::size_t>(1, 600)(random))) {
      got.append(buffer, n);
      if (got.size() % 3 == 0) reader.Seek(0, rtl::SeekOrigin::kCurrent);  // a no-op seek
    }
    // A start at or past the end gives at == Size, for which substr returns an empty string rather
    // than throwing.
    ASSERT_EQ(got, expected.substr(static_cast<std::size_t>(at))) << "from " << at;
  }
}

TEST(TDataReaderTest, EndsAndRefusesWrites) {
  Part root(nullptr);
  Reader empty(root);
  EXPECT_EQ(empty.Size(), 0);

  auto stream = std::make_unique<rtl::MemoryStream>(rtl::Bytes{'a', 'b', 'c'});
  stream->Seek(0, rtl::SeekOrigin::kEnd);
  root.SetBody("", std::move(stream));
  EXPECT_TRUE(root.AsBytes().empty());  // AsBytes copies from the current position
  Reader reader(root);
  EXPECT_EQ(ReadAll(reader), "abc");  // the reader sends the stream whole
  // One back from the end of three bytes is 2, so the next read gives the last byte alone.
  EXPECT_EQ(reader.Seek(-1, rtl::SeekOrigin::kEnd), 2);
  EXPECT_EQ(ReadAll(reader), "c");
  // The reader stands at 3 after that read; 3 + 10 is clamped to 3.
  EXPECT_EQ(reader.Seek(10, rtl::SeekOrigin::kCurrent), 3);
  char c;
  EXPECT_EQ(reader.Read(&c, 1), 0u);
  EXPECT_THAT([&] { reader.Write("x", 1); },
              ThrowsMessage<rtl::NotImplemented>(StrEq("TDataReader.Write")));
}

TEST(TQZHttpRequestBodyTest, NavigatesNestedMultiparts) {
  TQZHttpClient client("example.com");
  auto request = client.Post("/upload");
  EXPECT_THAT([&] { request.BodyNextPart(); },
              ThrowsMessage<EQZHttpClient>(StrEq("Body is not multipart")));
  // Right after BodyBeginMultipart, BodyNextPart opens the first child; after Body it opens a
  // sibling. So "a" becomes the root's first part, the nested multipart its second, and "b" the
  // only part of the nested one.
  request.BodyBeginMultipart("multipart/related")
      .BodyNextPart()
      .Header("X-Part", "1")
      .Body("a")
      .BodyNextPart()
      .BodyBeginMultipart()
      .BodyNextPart()
      .Body("b")
      .BodyEndMultipart()                       // leaf b -> nested multipart
      .BodyEndMultipart();                      // nested multipart -> root
  EXPECT_THAT([&] { request.BodyNextPart(); },  // the root has no siblings
              ThrowsMessage<EQZHttpClient>(StrEq("Body is not multipart")));
  TQZHttpRequest::TData* data = request.Get();
  // An ASSERT, because the lines below index into Parts and must not run with fewer entries.
  ASSERT_EQ(data->Body->Parts().size(), 2u);
  const Part& nested = *data->Body->Parts()[1];
  // BodyBeginMultipart without an argument chose multipart/mixed.
  EXPECT_EQ(nested.Headers(), "Content-Type: multipart/mixed; boundary=" + nested.Boundary());
  ASSERT_EQ(nested.Parts().size(), 1u);
  EXPECT_EQ(data->Body->Parts()[0]->Headers(),
            "X-Part: 1\r\nContent-Type: text/plain; charset=utf-8");
}

}  // namespace
}  // namespace qz
