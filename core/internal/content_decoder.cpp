#include "core/internal/content_decoder.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>

#include "platform/rtl/ascii_text.h"

namespace qz::core_internal {
namespace {

// The two bytes that open a gzip member (RFC 1952 section 2.3.1).
constexpr std::string_view kGzipMagic = "\x1f\x8b";

// Whether two bytes open a zlib stream (RFC 1950 section 2.2): deflate, and a header check that
// holds. Servers also send "deflate" as a raw deflate stream, which libcurl accepts too.
bool OpensZlibStream(std::string_view lead) {
  const unsigned cmf = static_cast<unsigned char>(lead[0]);
  const unsigned flg = static_cast<unsigned char>(lead[1]);
  return (cmf & 0x0f) == 8 && (cmf >> 4) <= 7 && (cmf * 256 + flg) % 31 == 0;
}

// The codings of a Content-Encoding list, trimmed, in the order given; empty ones included.
std::vector<std::string_view> Codings(std::string_view encodings) {
  std::vector<std::string_view> codings;
  while (!encodings.empty()) {
    const std::size_t comma = encodings.find(',');
    codings.push_back(rtl::TrimBlanks(encodings.substr(0, comma)));
    encodings = comma == std::string_view::npos ? std::string_view() : encodings.substr(comma + 1);
  }
  return codings;
}

}  // namespace

// One coding undone, a step at a time into a buffer of its own: a gzip body of one member or
// more, or one deflate stream (zlib or raw).
class ContentDecoder::Stage {
 public:
  explicit Stage(bool gzip)
      : gzip_(gzip),
        name_(gzip ? "gzip" : "deflate"),
        out_(std::make_unique_for_overwrite<char[]>(kStepBytes)) {}
  ~Stage() {
    if (open_) inflateEnd(&stream_);
  }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // What to undo next; what the stage was given before has been used up.
  void Give(std::string_view bytes) { input_ = bytes; }

  // Undoes the next step: the bytes it gave, in the stage's buffer until its next step; empty once
  // the stage needs more input, or has failed (Fault; the step that failed gives what came before
  // the fault).
  std::string_view Step() {
    while (fault_.empty()) {
      std::size_t used = 0;
      if (!inside_) {
        // The first two bytes of a stream say what it is; they may come apart.
        if (input_.empty()) return {};
        const std::size_t take = std::min(input_.size(), 2 - lead_.size());
        lead_.append(input_.substr(0, take));
        input_.remove_prefix(take);
        if (lead_.size() < 2) return {};
        if (ended_ && (!gzip_ || lead_ != kGzipMagic)) return Fail("has bytes after its end");
        Start();
        const std::string lead = std::move(lead_);
        lead_.clear();
        const std::size_t produced = Inflate(lead, used);
        if (fault_.empty() && used < lead.size()) return Fail("has bytes after its end");
        if (produced != 0) return {out_.get(), produced};
        continue;
      }
      if (input_.empty() && !more_out_) return {};
      const std::size_t produced = Inflate(input_, used);
      input_.remove_prefix(used);
      if (produced != 0) return {out_.get(), produced};
      // zlib moves on whenever it has input and room; the end of a stream is looked past above.
      if (inside_ && used == 0 && !input_.empty()) return Fail("is damaged (no progress)");
      if (inside_ && input_.empty()) return {};
    }
    return {};
  }

  const std::string& Fault() const { return fault_; }

