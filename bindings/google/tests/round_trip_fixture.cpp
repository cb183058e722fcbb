/*
 * Checks the request that the loopback server recorded last, either as a multipart upload or as
 * plain media, and checks that a refused call sends nothing. MultipartParts splits the body
 * strictly by its boundary, and ExpectMetadataThenMedia compares the two parts it returns. The
 * service call must have finished before the upload checks, because they read the last request.
 */
#include "bindings/google/tests/round_trip_fixture.h"

#include <gmock/gmock.h>

#include "core/datatypes/errors.h"

namespace qz::bindings_testing {

std::vector<MultipartPart> MultipartParts(const qz::testing::RecordedRequest& request) {
  const std::string content_type = request.Header("Content-Type");
  const std::string key = "; boundary=";
  const auto at = content_type.find(key);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no boundary in Content-Type: " << content_type;
    return {};
  }
  // The line break belongs to the delimiter: boundary=x gives CR LF "--x", which the body must
  // start with too.
  const std::string delimiter = "\r\n--" + content_type.substr(at + key.size());
  const std::string& body = request.body;
  std::vector<MultipartPart> parts;
  std::size_t pos = 0;
  while (body.compare(pos, delimiter.size(), delimiter) == 0) {
    pos += delimiter.size();
    // Compares up to the end of the body, so bytes after the closing boundary count as broken
    // framing.
    if (body.compare(pos, std::string::npos, "--\r\n") == 0) return parts;
    const auto blank = body.find("\r\n\r\n", pos);
    const auto next = body.find(delimiter, pos);
    if (body.compare(pos, 2, "\r\n") != 0 || blank == std::string::npos ||
        next == std::string::npos || blank > next) {
      break;
    }
    // The headers keep the CR LF of their last line, which the header checks search for.
    parts.push_back(
        {body.substr(pos + 2, blank + 2 - (pos + 2)), body.substr(blank + 4, next - blank - 4)});
    pos = next;
  }
  ADD_FAILURE() << "broken multipart framing: " << body;
  return {};
}

void RoundTripTest::ExpectMetadataThenMedia(const std::string& json, const std::string& media_type,
                                            const std::string& media) const {
  const qz::testing::RecordedRequest sent = Sent();
  EXPECT_THAT(sent.Header("Content-Type"), ::testing::StartsWith("multipart/related; boundary="));
  const auto parts = MultipartParts(sent);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_THAT(parts[0].headers, ::testing::HasSubstr("Content-Type: application/json\r\n"));
  EXPECT_EQ(WithoutBlanks(parts[0].body), json);
  EXPECT_THAT(parts[1].headers, ::testing::HasSubstr("Content-Type: " + media_type + "\r\n"));
  EXPECT_EQ(parts[1].body, media);
}

void RoundTripTest::ExpectMediaOnly(const std::string& media_type, const std::string& media) const {
  const qz::testing::RecordedRequest sent = Sent();
  EXPECT_EQ(sent.Header("Content-Type"), media_type);
  EXPECT_EQ(sent.body, media);
}

void RoundTripTest::ExpectRefusedBeforeSending(const std::function<void()>& execute) const {
  // Comparing with an earlier count lets this run after other requests.
  const auto sent_before = server_.RequestCount();
  EXPECT_THROW(execute(), EQZRestError);
  EXPECT_EQ(server_.RequestCount(), sent_before);
}

}  // namespace qz::bindings_testing
