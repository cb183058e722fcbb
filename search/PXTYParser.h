// Run time for table-driven lexers and LALR(1) parsers. TSegment is the growable value array that
// carries compiled code; TYStream is the character stream a lexer reads (TYConStream on the
// console, TYVCLStream in memory); TYLex holds the scanning primitives and the scanning loop,
// TYParser the parsing loop and its error reporting. A concrete pair supplies its tables (the
// TYLexTables and TYParserTables below) and its rule actions.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/qz_export.h"
#include "platform/rtl/stream.h"

namespace qz {

class TReader;
class TWriter;

// One value of a segment: empty, an integer, a float or a string.
using TSegmentValue = std::variant<std::monostate, int32_t, double, std::u16string>;

// The integer that marks the start of a parameter list in a segment.
inline constexpr int32_t kSegmentParamsMarker = INT32_MIN;

// An object the user attaches to a segment; the segment owns it.
class QZ_EXPORT TSegmentData {
 public:
  virtual ~TSegmentData();
};

class QZ_EXPORT TSegment {
 public:
  // Count and capacity range from 0 to this; requests outside are ignored.
  static constexpr int kMaxCount = 0x7FFFFFF;

  TSegment() = default;
  virtual ~TSegment();
  TSegment(const TSegment&) = delete;
  TSegment& operator=(const TSegment&) = delete;

  void Clear();
  void AddCode(TSegmentValue value);
  void AddCodes(std::initializer_list<TSegmentValue> values);
  // Appends copies of all of `seg`'s values.
  virtual void AddSegment(const TSegment& seg);
  void Delete(int index);
  // The last value, removed; empty on an empty segment.
  TSegmentValue Pop();
  TSegmentValue GetLastCode() const;
  void SetLastCode(TSegmentValue value);
  // The number of values after the last kSegmentParamsMarker, or -1 without one.
  int ParamsCount() const;
  // The index-th value (1-based) after the last marker, else `def`.
  TSegmentValue GetParam(int index, TSegmentValue def) const;
  // Replaces the content with a list read from `reader`; false on any reader error or on a value
  // of a kind a segment does not hold.
  bool Load(TReader& reader);
  // Writes the values as a list; false at the first empty value (the list stays unterminated)
  // or on a writer error.
  bool Save(TWriter& writer) const;

  int Count() const { return static_cast<int>(list_.size()); }
  void SetCount(int count);
  int Capacity() const { return capacity_; }
  void SetCapacity(int capacity);
  // The value at `index`; empty outside 0 to Count() - 1.
  TSegmentValue GetCode(int index) const;
  // Ignored outside 0 to Count() - 1.
  void SetCode(int index, TSegmentValue value);
  TSegmentValue operator[](int index) const { return GetCode(index); }

  std::unique_ptr<TSegmentData> Data;
  int lRes = 0;

 protected:
  virtual void Grow();

 private:
  // Only the first Count() slots are stored; the capacity is kept as a number.
  std::vector<TSegmentValue> list_;
  int capacity_ = 0;
};

// A character stream for a lexer. Characters are 16-bit; NUL means end of input.
class QZ_EXPORT TYStream {
 public:
  virtual ~TYStream();
  virtual void fatal(const std::u16string& msg) = 0;
  virtual char16_t get_char() = 0;
  virtual void unget_char(char16_t c) = 0;
  virtual void put_char(char16_t c) = 0;
  virtual void yyclear() = 0;
  virtual bool yywrap();
  virtual void message(const std::u16string& msg) = 0;

  int yylineno = 0;
  int yycolno = 0;
};

// The console stream: reads lines from a text input (UTF-8) and writes to a text output.
class QZ_EXPORT TYConStream : public TYStream {
 public:
  // Characters that can be pushed back at one time.
  static constexpr size_t kPushBackSize = 2048;

  TYConStream();  // standard input and output
  TYConStream(std::FILE* input, std::FILE* output);
  ~TYConStream() override;

  // Writes "Fatal error: " and `msg` as a line and ends the process with exit code 1.
  [[noreturn]] void fatal(const std::u16string& msg) override;
  char16_t get_char() override;
  void unget_char(char16_t c) override;
  void put_char(char16_t c) override;
  void yyclear() override;
  void message(const std::u16string& msg) override;

  std::u16string yyline;  // the line last read, with its line feed

 private:
  void Write(std::u16string_view text);
  std::FILE* yyinput_;
  std::FILE* yyoutput_;
  size_t line_pos_ = 0;         // next character of yyline
  std::u16string pushed_back_;  // a stack: the last character is returned first
};

// The in-memory stream: input and output are memory streams of 16-bit characters; every message
// and diagnostic becomes a line of the output.
class QZ_EXPORT TYVCLStream : public TYStream {
 public:
  void fatal(const std::u16string& msg) override;
  char16_t get_char() override;
  void unget_char(char16_t c) override;
  void put_char(char16_t c) override;
  void yyclear() override;
  bool yywrap() override;
  void message(const std::u16string& msg) override;

  // Fills the input with every line and a line feed, then one more line feed and two NULs.
  void LoadFromStrings(const std::vector<std::u16string>& lines);
  // Replaces `lines` with the lines of the output.
  void SaveToStrings(std::vector<std::u16string>& lines);