  std::string Finish() const {
    if (inside_) return Named("was cut before its end");
    if (lead_.empty()) return ended_ ? std::string() : Named("is empty");
    // One byte after a gzip member may open the next one; nothing follows a deflate stream.
    return ended_ && (!gzip_ || lead_[0] != kGzipMagic[0]) ? Named("has bytes after its end")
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

  // One call of inflate over `bytes` into the buffer; `used` is how many it took. Returns how
  // many bytes it gave.
  std::size_t Inflate(std::string_view bytes, std::size_t& used) {
    const std::size_t given = std::min<std::size_t>(bytes.size(), std::numeric_limits<uInt>::max());
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream_.avail_in = static_cast<uInt>(given);
    stream_.next_out = reinterpret_cast<Bytef*>(out_.get());
    stream_.avail_out = static_cast<uInt>(kStepBytes);
    const int result = inflate(&stream_, Z_NO_FLUSH);
    used = given - stream_.avail_in;
    if (result != Z_OK && result != Z_BUF_ERROR && result != Z_STREAM_END) {
      // What came before the fault is given still: the codings inside see the same bytes however
      // the body comes, and the first fault in them is the one named.
      Fail("is damaged (" + std::string(stream_.msg != nullptr ? stream_.msg : "no stream") + ")");
      return kStepBytes - stream_.avail_out;
    }
    // A full buffer may leave more of the stream for the next step, without new input.
    more_out_ = stream_.avail_out == 0;
    if (result == Z_STREAM_END) {
      inside_ = false;
      ended_ = true;
      more_out_ = false;
    }
    return kStepBytes - stream_.avail_out;
  }

  std::string_view Fail(const std::string& fault) {
    fault_ = Named(fault);
    return {};
  }

  std::string Named(const std::string& fault) const {
    return "The answer's " + name_ + " body " + fault;
  }

  const bool gzip_;
  const std::string name_;
  const std::unique_ptr<char[]> out_;  // kStepBytes
  z_stream stream_{};
  bool open_ = false;
  bool inside_ = false;    // a stream has begun and not ended
  bool ended_ = false;     // a stream has ended (a gzip member may follow)
  bool more_out_ = false;  // the last step filled the buffer
  std::string lead_;       // the first bytes of the next stream, until they say what it is
  std::string_view input_;
  std::string fault_;
};

std::string ContentDecoder::StackFault(std::string_view encodings) {
  std::size_t codings = 0;
  for (const std::string_view coding : Codings(encodings)) codings += !coding.empty();
  if (codings <= kMaxCodings) return {};
  return "The answer stacks " + std::to_string(codings) + " content codings, more than " +
         std::to_string(kMaxCodings);
}

ContentDecoder::ContentDecoder(std::string_view encodings) : fault_(StackFault(encodings)) {
  if (!fault_.empty()) return;
  // The coding applied last is undone first.
  const std::vector<std::string_view> codings = Codings(encodings);
  for (auto it = codings.rbegin(); it != codings.rend(); ++it) {
    if (rtl::SameText(*it, "gzip") || rtl::SameText(*it, "x-gzip")) {
      stages_.push_back(std::make_unique<Stage>(true));
    } else if (rtl::SameText(*it, "deflate")) {
      stages_.push_back(std::make_unique<Stage>(false));
    }
  }
}

ContentDecoder::~ContentDecoder() = default;

std::string ContentDecoder::Feed(std::string_view bytes, const Sink& sink, const Pace& pace) {
  if (!fault_.empty()) return fault_;
  if (stages_.empty()) {
    sink(bytes);
    return {};
  }
  try {
    // Each stage undoes what the one before gave until it needs more, then that one goes on.
    stages_.front()->Give(bytes);
    std::size_t at = 0;
    for (;;) {
      if (pace) pace();
      Stage& stage = *stages_[at];
      const std::string_view out = stage.Step();
      if (!out.empty()) {
        if (at + 1 == stages_.size()) {
          sink(out);
        } else {
          stages_[++at]->Give(out);
        }
      } else if (!stage.Fault().empty()) {
        return fault_ = stage.Fault();
      } else if (at == 0) {
        return {};
      } else {
        --at;
      }
    }
  } catch (...) {
    // Bytes that some stages hold were not undone: the body cannot go on from here.
    fault_ = "The answer's body was not decoded to its end";
    throw;
  }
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
