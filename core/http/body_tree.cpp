#include "core/http/body_tree.h"

#include <linux/magic.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/http/http_errors.h"
#include "core/http/spooled_body_limit.h"
#include "core/internal/multipart_boundary.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/file_stream.h"
#include "platform/rtl/private_file.h"
#include "platform/rtl/temporary_stream.h"

namespace qz {
namespace {

// Header blocks and delimiters go out as 7-bit ASCII: each non-ASCII character becomes one '?'.
std::string ToAscii(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else if (c >= 0xC0 || (c & 0xC0) != 0x80) {
      out += '?';  // a lead byte (or a stray byte); continuation bytes add nothing
    }
  }
  return out;
}

// CR LF "--" boundary CR LF, then the child's header lines and CR LF, then one more CR LF.
std::string FrameOf(const std::string& boundary, const TQZHttpRequest::TDataPart& child) {
  std::string frame = "\r\n--" + boundary + "\r\n";
  if (!child.Headers().empty()) frame += ToAscii(child.Headers()) + "\r\n";
  return frame + "\r\n";
}

std::string ClosingOf(const std::string& boundary) { return "\r\n--" + boundary + "--\r\n"; }

// Whether `source` is a FIFO or pipe, after a read that gave its end: one whose writer has not
// come yet reads so, as a file stream opens a FIFO without waiting for its writer. Waits, as `cat`
// or `curl -T` wait for a writer, until one has written into it or closed it.
bool AwaitedWriter(const rtl::Stream& source) {
  const auto* file = dynamic_cast<const rtl::FileStream*>(&source);
  struct stat info {};
  if (file == nullptr || ::fstat(file->Handle(), &info) != 0 || !S_ISFIFO(info.st_mode)) {
    return false;
  }
  pollfd entry{file->Handle(), POLLIN, 0};
  while (::poll(&entry, 1, -1) < 0 && errno == EINTR) {
  }
  return true;
}

// The source as errors name it.
std::string SourceName(const rtl::Stream& source) {
  const auto* file = dynamic_cast<const rtl::FileStream*>(&source);
  return file != nullptr ? "The file \"" + file->Path() + "\"" : std::string("A body stream");
}

// A device is refused as a source before a byte is read, as the other readers of named files
// refuse it: /dev/zero or /dev/urandom would be read without end, a disk read whole.
void RefuseDevice(const rtl::Stream& source) {
  const auto* file = dynamic_cast<const rtl::FileStream*>(&source);
  struct stat info {};
  if (file != nullptr && ::fstat(file->Handle(), &info) == 0 &&
      (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))) {
    throw rtl::FileOpenError(file->Path(), "Not a regular file");
  }
}

// Whether the size `source` states says nothing of what it holds: 0 (a FIFO, a pipe, a /proc
// file), or any size of a file on a pseudo file system that shows a whole block for every file
// (sysfs shows 4096).
bool SizeUnknown(const rtl::Stream& source, std::int64_t size) {
  if (size == 0) return true;
  const auto* file = dynamic_cast<const rtl::FileStream*>(&source);
  struct statfs info {};
  if (file == nullptr || ::fstatfs(file->Handle(), &info) != 0) return false;
  switch (static_cast<unsigned long>(info.f_type)) {
    case SYSFS_MAGIC:
    case PROC_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
      return true;
    default:
      return false;
  }
}

// What a source holds, read to its end from where it stands into a temporary file, at most
// `limit` bytes; null when it holds nothing.
std::unique_ptr<rtl::Stream> DrainedCopy(rtl::Stream& source, std::uint64_t limit) {
  std::vector<char> block(64 * 1024);
  std::size_t got = source.Read(block.data(), block.size());
  if (got == 0 && AwaitedWriter(source)) got = source.Read(block.data(), block.size());
  if (got == 0) return nullptr;
  auto copy = std::make_unique<rtl::TemporaryStream>();
  std::uint64_t kept = 0;
  do {
    if (got > limit - kept) {
      throw EQZHttpClient(SourceName(source) + " gives more than " + std::to_string(limit) +
                          " bytes, the most a body source of unknown size may spool");
    }
    copy->Write(block.data(), got);
    kept += got;
  } while ((got = source.Read(block.data(), block.size())) > 0);
  return copy;
}

