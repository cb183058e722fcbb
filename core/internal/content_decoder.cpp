#include "core/internal/content_decoder.h"

#include <zlib.h>

#include <algorithm>
#include <new>

#include "platform/rtl/ascii_text.h"

namespace qz::core_internal {
namespace {

constexpr std::size_t kOutputBytes = 16384;
// The two bytes that open a gzip member (RFC 1952 section 2.3.1).
constexpr std::string_view kGzipMagic = "\x1f\x8b";

// Whether two bytes open a zlib stream (RFC 1950 section 2.2): deflate, and a header check that
// holds. Servers also send "deflate" as a raw deflate stream, which libcurl accepts too.
bool OpensZlibStream(std::string_view lead) {
  const unsigned cmf = static_cast<unsigned char>(lead[0]);
  const unsigned flg = static_cast<unsigned char>(lead[1]);
  return (cmf & 0x0f) == 8 && (cmf >> 4) <= 7 && (cmf * 256 + flg) % 31 == 0;
}

}  // namespace

// One coding undone: a gzip body of one member or more, or one deflate stream (zlib or raw).
class ContentDecoder::Stage {
 public:
  explicit Stage(bool gzip) : gzip_(gzip), name_(gzip ? "gzip" : "deflate") {}
  ~Stage() {
    if (open_) inflateEnd(&stream_);
  }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  std::string Feed(std::string_view bytes, const Sink& sink) {
    while (!bytes.empty()) {
      std::size_t used = 0;
      if (inside_) {
        std::string fault = Inflate(bytes, sink, used);
        if (!fault.empty()) return fault;
        bytes.remove_prefix(used);
        continue;
      }
      // The first two bytes of a stream say what it is; they may come apart.
      const std::size_t take = std::min(bytes.size(), 2 - lead_.size());
      lead_.append(bytes.substr(0, take));
      bytes.remove_prefix(take);
      if (lead_.size() < 2) return {};
      if (ended_ && (!gzip_ || lead_ != kGzipMagic)) return Named("has bytes after its end");
      Start();
      const std::string lead = std::move(lead_);
      lead_.clear();
      std::string fault = Inflate(lead, sink, used);
      if (!fault.empty()) return fault;
      if (used < lead.size()) return Named("has bytes after its end");
    }
    return {};
  }

  std::string Finish() const {
    if (inside_) return Named("was cut before its end");
    if (lead_.empty()) return ended_ ? std::string() : Named("is empty");
    // One byte after a gzip member may open the next one.
    return ended_ && lead_[0] != kGzipMagic[0] ? Named("has bytes after its end")
                                               : Named("was cut before its end");
  }

 private:
  // Opens the next stream: the first, or a gzip member after the one that ended.
  void Start() {
    const int window = gzip_ ? 15 + 16 : OpensZlibStream(lead_) ? 15 : -15;
    if (open_) inflateEnd(&stream_);
    stream_ = z_stream{};
    open_ = inflateInit2(&stream_, window) == Z_OK;
    if (!open_) throw std::bad_alloc();
    inside_ = true;
  }

  // Inflates `bytes` into `sink` up to their end or the stream's; `used` is how many it took.
  // Returns "" or the fault.
  std::string Inflate(std::string_view bytes, const Sink& sink, std::size_t& used) {
    char out[kOutputBytes];
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream_.avail_in = static_cast<uInt>(bytes.size());
    for (;;) {
      stream_.next_out = reinterpret_cast<Bytef*>(out);
      stream_.avail_out = sizeof out;
      const int result = inflate(&stream_, Z_NO_FLUSH);
      const std::size_t produced = sizeof out - stream_.avail_out;
      used = bytes.size() - stream_.avail_in;
      if (result != Z_OK && result != Z_BUF_ERROR && result != Z_STREAM_END) {
        return Named("is damaged (" +
                     std::string(stream_.msg != nullptr ? stream_.msg : "no stream") + ")");
      }
      if (produced != 0) sink(std::string_view(out, produced));
      if (result == Z_STREAM_END) {
        inside_ = false;
        ended_ = true;
        return {};
      }
      if (stream_.avail_in == 0 && stream_.avail_out != 0) return {};
    }
  }

  std::string Named(const std::string& fault) const {
    return "The answer's " + name_ + " body " + fault;
  }

  const bool gzip_;
  const std::string name_;
  z_stream stream_{};
  bool open_ = false;
  bool inside_ = false;  // a stream has begun and not ended
  bool ended_ = false;   // a stream has ended (a gzip member may follow)
  std::string lead_;     // the first bytes of the next stream, until they say what it is
};

ContentDecoder::ContentDecoder(std::string_view encodings) {
  std::vector<std::unique_ptr<Stage>> applied;
  while (!encodings.empty()) {
    const std::size_t comma = encodings.find(',');
    const std::string_view coding = rtl::TrimBlanks(encodings.substr(0, comma));
    encodings = comma == std::string_view::npos ? std::string_view() : encodings.substr(comma + 1);
    if (rtl::SameText(coding, "gzip") || rtl::SameText(coding, "x-gzip")) {
      applied.push_back(std::make_unique<Stage>(true));
    } else if (rtl::SameText(coding, "deflate")) {
      applied.push_back(std::make_unique<Stage>(false));
    }
  }
  // The coding applied last is undone first.
  for (auto it = applied.rbegin(); it != applied.rend(); ++it) stages_.push_back(std::move(*it));
}

ContentDecoder::~ContentDecoder() = default;

std::string ContentDecoder::Feed(std::string_view bytes, const Sink& sink) {
  if (!fault_.empty()) return fault_;
  fault_ = FeedFrom(0, bytes, sink);
  return fault_;
}

std::string ContentDecoder::FeedFrom(std::size_t stage, std::string_view bytes, const Sink& sink) {
  if (stage == stages_.size()) {
    sink(bytes);
    return {};
  }
  std::string inner;
  std::string fault = stages_[stage]->Feed(bytes, [&](std::string_view decoded) {
    if (inner.empty()) inner = FeedFrom(stage + 1, decoded, sink);
  });
  return fault.empty() ? inner : fault;
}

std::string ContentDecoder::Finish() const {
  if (!fault_.empty()) return fault_;
  for (const auto& stage : stages_) {
    std::string fault = stage->Finish();
    if (!fault.empty()) return fault;
  }
  return {};
}

}  // namespace qz::core_internal
