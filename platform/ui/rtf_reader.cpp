#include "platform/ui/rtf_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace qz::ui {
namespace {

constexpr std::string_view kRtfStart = "{\\rtf";
// Control words longer than this are read to their end and ignored.
constexpr std::size_t kMaxWordLength = 32;
// Digits of a parameter past this many are read and ignored.
constexpr int kMaxParameterDigits = 10;
constexpr char32_t kReplacement = 0xFFFD;

// Code page 1252 from 0x80 to 0x9F; the five unassigned bytes keep their own value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes from 0xA0 up equal their code points, as ASCII does, so only 0x80 to 0x9F need the table:
// 0x80 gives U+20AC. The parameter is unsigned because a negative char would miss the range test.
char32_t FromCp1252(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kCp1252High[byte - 0x80];
  return byte;
}

// Groups whose content is not text.
constexpr std::string_view kSkippedDestinations[] = {"bkmkend",
                                                     "bkmkstart",
                                                     "colorschememapping",
                                                     "colortbl",
                                                     "datastore",
                                                     "docvar",
                                                     "fldinst",
                                                     "filetbl",
                                                     "fonttbl",
                                                     "footer",
                                                     "footerf",
                                                     "footerl",
                                                     "footerr",
                                                     "footnote",
                                                     "generator",
                                                     "header",
                                                     "headerf",
                                                     "headerl",
                                                     "headerr",
                                                     "info",
                                                     "latentstyles",
                                                     "listoverridetable",
                                                     "listtable",
                                                     "mmathPr",
                                                     "nonshppict",
                                                     "object",
                                                     "pgdsctbl",
                                                     "pict",
                                                     "revtbl",
                                                     "rsidtbl",
                                                     "stylesheet",
                                                     "tc",
                                                     "template",
                                                     "themedata",
                                                     "userprops",
                                                     "xe",
                                                     "xmlnstbl"};

struct NamedCharacter {
  std::string_view word;
  char32_t ch;
};
constexpr NamedCharacter kNamedCharacters[] = {
    {"bullet", 0x2022},  {"emdash", 0x2014},    {"emspace", 0x2003}, {"endash", 0x2013},
    {"enspace", 0x2002}, {"ldblquote", 0x201C}, {"lquote", 0x2018},  {"rdblquote", 0x201D},
    {"rquote", 0x2019},  {"par", U'\n'},        {"line", U'\n'},     {"sect", U'\n'},
    {"page", U'\n'},     {"tab", U'\t'},        {"cell", U'\t'}};

// Expects no surrogates: Utf16Unit joins or replaces them first. Each continuation byte carries
// six bits, so U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

// Independent of the locale, so a byte above 127 never counts as part of a control word.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// OpenGroup copies the enclosing state, so a nested group inherits format and skipping; CloseGroup
// drops the copy, which undoes whatever the group changed. In "{a{\b b}c}" only the b is bold.
struct GroupState {
  RtfCharFormat format;
  bool skip = false;
  int fallback_length = 1;  // characters after "\uN" that stand in for it ("\ucN")
};

// Holds only a view of the input, so the bytes must stay alive until Read returns.
class Reader {
 public:
  explicit Reader(std::string_view data) : data_(data) {}

  RtfDocument Read() {
    while (pos_ < data_.size() && !done_) Step();
    FlushSurrogate();
    // The outermost closing brace and the depth limit both set done_, so this reports only input
    // that ran out too early. Input that never opened a group gives no error.
    if (!done_ && document_.error.empty() && !groups_.empty()) {
      document_.error = "The rich text ends inside a group";
    }
    return std::move(document_);
  }

 private:
  void Step() {
    const char c = data_[pos_++];
    switch (c) {
      case '{':
        OpenGroup();
        break;
      case '}':
        CloseGroup();
        break;
      case '\\':
        Control();
        break;
      case '\r':
      case '\n':
        break;
      default:
        Literal(FromCp1252(static_cast<unsigned char>(c)));
    }
  }

