// How the layer measures text. Every size that layout arithmetic depends on (text extents, line
// heights, the wrapping of DrawText) comes from the current measurer: Qt's font metrics in
// programs, a fixed-metrics measurer in tests that need hand-computable numbers.
#pragma once

#include <string_view>

#include "platform/qz_export.h"
#include "platform/ui/font.h"
#include "platform/ui/types.h"

namespace qz::ui {

class QZ_EXPORT TextMeasurer {
 public:
  virtual ~TextMeasurer();
  // Width of the text's advance and height of one line in the font.
  virtual Size TextExtent(const Font& font, std::u16string_view text) const = 0;
  // Height above the baseline, used to place glyphs when drawing.
  virtual int Ascent(const Font& font) const = 0;
};

// Every character is `char_width` pixels wide and every line `line_height` high, whatever font.
class QZ_EXPORT FixedTextMeasurer : public TextMeasurer {
 public:
  FixedTextMeasurer(int char_width, int line_height)
      : char_width_(char_width), line_height_(line_height) {}
  Size TextExtent(const Font& font, std::u16string_view text) const override;
  int Ascent(const Font& font) const override;

 private:
  int char_width_;
  int line_height_;
};

// The measurer in use (Qt's unless replaced).
QZ_EXPORT const TextMeasurer& CurrentTextMeasurer();

// Replaces the measurer for its lifetime (tests); not thread-safe, nest in stack order.
class QZ_EXPORT ScopedTextMeasurer {
 public:
  explicit ScopedTextMeasurer(const TextMeasurer& measurer);
  ~ScopedTextMeasurer();
  ScopedTextMeasurer(const ScopedTextMeasurer&) = delete;
  ScopedTextMeasurer& operator=(const ScopedTextMeasurer&) = delete;

 private:
  const TextMeasurer* previous_;
};

}  // namespace qz::ui
