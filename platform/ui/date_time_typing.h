// Typing a date or a time into the sections of its format as a person does: digits fill the
// section the entry is in, and the entry moves on when the section is full (no further digit
// fits) or at a separator typed after some digits; a separator right after a full section only
// confirms the move. Free of Qt: the date and time picker feeds it the characters typed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qz_export.h"

namespace qz::ui {

class QZ_EXPORT SectionTyping {
 public:
  // `format` in the tokens of rtl::FormatSettings ("mm/dd/yyyy", "hh:nn:ss", "h:nn ampm").
  explicit SectionTyping(std::string_view format);

  // Starts an entry at `section` over `value` (a platform date-time).
  void Begin(int section, double value);
  bool Active() const { return active_; }
  void End() { active_ = false; }
  // Takes a typed character: a digit, a separator (any other printable character but a letter)
  // or, in the AM/PM section, "a" or "p". False when it took nothing (a letter elsewhere).
  bool Type(char16_t ch);
  // The section the next digit goes to.
  int Current() const { return current_; }
  // What the entry gives: the sections typed over the value it began with; the time fields after
  // the first typed one that were not typed are 0. Nothing while that is no date or time.
  std::optional<double> Value() const;

 private:
  enum class Kind { kDay, kMonth, kYear, kHour, kMinute, kSecond, kAmPm };
  struct Section {
    Kind kind;
    int digits;  // that fill the section
    std::string typed;
  };
  // The largest value the section takes.
  int Largest(const Section& section) const;
  bool Full(const Section& section) const;
  void MoveOn();

  std::vector<Section> sections_;
  bool twelve_hours_ = false;
  double base_ = 0;
  int current_ = 0;
  int first_ = 0;
  bool active_ = false;
  std::optional<bool> pm_;
};

}  // namespace qz::ui