// Why a body cannot go out whole: its source gave `given` of the `announced` bytes.
std::string EndedEarly(const rtl::Stream& source, std::int64_t given, std::int64_t announced) {
  return SourceName(source) + " ended after " + std::to_string(given) + " of its " +
         std::to_string(announced) + " bytes";
}

}  // namespace

// --- TDataPart ---

TQZHttpRequest::TDataPart::TDataPart(TDataPart* parent) : parent_(parent) {}

TQZHttpRequest::TDataPart::~TDataPart() = default;

void TQZHttpRequest::TDataPart::Header(std::string_view name, std::string_view value) {
  // Header injection guard (DESIGN, fault fixes): a line break would start a new header, and a
  // NUL would silently cut the line where curl takes it as a C string.
  const auto refuse = [&](std::string_view what) {
    std::string shown = ToAscii(name);
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return c >= 0 && c < ' '; }, '?');
    throw EQZHttpClient("Header \"" + shown + "\" holds " + std::string(what));
  };
  if (name.find_first_of("\r\n") != std::string_view::npos ||
      value.find_first_of("\r\n") != std::string_view::npos) {
    refuse("CR or LF");
  }
  if (name.find('\0') != std::string_view::npos || value.find('\0') != std::string_view::npos) {
    refuse("NUL");
  }
  if (!headers_.empty()) headers_ += "\r\n";
  headers_.append(name);
  headers_ += ": ";
  headers_.append(value);
}

void TQZHttpRequest::TDataPart::MarkBodySet(std::string_view content_type) {
  CheckBody();
  if (!content_type.empty()) Header("Content-Type", content_type);
  body_set_ = true;
}

void TQZHttpRequest::TDataPart::SetBody(std::string_view content_type, rtl::Stream* stream) {
  MarkBodySet(content_type);
  stream_ = stream;
}

void TQZHttpRequest::TDataPart::SetBody(std::string_view content_type,
                                        std::unique_ptr<rtl::Stream> stream) {
  MarkBodySet(content_type);
  owned_stream_ = std::move(stream);
  stream_ = owned_stream_.get();
}

void TQZHttpRequest::TDataPart::SetMultipart(std::string_view content_type) {
  CheckBody();
  std::string boundary = core_internal::NewMultipartBoundary();
  Header("Content-Type", std::string(content_type) + "; boundary=" + boundary);
  boundary_ = std::move(boundary);
  multipart_ = true;
  body_set_ = true;
}

TQZHttpRequest::TDataPart* TQZHttpRequest::TDataPart::AddPart() {
  CheckMultipart();
  parts_.push_back(std::make_unique<TDataPart>(this));
  return parts_.back().get();
}

void TQZHttpRequest::TDataPart::CheckBody() const {
  if (body_set_) throw EQZHttpClient("Body already set");
}

void TQZHttpRequest::TDataPart::CheckMultipart() const {
  if (!multipart_) throw EQZHttpClient("Body is not multipart");
}

void TQZHttpRequest::TDataPart::WriteTo(rtl::Stream& out) const {
  if (multipart_) {
    for (const auto& child : parts_) {
      const std::string frame = FrameOf(boundary_, *child);
      out.Write(frame.data(), frame.size());
      child->WriteTo(out);
    }
    const std::string closing = ClosingOf(boundary_);
    out.Write(closing.data(), closing.size());
  } else if (stream_ != nullptr) {
    char chunk[1024];
    while (const std::size_t n = stream_->Read(chunk, sizeof chunk)) out.Write(chunk, n);
  }
}

rtl::Bytes TQZHttpRequest::TDataPart::AsBytes() const {
  rtl::MemoryStream out;
  WriteTo(out);
  return out.TakeData();
}