  rtl::MemoryStream aInStream;
  rtl::MemoryStream aOutStream;
};

// A set of 8-bit character codes.
struct TYCharSet {
  std::array<uint64_t, 4> bits{};
  constexpr bool Has(uint8_t c) const { return (bits[c >> 6] >> (c & 63)) & 1; }
};

// Builds a set from inclusive ranges of codes.
constexpr TYCharSet MakeCharSet(std::initializer_list<std::array<int, 2>> ranges) {
  TYCharSet set;
  for (auto [lo, hi] : ranges) {
    for (int c = lo; c <= hi; ++c) set.bits[c >> 6] |= uint64_t{1} << (c & 63);
  }
  return set;
}

struct TYLexTransition {
  TYCharSet chars;
  int next;
};

// Inclusive index ranges into the mark, match and transition tables; lo > hi is empty.
struct TYLexState {
  int mark_lo, mark_hi;
  int match_lo, match_hi;
  int trans_lo, trans_hi;
};

struct TYLexTables {
  std::span<const int> marks;
  std::span<const int> matches;
  std::span<const TYLexTransition> transitions;
  std::span<const TYLexState> states;
  // The 8-bit code whose classes a character above 255 takes; without it, its low byte.
  uint8_t (*classify_wide)(char16_t c) = nullptr;
};

class QZ_EXPORT TYLex {
 public:
  static constexpr int kMaxMatches = 1024;
  static constexpr int kMaxRules = 256;

  // `aYStream` is borrowed and may be null.
  explicit TYLex(TYStream* aYStream);
  virtual ~TYLex();
  TYLex(const TYLex&) = delete;
  TYLex& operator=(const TYLex&) = delete;

  virtual int yylex() = 0;
  virtual void echo();
  virtual void yymore();
  virtual void yyless(int n);
  virtual void reject();
  virtual void returnn(int n);
  virtual void returnc(char16_t c);
  virtual void start(int state);
  virtual bool yywrap();
  // The address of the concrete lexer's semantic value cell, whose type the concrete parser knows.
  virtual void* GetYYlvalPonter() = 0;

  void yynew();
  void yyscan();
  void yymark(int n);
  void yymatch(int n);
  bool yyfind(int& n);
  bool yydefault();
  void yyclear();
  void fatal(const std::u16string& msg);
  char16_t get_char();
  void unget_char(char16_t c);
  void put_char(char16_t c);
  void message(const std::u16string& msg);

  // The length of yytext. NOTE: kept as a full count, not an 8-bit one, so a long token stays one
  // token; the concrete lexer cuts what it stores.
  int yyleng() const { return static_cast<int>(yytext.size()); }

  TYStream* FYStream;
  std::u16string yystext;
  int yysstate = 0;
  int yylstate = 1;
  int yymatches = 0;
  std::array<int, kMaxMatches> yystack{};
  std::array<int, kMaxRules + 1> yypos{};  // indexed by rule number 1 to 256
  int yysleng = 0;
  std::u16string yytext;
  int yystate = 0;
  char16_t yyactchar = 0;
  char16_t yylastchar = 0;
  int yyrule = 0;
  bool yyreject = false;
  bool yydone = false;
  int yyretval = 0;

 protected:
  // The scanning loop over `tables`, calling yyaction for each matched rule.
  int RunScanner(const TYLexTables& tables);
  virtual void yyaction(int rule) = 0;
};

enum class YYSFlag { yyfnone, yyfaccept, yyfabort, yyferror };

struct TYAction {
  int sym;
  int act;  // > 0 shift to that state, < 0 reduce by that rule, 0 accept
};

struct TYGoto {
  int sym;
  int state;
};

struct TYParseState {
  int default_action;  // 0 for none, otherwise minus a rule number
  int action_lo, action_hi;
  int goto_lo, goto_hi;
};

struct TYRule {
  int len;
  int sym;
};

struct TYParserTables {
  std::span<const TYParseState> states;
  std::span<const TYAction> actions;
  std::span<const TYGoto> gotos;
  std::span<const TYRule> rules;  // indexed by rule number; entry 0 unused

  bool Action(int state, int sym, int& act) const;
  bool Goto(int state, int sym, int& next) const;
};

class QZ_EXPORT TYParser {
 public:
  // Height of the state and value stacks.
  static constexpr int kMaxDepth = 1024;
  static constexpr int kErrorToken = 256;

  // `aYLex` is borrowed and may be null.
  explicit TYParser(TYLex* aYLex);
  virtual ~TYParser();
  TYParser(const TYParser&) = delete;
  TYParser& operator=(const TYParser&) = delete;

  TYLex* YLex() const { return FYLex; }
  void SetYLex(TYLex* lex) { FYLex = lex; }
  int Getyylineno() const;
  int Getyycolno() const;
  int yylineno() const { return Getyylineno(); }
  int yycolno() const { return Getyycolno(); }

  virtual int yylex();
  virtual int yyparse() = 0;
  // Sends "<msg> at line <yylineno + 1>" to the lexer's stream, then calls FErrorProc.
  virtual void yyerror(const std::u16string& msg);
  virtual void yyclearin();
  virtual void yyaccept();
  virtual void yyabort();
  virtual void yyerrlab();
  virtual void yyerrok();

  TSegment CodeSeg;
  TSegment DataSeg;
  TSegment Stack;
  std::function<void(TYParser& sender)> FErrorProc;
  int yychar = -1;
  int yynerrs = 0;
  bool yydebug = false;
  YYSFlag yyflag = YYSFlag::yyfnone;
  int yyerrflag = 0;

  int yystate = 0;
  int yysp = 0;
  int yyn = 0;
  std::array<int, kMaxDepth + 1> yys{};  // state stack, entries 1 to kMaxDepth

 protected:
  // The parsing loop over `tables`; 0 on success, 1 on failure.
  int RunParser(const TYParserTables& tables);
  virtual void yyaction(int rule) = 0;
  // Stores the current semantic value at value-stack entry `sp`.
  virtual void StoreValue(int sp) = 0;
  // Makes the lexer's semantic value the current one (after a shift).
  virtual void ShiftValue() = 0;

  TYLex* FYLex;
};

}  // namespace qz
