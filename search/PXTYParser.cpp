/*
 * Drives lexers and parsers from tables that a concrete pair supplies. Characters flow from a
 * TYStream through TYLex, whose scanning loop collects the longest text a rule accepts and runs
 * that rule's action; the token an action returns becomes the lookahead of TYParser, which shifts
 * it or reduces by a rule. Lexer and stream must agree on push-back, because the scanner reads
 * past a match and gives the surplus back. TSegment is a separate value list with a bounded,
 * purely numeric capacity that can be saved and loaded.
 */
#include "search/PXTYParser.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/baselib/filer.h"
#include "platform/baselib/utf.h"
#include "search/internal/cp1252.h"

namespace qz {
namespace {

std::u16string Decimal(int value) {
  std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

// ---- TSegment -------------------------------------------------------------------------------

TSegmentData::~TSegmentData() = default;

TSegment::~TSegment() { Clear(); }

void TSegment::Clear() {
  list_.clear();
  list_.shrink_to_fit();
  capacity_ = 0;
}

void TSegment::Grow() {
  // Capacity runs 0, 8, 16, 24, 56, 88, 120, 152, 190 and so on. A step beyond kMaxCount is
  // refused by SetCapacity, and AddCode then drops its value.
  int delta = capacity_ > 128 ? capacity_ / 4 : capacity_ > 16 ? 32 : 8;
  SetCapacity(capacity_ + delta);
}

void TSegment::AddCode(TSegmentValue value) {
  if (Count() == capacity_) Grow();
  if (Count() >= capacity_) return;  // at the limit
  list_.push_back(std::move(value));
}

void TSegment::AddCodes(std::initializer_list<TSegmentValue> values) {
  for (const auto& v : values) AddCode(v);
}

void TSegment::AddSegment(const TSegment& seg) {
  if (&seg == this) {
    // Appending to `list_` while iterating over it would invalidate the iterators, so a segment
    // added to itself is read from a copy.
    std::vector<TSegmentValue> copy = list_;
    for (auto& v : copy) AddCode(std::move(v));
    return;
  }
  for (const auto& v : seg.list_) AddCode(v);
}

void TSegment::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  list_.erase(list_.begin() + index);
}

TSegmentValue TSegment::Pop() {
  if (list_.empty()) return {};
  TSegmentValue last = std::move(list_.back());
  list_.pop_back();
  return last;
}

TSegmentValue TSegment::GetLastCode() const {
  return list_.empty() ? TSegmentValue{} : list_.back();
}

void TSegment::SetLastCode(TSegmentValue value) {
  if (!list_.empty()) list_.back() = std::move(value);
}

int TSegment::ParamsCount() const {
  // Scans from the end so that the last marker wins. For 7, marker, 5, 9 the marker is at index 1
  // and the result is 4 - 1 - 1 = 2.
  for (int i = Count() - 1; i >= 0; --i) {
    const auto* v = std::get_if<int32_t>(&list_[i]);
    if (v != nullptr && *v == kSegmentParamsMarker) return Count() - 1 - i;
  }
  return -1;
}

TSegmentValue TSegment::GetParam(int index, TSegmentValue def) const {
  int n = ParamsCount();
  if (index < 1 || index > n) return def;
  // With 7, marker, 5, 9 there are two parameters, so index 1 reads slot 4 - 2 - 1 + 1 = 2, the
  // value 5. Without a marker `n` is -1 and the range test above has already returned `def`.
  return list_[Count() - n - 1 + index];
}

void TSegment::SetCount(int count) {
  if (count < 0 || count > kMaxCount) return;
  // Raised first so that Count() never exceeds the capacity. Slots added by the resize are empty
  // values, which Save refuses until they are set.
  if (count > capacity_) SetCapacity(count);
  list_.resize(count);
}

void TSegment::SetCapacity(int capacity) {
  // The capacity may not drop below the count; no memory is reserved here, only the number
  // changes.
  if (capacity < Count() || capacity > kMaxCount || capacity == capacity_) return;
  capacity_ = capacity;
}

TSegmentValue TSegment::GetCode(int index) const {
  if (index < 0 || index >= Count()) return {};
  return list_[index];
}

void TSegment::SetCode(int index, TSegmentValue value) {
  if (index < 0 || index >= Count()) return;
  list_[index] = std::move(value);
}

bool TSegment::Save(TWriter& writer) const {
  try {
    writer.WriteListBegin();
    for (const auto& v : list_) {
      if (const auto* i = std::get_if<int32_t>(&v)) {
        writer.WriteInteger(*i);
      } else if (const auto* d = std::get_if<double>(&v)) {
        writer.WriteFloat(*d);
      } else if (const auto* s = std::get_if<std::u16string>(&v)) {
        writer.WriteString(*s);
      } else {
        return false;
      }
    }
    writer.WriteListEnd();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TSegment::Load(TReader& reader) {
  // The old content goes before anything is read, so a failed load leaves the values read up to
  // the failure.
  Clear();
  try {
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
      switch (reader.NextValue()) {
        case TValueType::vaInt8:
        case TValueType::vaInt16:
        case TValueType::vaInt32:
          AddCode(reader.ReadInteger());
          break;
        case TValueType::vaDouble:
        case TValueType::vaSingle:
          AddCode(reader.ReadFloat());
          break;
        case TValueType::vaString: {
          // 8-bit strings are in Windows-1252, the code page older saved code wrote terms in;
          // strings are saved as UTF-16 and keep every character.
          const std::u16string latin1 = reader.ReadString();
          AddCode(search_internal::FromCp1252(std::string(latin1.begin(), latin1.end())));
          break;
        }
        case TValueType::vaWString:
        case TValueType::vaUTF8String:
          AddCode(reader.ReadString());
          break;
        default:
          return false;  // a kind a segment does not hold: stop rather than skip blindly
      }
    }
    reader.ReadListEnd();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// ---- Streams --------------------------------------------------------------------------------

TYStream::~TYStream() = default;

bool TYStream::yywrap() { return true; }

TYConStream::TYConStream() : TYConStream(stdin, stdout) {}

TYConStream::TYConStream(std::FILE* input, std::FILE* output) : yyinput_(input), yyoutput_(output) {
  yylineno = 0;
}

TYConStream::~TYConStream() {
  // The files are only flushed, not closed; closing them is left to whoever opened them.
  if (yyoutput_ != nullptr) std::fflush(yyoutput_);
}

void TYConStream::Write(std::u16string_view text) {
  std::string utf8 = baselib::Utf16ToUtf8(text);
  std::fwrite(utf8.data(), 1, utf8.size(), yyoutput_);
}

void TYConStream::fatal(const std::u16string& msg) {
  Write(u"Fatal error: " + msg + u"\n");
  std::fflush(yyoutput_);
  std::exit(1);
}

char16_t TYConStream::get_char() {
  // A new line is read only when nothing is pushed back and the current line is used up, so
  // console input is never read more than a line ahead.
  if (pushed_back_.empty() && line_pos_ >= yyline.size() && yyinput_ != nullptr &&
      !std::feof(yyinput_)) {
    std::string line;
    int ch = 0;
    bool got_any = false;
    while ((ch = std::fgetc(yyinput_)) != EOF) {
      got_any = true;
      if (ch == '\n') break;
      line.push_back(static_cast<char>(ch));
    }
    if (got_any) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // A last line without a line feed gets one too: a file holding just "ab" yields a, b, a line
      // feed and then 0.
      yyline = baselib::Utf8ToUtf16(line) + u"\n";
      line_pos_ = 0;
      ++yylineno;
      yycolno = 1;
    }
  }
  char16_t c = 0;
  if (!pushed_back_.empty()) {
    c = pushed_back_.back();
    pushed_back_.pop_back();
  } else if (line_pos_ < yyline.size()) {
    c = yyline[line_pos_++];
  } else {
    return 0;
  }
  ++yycolno;
  return c;
}

void TYConStream::unget_char(char16_t c) {
  // NOTE: the unread rest of a long line stays in yyline, so only characters given back count
  // against the push-back limit and nothing is stored beyond it.
  if (pushed_back_.size() >= kPushBackSize) {
    fatal(u"input buffer overflow");
  }
  pushed_back_.push_back(c);
  --yycolno;
}

void TYConStream::put_char(char16_t c) {
  if (c == 0) return;
  if (c == u'\n') {
    std::fputc('\n', yyoutput_);
  } else {
    Write(std::u16string_view(&c, 1));
  }
  std::fflush(yyoutput_);
}

void TYConStream::yyclear() {
  pushed_back_.clear();
  // Skips the rest of the current line, so the next get_char reads a fresh one.
  line_pos_ = yyline.size();
}

void TYConStream::message(const std::u16string& msg) {
  Write(msg + u"\n");
  std::fflush(yyoutput_);
}

// Unlike the console version this returns to the caller, so code that reports a fatal error must
// still leave by itself, as yymark and yymatch do.
void TYVCLStream::fatal(const std::u16string& msg) { message(msg); }

char16_t TYVCLStream::get_char() {
  char16_t c = 0;
  if (aInStream.Read(&c, 2) != 2) {
    // Past the end: NUL, and the position still moves so that unget_char stays symmetric.
    c = 0;
    aInStream.Seek(aInStream.Position() + 2, rtl::SeekOrigin::kBegin);
  }
  if (c == u'\n') {
    ++yylineno;
    yycolno = 0;
  } else {
    ++yycolno;
  }
  return c;
}

void TYVCLStream::unget_char(char16_t c) {
  if (aInStream.Position() < 2) return;
  // The character is stepped back over rather than stored, so the next read returns what the
  // stream holds and `c` only steers the counters.
  aInStream.Seek(-2, rtl::SeekOrigin::kCurrent);
  if (c == u'\n') {
    --yylineno;
  } else {
    --yycolno;
  }
}

void TYVCLStream::put_char(char16_t c) { aOutStream.Write(&c, 2); }

void TYVCLStream::yyclear() { aInStream.TakeData(); }

bool TYVCLStream::yywrap() { return true; }

void TYVCLStream::message(const std::u16string& msg) {
  std::u16string line = msg + u"\n";
  aOutStream.Write(line.data(), static_cast<size_t>(line.size() * 2));
}

void TYVCLStream::LoadFromStrings(const std::vector<std::u16string>& lines) {
  aInStream.TakeData();
  std::u16string text;
  // The lines "a" and "b" become a, LF, b, LF, LF, NUL, NUL: 7 characters or 14 bytes.
  for (const auto& line : lines) text += line + u"\n";
  text += u"\n";
  text.push_back(0);
  text.push_back(0);
  aInStream.Write(text.data(), static_cast<size_t>(text.size() * 2));
  // Writing leaves the position at the end, so it is moved back for the lexer to read from the
  // first character.
  aInStream.Seek(0, rtl::SeekOrigin::kBegin);
}

void TYVCLStream::SaveToStrings(std::vector<std::u16string>& lines) {
  lines.clear();
  const auto& bytes = aOutStream.Data();
  std::u16string text(bytes.size() / 2, u'\0');
  std::copy_n(bytes.data(), text.size() * 2, reinterpret_cast<uint8_t*>(text.data()));
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // Steps over the line feed. A final one opens no extra line: "a", LF, "b", LF gives two lines,
    // while two line feeds in a row give an empty line between.
    start = end + 1;
  }
}

// ---- TYLex ----------------------------------------------------------------------------------

TYLex::TYLex(TYStream* aYStream) : FYStream(aYStream) {}

TYLex::~TYLex() = default;

void TYLex::fatal(const std::u16string& msg) {
  if (FYStream != nullptr) FYStream->fatal(msg);
}

char16_t TYLex::get_char() { return FYStream != nullptr ? FYStream->get_char() : 0; }

void TYLex::unget_char(char16_t c) {
  if (FYStream != nullptr) FYStream->unget_char(c);
}

void TYLex::put_char(char16_t c) {
  if (FYStream != nullptr) FYStream->put_char(c);
}

void TYLex::message(const std::u16string& msg) {
  if (FYStream != nullptr) FYStream->message(msg);
}

void TYLex::echo() {
  for (char16_t c : yytext) put_char(c);
}

// Keeps the current text as a prefix that yynew puts in front of the next token: after "ab", a
// following "c" is seen as "abc".
void TYLex::yymore() { yystext = yytext; }

void TYLex::yyless(int n) {
  n = std::clamp(n, 0, yyleng());
  // Gives characters back last first so they are read again in their old order: "abcd" cut to 2
  // returns d, then c, and the next read yields c.
  for (int i = yyleng() - 1; i >= n; --i) unget_char(yytext[i]);
  yytext.resize(n);
}

// Undoes the cut made by yyfind: the text is read back up to the full scanned length, and the
// rejected rule leaves the match stack so that the next yyfind tries the one below it.
void TYLex::reject() {
  yyreject = true;
  for (int i = yyleng(); i < yysleng; ++i) {
    yytext.push_back(get_char());
  }
  if (yymatches > 0) --yymatches;
}

void TYLex::returnn(int n) {
  yyretval = n;
  yydone = true;
}

void TYLex::returnc(char16_t c) { returnn(c); }

void TYLex::start(int state) { yysstate = state; }

bool TYLex::yywrap() {
  if (FYStream != nullptr) FYStream->yywrap();
  return true;
}

void TYLex::yynew() {
  // A zero yylastchar means nothing was consumed, so the line-start flag keeps its value.
  if (yylastchar != 0) yylstate = yylastchar == u'\n' ? 1 : 0;
  // Start states come in pairs: with yysstate 2, scanning begins in state 2 within a line and in
  // state 3 at the start of one.
  yystate = yysstate + yylstate;
  yytext = yystext;
  yystext.clear();
  yymatches = 0;
  yydone = false;
}

void TYLex::yyscan() {
  yyactchar = get_char();
  yytext.push_back(yyactchar);
}

void TYLex::yymark(int n) {
  if (n < 1 || n > kMaxRules) {
    fatal(u"too many rules");
    return;
  }
  // Records where the rule's text would end. A later mark for the same rule overwrites it, so the
  // longest one stands.
  yypos[n] = yyleng();
}

void TYLex::yymatch(int n) {
  if (yymatches >= kMaxMatches) {
    fatal(u"match stack overflow");
    return;
  }
  yystack[yymatches++] = n;
}

bool TYLex::yyfind(int& n) {
  yyreject = false;
  // A recorded length of 0 counts as no mark, so a rule cannot win with empty text.
  auto marked = [&](int rule) { return rule >= 1 && rule <= kMaxRules && yypos[rule] != 0; };
  while (yymatches > 0 && !marked(yystack[yymatches - 1])) --yymatches;
  if (yymatches == 0) {
    yyless(0);
    yylastchar = 0;
    return false;
  }
  // Saved before yyless shortens the text, because reject needs the full scanned length.
  yysleng = yyleng();
  n = yystack[yymatches - 1];
  yyless(yypos[n]);
  // Used up here, so the rule needs a new mark before it can be chosen again.
  yypos[n] = 0;
  yylastchar = yytext.empty() ? 0 : yytext.back();
  return true;
}

// Handles a character no rule matched by copying it to the output. False means the input has
// ended; the next scan then counts as the start of a line.
bool TYLex::yydefault() {
  yyreject = false;
  yyactchar = get_char();
  bool found = yyactchar != 0;
  if (found) {
    put_char(yyactchar);
  } else {
    yylstate = 1;
  }
  yylastchar = yyactchar;
  return found;
}

void TYLex::yyclear() {
  if (FYStream != nullptr) FYStream->yyclear();
  yysstate = 0;
  yylstate = 1;
  yylastchar = 0;
  yytext.clear();
  yystext.clear();
}

int TYLex::RunScanner(const TYLexTables& tables) {
  const int state_count = static_cast<int>(tables.states.size());
  do {
    yynew();
    for (;;) {
      if (yystate < 0 || yystate >= state_count) break;
      const TYLexState& st = tables.states[yystate];
      for (int i = st.mark_lo; i <= st.mark_hi; ++i) yymark(tables.marks[i]);
      // Pushed in reverse so that the first table entry ends on top: for rules 3 and 7 in that
      // order, 7 goes first and 3 wins. Matches from later states lie above these, which makes
      // longer text win over rule order.
      for (int i = st.match_hi; i >= st.match_lo; --i) yymatch(tables.matches[i]);
      if (st.trans_lo > st.trans_hi) break;
      yyscan();
      const uint8_t code = yyactchar > 0xFF && tables.classify_wide != nullptr
                               ? tables.classify_wide(yyactchar)
                               : static_cast<uint8_t>(yyactchar & 0xFF);
      int next = -1;
      for (int i = st.trans_lo; i <= st.trans_hi; ++i) {
        if (tables.transitions[i].chars.Has(code)) {
          next = tables.transitions[i].next;
          break;
        }
      }
      // The character that led nowhere is already in yytext; yyfind gives it back along with
      // anything else past the match.
      if (next < 0) break;
      yystate = next;
    }
    if (yyfind(yyrule)) {
      // Repeats only while an action calls reject and another match is left on the stack.
      do {
        yyaction(yyrule);
      } while (yyreject && yyfind(yyrule));
    } else if (!yydefault() && yywrap()) {
      // Reached at end of input: the start state returns to 0 and the parser gets token 0.
      yyclear();
      returnn(0);
    }
  } while (!yydone);
  return yyretval;
}

// ---- TYParser -------------------------------------------------------------------------------

bool TYParserTables::Action(int state, int sym, int& act) const {
  // A false result leaves `act` untouched; RunParser relies on this to keep yyn at 0 on a syntax
  // error.
  const TYParseState& st = states[state];
  for (int i = st.action_lo; i <= st.action_hi; ++i) {
    if (actions[i].sym == sym) {
      act = actions[i].act;
      return true;
    }
  }
  return false;
}

bool TYParserTables::Goto(int state, int sym, int& next) const {
  const TYParseState& st = states[state];
  for (int i = st.goto_lo; i <= st.goto_hi; ++i) {
    if (gotos[i].sym == sym) {
      next = gotos[i].state;
      return true;
    }
  }
  return false;
}

TYParser::TYParser(TYLex* aYLex) : FYLex(aYLex) {}

TYParser::~TYParser() = default;

int TYParser::Getyylineno() const {
  return FYLex != nullptr && FYLex->FYStream != nullptr ? FYLex->FYStream->yylineno : 0;
}

int TYParser::Getyycolno() const {
  return FYLex != nullptr && FYLex->FYStream != nullptr ? FYLex->FYStream->yycolno : 0;
}

int TYParser::yylex() { return FYLex != nullptr ? FYLex->yylex() : 0; }

void TYParser::yyerror(const std::u16string& msg) {
  if (FYLex != nullptr) FYLex->message(msg + u" at line " + Decimal(Getyylineno() + 1));
  if (FErrorProc) FErrorProc(*this);
}

// -1 means no lookahead is held, so the parser calls yylex when it next needs one.
void TYParser::yyclearin() { yychar = -1; }

// This and the next two only set a flag, which RunParser examines after the action has returned
// and the rule's entries have been popped.
void TYParser::yyaccept() { yyflag = YYSFlag::yyfaccept; }

void TYParser::yyabort() { yyflag = YYSFlag::yyfabort; }

void TYParser::yyerrlab() { yyflag = YYSFlag::yyferror; }

// Ends recovery early, so the next syntax error is reported instead of being passed over silently.
void TYParser::yyerrok() { yyerrflag = 0; }

int TYParser::RunParser(const TYParserTables& t) {
  yystate = 0;
  yychar = -1;
  yynerrs = 0;
  yyerrflag = 0;
  yysp = 0;
  yydebug = false;

  enum class Step { kPush, kNext, kError };
  Step step = Step::kPush;
  for (;;) {
    if (step == Step::kPush) {
      // The first push fills entry 1, so a yysp of 0 during recovery means the stack is exhausted.
      if (++yysp > kMaxDepth) {
        yyerror(u"yyparse stack overflow");
        return 1;
      }
      yys[yysp] = yystate;
      StoreValue(yysp);
      step = Step::kNext;
    }
    if (step == Step::kNext) {
      int default_action = t.states[yystate].default_action;
      // A state with a default reduction does not need the lookahead, so no token is read before
      // that rule's action has run.
      if (default_action == 0 && yychar < 0) {
        yychar = yylex();
        if (yychar < 0) yychar = 0;
      }
      yyn = default_action;
      if (yyn == 0 && !t.Action(yystate, yychar, yyn)) {
        if (yyerrflag == 0) yyerror(u"syntax error");
        step = Step::kError;
      } else if (yyn > 0) {
        yystate = yyn;
        yychar = -1;
        // Must take the token's value before the next yylex call replaces it; the push that
        // follows stores it on the value stack.
        ShiftValue();
        // Three tokens must be shifted after an error before a new one is reported.
        if (yyerrflag > 0) --yyerrflag;
        step = Step::kPush;
        continue;
      } else if (yyn == 0) {
        return 0;
      } else {
        const int rule = -yyn;
        yyflag = YYSFlag::yyfnone;
        // Runs before the pop so that the action can still use the rule's values. With yysp 10 and
        // length 3 these are entries 8 to 10; then the goto is looked up from entry 7 and the
        // result is pushed as entry 8.
        yyaction(rule);
        yysp -= t.rules[rule].len;
        if (t.Goto(yys[yysp], t.rules[rule].sym, yyn)) yystate = yyn;
        switch (yyflag) {
          case YYSFlag::yyfaccept:
            return 0;
          case YYSFlag::yyfabort:
            return 1;
          case YYSFlag::yyferror:
            // Recovery requested by an action starts without a message, since yyerror is called
            // only for errors found in the tables.
            step = Step::kError;
            break;
          case YYSFlag::yyfnone:
            step = Step::kPush;
            continue;
        }
      }
    }
    // Step::kError
    if (yyerrflag == 0) ++yynerrs;
    if (yyerrflag <= 2) {
      // Drops states until one can shift the error token, then goes on from the state that shift
      // leads to; if none can, parsing fails.
      yyerrflag = 3;
      while (yysp > 0 && !(t.Action(yys[yysp], kErrorToken, yyn) && yyn > 0)) --yysp;
      if (yysp == 0) return 1;
      yystate = yyn;
      step = Step::kPush;
    } else {
      // A count still at 3 means no token was shifted since the last error, so the offending token
      // is discarded. The end token cannot be skipped, which keeps this from looping forever.
      if (yychar == 0) return 1;
      yychar = -1;
      step = Step::kNext;
    }
  }
}

}  // namespace qz