  void OpenGroup() {
    FlushSurrogate();
    pending_fallback_ = 0;
    // With 64 groups open, the next "{" stops the reading, and the runs read so far stay in the
    // document. The message spells the limit out, so it has to change together with kMaxRtfDepth.
    if (static_cast<int>(groups_.size()) >= kMaxRtfDepth) {
      document_.error = "The rich text nests groups deeper than 64";
      done_ = true;
      return;
    }
    groups_.push_back(groups_.empty() ? GroupState{} : groups_.back());
  }

  void CloseGroup() {
    // Must come before the pop, so that the U+FFFD for a lone surrogate takes this group's format
    // and not the enclosing one's.
    FlushSurrogate();
    pending_fallback_ = 0;
    // A "}" with no group open pops nothing but still ends the reading.
    if (!groups_.empty()) groups_.pop_back();
    if (groups_.empty()) done_ = true;  // the document's own group ended
  }

  void Control() {
    if (pos_ >= data_.size()) return;
    const char c = data_[pos_];
    if (IsLetter(c)) return Word();
    ++pos_;
    switch (c) {
      case '\'':
        return HexCharacter();
      case '*':
        // Covers the rest of this group and the groups nested in it, and ends when the group is
        // popped.
        if (!groups_.empty()) groups_.back().skip = true;
        return;
      case '\\':
      case '{':
      case '}':
        return Literal(static_cast<unsigned char>(c));
      case '~':
        return Literal(0x00A0);
      case '_':
        return Literal(0x2011);
      // A backslash before a line break means a paragraph break. With CR LF the CR is taken here
      // and Step drops the LF, so only one break results.
      case '\r':
      case '\n':
        return Literal(U'\n');
      default:
        Fallback();  // "\-" and unknown symbols give no text
        return;
    }
  }