// --- TDataReader ---

TQZHttpRequest::TDataReader::TDataReader(const TDataPart& body) {
  AddItems(body);
  Add(Item::kEnd, {});
  size_ = items_.back().offset;
}

TQZHttpRequest::TDataReader::~TDataReader() = default;

void TQZHttpRequest::TDataReader::Add(Item::Kind kind, std::string bytes, rtl::Stream* stream,
                                      std::int64_t stream_length) {
  const std::int64_t offset = items_.empty() ? 0 : items_.back().offset + items_.back().length;
  const std::int64_t length =
      kind == Item::kStream ? stream_length : static_cast<std::int64_t>(bytes.size());
  items_.push_back(Item{kind, std::move(bytes), stream, offset, length});
}

void TQZHttpRequest::TDataReader::AddItems(const TDataPart& part) {
  if (part.IsMultipart()) {
    for (const auto& child : part.Parts()) {
      Add(Item::kFrame, FrameOf(part.Boundary(), *child));
      AddItems(*child);
    }
    Add(Item::kClosing, ClosingOf(part.Boundary()));
  } else if (part.Stream() != nullptr) {
    rtl::Stream* stream = part.Stream();
    RefuseDevice(*stream);
    std::int64_t size = stream->Size();
    // A size of 0 need not mean empty: a pipe or a /proc file tells no size, nor does a sysfs
    // file's 4096. The copy is sized by what the source held, and a 307 or 308 sends it again
    // from the copy.
    if (SizeUnknown(*stream, size)) {
      size = 0;
      if (std::unique_ptr<rtl::Stream> copy = DrainedCopy(*stream, MaxSpooledBodyBytes())) {
        stream = copy.get();
        size = stream->Size();
        drained_.push_back(std::move(copy));
      }
    }
    Add(Item::kStream, {}, stream, size);
  }
}

std::size_t TQZHttpRequest::TDataReader::Read(void* buffer, std::size_t count) {
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count && position_ < size_) {
    while (items_[current_ + 1].offset <= position_) {
      ++current_;
      stream_positioned_ = false;
    }
    const Item& item = items_[current_];
    const std::int64_t inner = position_ - item.offset;
    const std::int64_t left = items_[current_ + 1].offset - position_;
    const auto want = static_cast<std::size_t>(
        std::min<std::int64_t>(left, static_cast<std::int64_t>(count - done)));
    std::size_t got = want;
    if (item.kind == Item::kStream) {
      if (!stream_positioned_) {
        item.stream->Seek(inner, rtl::SeekOrigin::kBegin);
        stream_positioned_ = true;
      }
      got = item.stream->Read(out + done, want);
      if (got == 0) throw EQZHttpClient(EndedEarly(*item.stream, inner, item.length));
    } else {
      std::memcpy(out + done, item.bytes.data() + inner, want);
    }
    done += got;
    position_ += static_cast<std::int64_t>(got);
  }
  return done;
}

std::size_t TQZHttpRequest::TDataReader::Write(const void*, std::size_t) {
  throw rtl::NotImplemented("TDataReader.Write");
}

std::int64_t TQZHttpRequest::TDataReader::Seek(std::int64_t offset, rtl::SeekOrigin origin) {
  std::int64_t target = offset;
  if (origin == rtl::SeekOrigin::kCurrent) target += position_;
  if (origin == rtl::SeekOrigin::kEnd) target += size_;
  target = std::clamp<std::int64_t>(target, 0, size_);
  if (target == position_) return position_;
  position_ = target;
  // The last item that begins at or before the target, so empty items are skipped.
  const auto after =
      std::upper_bound(items_.begin(), items_.end(), target,
                       [](std::int64_t value, const Item& item) { return value < item.offset; });
  current_ = static_cast<std::size_t>(after - items_.begin()) - 1;
  stream_positioned_ = false;
  return position_;
}

}  // namespace qz
