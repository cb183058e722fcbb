// A test fixture for typed round trips of a binding package: the service under test is pointed at
// a loopback server that answers with scripted responses and records what was sent.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "bindings/google/tests/loopback_service.h"
#include "core/datatypes/upload_download.h"
#include "platform/rtl/stream.h"
#include "tests/support/loopback_server.h"

namespace qz::bindings_testing {

struct MultipartPart {
  std::string headers;  // the header lines, each ended by CR LF
  std::string body;
};

// The parts of a multipart request, read with the boundary of its Content-Type: every part framed
// by CR LF "--" boundary CR LF, its headers and a blank line, and the body closed by the boundary
// followed by "--". A body that breaks the framing fails the test and gives no parts.
std::vector<MultipartPart> MultipartParts(const qz::testing::RecordedRequest& request);

class RoundTripTest : public ::testing::Test {
 protected:
  // Points `service` at the loopback server, which answers `json` next.
  void Serve(TQZRestService& service, const std::string& json) {
    ServeFrom(service, server_);
    server_.Enqueue(qz::testing::ScriptedResponse::Json(json));
  }
  // Points `service` at the loopback server, which answers with the bytes `text` next.
  void ServeText(TQZRestService& service, const std::string& text) {
    ServeFrom(service, server_);
    server_.Enqueue(qz::testing::ScriptedResponse::Text(200, "OK", text));
  }
  qz::testing::RecordedRequest Sent() const { return server_.LastRequest(); }

  // Checks that the last request was a multipart upload of two parts: the JSON metadata `json`
  // (compared without blanks), then the media `media` of type `media_type`.
  void ExpectMetadataThenMedia(const std::string& json, const std::string& media_type,
                               const std::string& media) const;
  // Checks that the last request was a simple upload: the body is `media`, sent as `media_type`.
  void ExpectMediaOnly(const std::string& media_type, const std::string& media) const;
  // Checks that `execute` throws EQZRestError before it sends anything.
  void ExpectRefusedBeforeSending(const std::function<void()>& execute) const;

  // An upload of `media` as `media_type`, read from a stream that the fixture keeps.
  QZUpload UploadOf(const std::string& media, const std::string& media_type) {
    QZUpload upload(&upload_streams_.emplace_back(rtl::Bytes(media.begin(), media.end())));
    upload.SetMimeType(media_type);
    return upload;
  }

  static rtl::MemoryStream StreamOf(const std::string& text) {
    return rtl::MemoryStream(rtl::Bytes(text.begin(), text.end()));
  }
  static std::string TextOf(const rtl::MemoryStream& stream) {
    return std::string(stream.Data().begin(), stream.Data().end());
  }

  qz::testing::LoopbackServer server_;

 private:
  std::list<rtl::MemoryStream> upload_streams_;
};

}  // namespace qz::bindings_testing
