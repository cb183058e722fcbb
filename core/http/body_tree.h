// The body tree of a TQZHttpRequest and the read-only stream that serialises it. The root part
// holds the HTTP header lines and either one body stream or a multipart list of child parts, each
// with its own header lines and its own stream or nested list. TDataReader produces the exact
// body bytes on demand, so the size is known before sending and no content is copied into one
// block.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/http/http_request.h"
#include "platform/qz_export.h"
#include "platform/rtl/bytes.h"
#include "platform/rtl/stream.h"

namespace qz {

class QZ_EXPORT TQZHttpRequest::TDataPart {
 public:
  // An empty part; it does not add itself to the parent's list (AddPart does).
  explicit TDataPart(TDataPart* parent);
  ~TDataPart();
  TDataPart(const TDataPart&) = delete;
  TDataPart& operator=(const TDataPart&) = delete;

  bool IsMultipart() const { return multipart_; }
  bool IsRoot() const { return parent_ == nullptr; }
  TDataPart* Parent() const { return parent_; }
  // Header lines "name: value" joined by CR LF, without a trailing CR LF.
  const std::string& Headers() const { return headers_; }
  const std::string& Boundary() const { return boundary_; }
  const std::vector<std::unique_ptr<TDataPart>>& Parts() const { return parts_; }
  rtl::Stream* Stream() const { return stream_; }

  // Throws EQZHttpClient when the name or value holds CR, LF or NUL.
  void Header(std::string_view name, std::string_view value);
  // Adds "Content-Type" when `content_type` is not empty. A null stream gives empty content.
  void SetBody(std::string_view content_type, rtl::Stream* stream);
  void SetBody(std::string_view content_type, std::unique_ptr<rtl::Stream> stream);
  // Makes this part multipart with a new random boundary and the header
  // "Content-Type: <content_type>; boundary=<boundary>".
  void SetMultipart(std::string_view content_type);
  // Appends a new child and returns it (owned by this part).
  TDataPart* AddPart();

  // The serialised content of this part; leaf streams are copied from their current position.
  rtl::Bytes AsBytes() const;
  void WriteTo(rtl::Stream& out) const;

  // Throw EQZHttpClient "Body already set" / "Body is not multipart".
  void CheckBody() const;
  void CheckMultipart() const;

 private:
  void MarkBodySet(std::string_view content_type);

  TDataPart* parent_;
  std::string headers_;
  bool body_set_ = false;
  bool multipart_ = false;
  rtl::Stream* stream_ = nullptr;
  std::unique_ptr<rtl::Stream> owned_stream_;
  std::string boundary_;
  std::vector<std::unique_ptr<TDataPart>> parts_;
};

// A read-only stream over a body tree, sized when it is built. Leaf streams are read from offset 0
// up to the size they had then; a leaf of unknown size (0: a FIFO, /dev/stdin, a /proc file; any
// on sysfs) is read to its end into a temporary file first, waiting for a FIFO's writer, and sent
// from there. A device is refused. The tree must not change while a reader exists.
class QZ_EXPORT TQZHttpRequest::TDataReader : public rtl::Stream {
 public:
  // Throws rtl::FileOpenError for a device, EQZHttpClient past MaxSpooledBodyBytes, read errors.
  explicit TDataReader(const TDataPart& body);
  ~TDataReader() override;

  // Throws EQZHttpClient when a leaf gives fewer bytes than its size ("The file "<path>" ended
  // after <n> of its <size> bytes", or "A body stream ..." for a stream that is no file): the
  // body would go out shorter than announced.
  std::size_t Read(void* buffer, std::size_t count) override;
  // Throws rtl::NotImplemented "TDataReader.Write".
  std::size_t Write(const void* buffer, std::size_t count) override;
  // Clamps the target to 0..Size().
  std::int64_t Seek(std::int64_t offset, rtl::SeekOrigin origin) override;
  std::int64_t Size() override { return size_; }

 private:
  struct Item {
    enum Kind : std::uint8_t { kStream = 1, kFrame = 2, kClosing = 3, kEnd = 4 } kind;
    std::string bytes;  // delimiter and header block of frames and closings
    rtl::Stream* stream = nullptr;
    std::int64_t offset = 0;  // where the item begins in the body
    std::int64_t length = 0;
  };

  void AddItems(const TDataPart& part);
  void Add(Item::Kind kind, std::string bytes, rtl::Stream* stream = nullptr,
           std::int64_t stream_length = 0);

  std::vector<Item> items_;
  std::vector<std::unique_ptr<rtl::Stream>> drained_;  // copies of leaves whose size read 0
  std::size_t current_ = 0;
  bool stream_positioned_ = false;
  std::int64_t size_ = 0;
  std::int64_t position_ = 0;
};

}  // namespace qz