  void Word() {
    const std::size_t start = pos_;
    while (pos_ < data_.size() && IsLetter(data_[pos_])) ++pos_;
    const std::string_view word = data_.substr(start, pos_ - start);
    bool has_parameter = false;
    std::int64_t parameter = 0;
    bool negative = false;
    // A minus sign belongs to the word only when a digit follows: "\b-x" is the word "b" and then
    // the text "-x".
    if (pos_ + 1 < data_.size() && data_[pos_] == '-' && IsDigit(data_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    // Ten digits fit easily in 64 bits, so a long number cannot overflow. The digits past them are
    // still consumed, or they would turn up as text.
    for (int digits = 0; pos_ < data_.size() && IsDigit(data_[pos_]); ++pos_, ++digits) {
      has_parameter = true;
      if (digits < kMaxParameterDigits) parameter = parameter * 10 + (data_[pos_] - '0');
    }
    if (negative) parameter = -parameter;
    // One space after a control word is its delimiter and not text; a second space is text.
    if (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
    if (word.size() > kMaxWordLength) {
      Fallback();
      return;
    }
    Apply(word, has_parameter, parameter);
  }

  void Apply(std::string_view word, bool has_parameter, std::int64_t parameter) {
    if (word == "bin") {  // raw bytes follow: never read as rich text
      const auto length = static_cast<std::size_t>(std::max<std::int64_t>(parameter, 0));
      pos_ += std::min(length, data_.size() - pos_);
      return;
    }
    if (groups_.empty()) return;
    GroupState& group = groups_.back();
    // "\b" and "\b1" switch a format on, "\b0" switches it off.
    const bool on = !has_parameter || parameter != 0;
    if (Fallback()) return;  // a control word counts as one stand-in character too
    if (word == "u") {
      // A signed or unsigned 16-bit unit; anything wider stands for no known character.
      const bool in_range = parameter >= -32768 && parameter <= 65535;
      // Units above 32767 may be written as negative numbers: -10179 + 65536 = 55357, which is
      // 0xD83D.
      const auto unit = static_cast<char32_t>(!in_range       ? kReplacement
                                              : parameter < 0 ? parameter + 65536
                                                              : parameter);
      if (!group.skip) Utf16Unit(unit);
      pending_fallback_ = group.fallback_length;
      return;
    }
    if (word == "b") {
      group.format.bold = on;
    } else if (word == "i") {
      group.format.italic = on;
    } else if (word == "ul") {
      group.format.underline = on;
    } else if (word == "ulnone") {
      group.format.underline = false;
    } else if (word == "plain") {
      group.format = {};
    } else if (word == "uc") {
      group.fallback_length = static_cast<int>(std::clamp<std::int64_t>(parameter, 0, 16));
    } else if (std::find(std::begin(kSkippedDestinations), std::end(kSkippedDestinations), word) !=
               std::end(kSkippedDestinations)) {
      // The group is still read to its end rather than jumped over, since its inner braces must be
      // matched to find where it closes.
      group.skip = true;
    } else {
      // A word that is not in this table either is ignored.
      for (const NamedCharacter& named : kNamedCharacters) {
        if (named.word == word) return Text(named.ch);
      }
    }
  }

  void HexCharacter() {
    int value = 0;
    for (int i = 0; i < 2; ++i) {
      // "\'e9" gives 14 * 16 + 9 = 233. A character that is no hex digit is not consumed, so a
      // brace in its place still opens or closes a group.
      const int digit = pos_ < data_.size() ? HexValue(data_[pos_]) : -1;
      if (digit < 0) {
        Fallback();
        return;
      }
      value = value * 16 + digit;
      ++pos_;
    }
    Literal(FromCp1252(static_cast<unsigned char>(value)));
  }

  // A character that may stand in for the previous "\uN": skipped then, else text.
  void Literal(char32_t ch) {
    if (Fallback()) return;
    Text(ch);
  }

  // Counts one stand-in character after "\uN"; true while one was due.
  bool Fallback() {
    if (pending_fallback_ == 0) return false;
    --pending_fallback_;
    return true;
  }

  void Utf16Unit(char32_t unit) {
    if (unit >= 0xDC00 && unit <= 0xDFFF && high_surrogate_ != 0) {
      // 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      const char32_t ch = 0x10000 + ((high_surrogate_ - 0xD800) << 10) + (unit - 0xDC00);
      high_surrogate_ = 0;
      return Append(ch);
    }
    // A waiting high surrogate whose partner did not come becomes U+FFFD before the new unit is
    // handled.
    FlushSurrogate();
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      high_surrogate_ = unit;
    } else {
      Text(unit >= 0xDC00 && unit <= 0xDFFF ? kReplacement : unit);
    }
  }

  void FlushSurrogate() {
    if (high_surrogate_ == 0) return;
    high_surrogate_ = 0;
    Append(kReplacement);
  }

  void Text(char32_t ch) {
    if (groups_.empty() || groups_.back().skip) return;
    FlushSurrogate();
    Append(ch);
  }

  void Append(char32_t ch) {
    // Tested here as well as in Text, because Utf16Unit and FlushSurrogate also call Append
    // directly.
    if (ch == 0 || groups_.empty() || groups_.back().skip) return;
    const RtfCharFormat& format = groups_.back().format;
    // A run starts only when a character is about to go into it, which keeps every run non-empty
    // and neighbours different. A format switched on and off with no text between leaves no trace.
    if (document_.runs.empty() || !(document_.runs.back().format == format)) {
      document_.runs.push_back({{}, format});
    }
    AppendUtf8(document_.runs.back().text, ch);
  }

  std::string_view data_;
  std::size_t pos_ = 0;
  bool done_ = false;
  // The innermost group is last; empty before the first "{" and after the last "}".
  std::vector<GroupState> groups_;
  int pending_fallback_ = 0;
  // 0 while no high surrogate is waiting.
  char32_t high_surrogate_ = 0;
  RtfDocument document_;
};

}  // namespace

std::string RtfDocument::PlainText() const {
  std::string text;
  for (const RtfRun& run : runs) text += run.text;
  return text;
}

// substr cuts to the available length, so shorter input simply compares unequal. Nothing may stand
// before the brace, not even a space.
bool IsRichText(std::string_view data) { return data.substr(0, kRtfStart.size()) == kRtfStart; }

RtfDocument ReadRtf(std::string_view data) { return Reader(data).Read(); }

// The reason for an early stop is not passed on: broken input gives the text read up to that
// point.
std::string RtfToPlainText(std::string_view data) {
  return IsRichText(data) ? ReadRtf(data).PlainText() : std::string(data);
}

}  // namespace qz::ui
