#include "platform/ui/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/text.h"
#include "platform/ui/text_measurer.h"

namespace qz::ui {
namespace {

// Fixed metrics that count the characters measured.
class CountingMeasurer : public FixedTextMeasurer {
 public:
  CountingMeasurer() : FixedTextMeasurer(7, 14) {}
  Size TextExtent(const Font& font, std::u16string_view text) const override {
    measured += text.size();
    return FixedTextMeasurer::TextExtent(font, text);
  }
  mutable std::size_t measured = 0;
};

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::EnsureGuiForTests(); }
  FixedTextMeasurer fixed_{7, 14};
  ScopedTextMeasurer scoped_{fixed_};
  Font font_;
};

TEST_F(TextLayoutTest, CalcRectMeasuresWrappedLinesWithoutBreakingWords) {
  struct Row {
    const char* text;
    int width;
    TextFormat format;
    int lines;
    int right;
  };
  const Row rows[] = {
      {"one two three", 70, tfWordBreak, 2, 49},  // "one two" | "three"
      {"one two three", 1000, tfWordBreak, 1, 91},
      {"unbreakableword", 21, tfWordBreak, 1, 105},  // overflows, not broken
      {"a\r\nb\nc", 100, 0, 3, 7},
      {"a\r\nb", 100, tfSingleLine, 1, 14},
      {"&Yes", 100, tfSingleLine, 1, 21},  // prefix removed
      {"&Yes", 100, tfSingleLine | tfNoPrefix, 1, 28},
      {"a\tb", 100, tfExpandTabs | tfSingleLine, 1, 63},  // tab to column 8
      {"", 100, tfWordBreak, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    Rect r{0, 0, row.width, 0};
    TextLayout layout = LayoutText(font_, ToUtf16(row.text), r, row.format | tfCalcRect);
    EXPECT_EQ(static_cast<int>(layout.lines.size()), row.lines);
    EXPECT_EQ(layout.height, row.lines * 14);
    EXPECT_EQ(layout.bounds.right, row.right);
  }
}

// With tfEditControl a word too long for the line breaks where it stops fitting; words
// that fit still break at spaces.
TEST_F(TextLayoutTest, EditControlBreaksAWordTooLongForTheLine) {
  struct Row {
    const char* text;
    int width;
    std::vector<std::u16string> lines;
  };
  const Row rows[] = {
      {"unbreakableword", 21, {u"unb", u"rea", u"kab", u"lew", u"ord"}},
      {"ab cdefghijkl mn", 35, {u"ab", u"cdefg", u"hijkl", u"mn"}},
      {"wide", 3, {u"w", u"i", u"d", u"e"}},  // narrower than a letter: one a line
      // a character of two UTF-16 units is never split
      {"\U0001F600\U0001F600\U0001F600", 21, {u"\U0001F600", u"\U0001F600", u"\U0001F600"}},
      {"\U0001F600\U0001F600", 3, {u"\U0001F600", u"\U0001F600"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const Rect r{0, 0, row.width, 0};
    TextLayout layout =
        LayoutText(font_, ToUtf16(row.text), r, tfWordBreak | tfEditControl | tfCalcRect);
    std::vector<std::u16string> lines;
    for (const TextLine& line : layout.lines) lines.push_back(line.text);
    EXPECT_EQ(lines, row.lines);
  }
}

TEST_F(TextLayoutTest, EllipsisAlignmentAndAccelerator) {
  TextLayout cut = LayoutText(font_, u"abcdefghij", {0, 0, 49, 14}, tfSingleLine | tfEndEllipsis);
  EXPECT_EQ(cut.lines[0].text, u"abcd...");
  // The ellipsis alone where not even it fits; the whole text where it fits.
  EXPECT_EQ(
      LayoutText(font_, u"abcdefghij", {0, 0, 20, 14}, tfSingleLine | tfEndEllipsis).lines[0].text,
      u"...");
  EXPECT_EQ(
      LayoutText(font_, u"abcdefghij", {0, 0, 70, 14}, tfSingleLine | tfEndEllipsis).lines[0].text,
      u"abcdefghij");
  // A long text is cut without measuring every shorter start of it: a caption of 3,000
  // characters took two seconds to cut.
  CountingMeasurer counting;
  ScopedTextMeasurer scoped(counting);
  const std::u16string long_text(20000, u'x');
  EXPECT_EQ(
      LayoutText(font_, long_text, {0, 0, 49, 14}, tfSingleLine | tfEndEllipsis).lines[0].text,
      u"xxxx...");
  EXPECT_LT(counting.measured, 40 * long_text.size());
  TextLayout right = LayoutText(font_, u"ab", {0, 0, 100, 40}, tfSingleLine | tfRight | tfVCenter);
  EXPECT_EQ(right.lines[0].x, 86);
  EXPECT_EQ(right.lines[0].y, 13);
  TextLayout centre = LayoutText(font_, u"ab", {10, 0, 110, 14}, tfCenter);
  EXPECT_EQ(centre.lines[0].x, 53);
  TextLayout prefix = LayoutText(font_, u"N&o to All", {0, 0, 100, 14}, tfSingleLine);
  EXPECT_EQ(prefix.lines[0].text, u"No to All");
  EXPECT_EQ(prefix.lines[0].underline, 1);
  TextLayout hidden = LayoutText(font_, u"N&o", {0, 0, 100, 14}, tfSingleLine | tfHidePrefix);
  EXPECT_EQ(hidden.lines[0].underline, -1);
}

TEST_F(TextLayoutTest, CanvasDrawTextCalcAdjustsTheRectangle) {
  Bitmap bitmap(50, 50);
  Rect r{5, 5, 40, 5};
  int height = bitmap.GetCanvas().DrawText("aa bb cc", r, tfCalcRect | tfWordBreak);
  EXPECT_EQ(height, 28);
  EXPECT_EQ(r, (Rect{5, 5, 40, 33}));
}

// The reading order followed each line's first strong letter: right to left, "XYZ שלום 1" was laid
// out left to right, and left to right "שלום XYZ." right to left. The format's direction is the
// paragraph's: each text draws as the same text led by a mark of that direction does.
TEST_F(TextLayoutTest, ReadingOrderIsTheDirectionTheFormatGives) {
  struct Row {
    const char* text;
    TextFormat format;
    const char* marked;  // led by RIGHT-TO-LEFT MARK or LEFT-TO-RIGHT MARK
  };
  const Row rows[] = {
      {"XYZ \u05e9\u05dc\u05d5\u05dd 1", tfRtlReading, "\u200fXYZ \u05e9\u05dc\u05d5\u05dd 1"},
      {"\u05e9\u05dc\u05d5\u05dd XYZ.", 0, "\u200e\u05e9\u05dc\u05d5\u05dd XYZ."},
  };

  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    Bitmap drawn(160, 16), expected(160, 16);
    Rect r{0, 0, 160, 16};
    drawn.GetCanvas().DrawText(row.text, r, row.format | tfSingleLine);
    r = {0, 0, 160, 16};
    expected.GetCanvas().DrawText(row.marked, r, row.format | tfSingleLine);
    int differing = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 160; ++x) {
        if (drawn.GetCanvas().GetPixel(x, y) != expected.GetCanvas().GetPixel(x, y)) ++differing;
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

// Right to left, "&Do not ask again" set off by blanks underlined a letter two blanks to the right
// of the D: the letters before the accelerator were measured from the left, where leading blanks
// do not stand in that reading order; a right-to-left word's first letter, its rightmost, was
// underlined at its left end. The line goes under the accelerator's own letter, with the real
// font's metrics (those the glyphs are drawn with).
TEST(CanvasTextTest, AcceleratorUnderlinesItsOwnLetter) {
  testing::EnsureGuiForTests();
  struct Row {
    const char* text;
    TextFormat format;
    bool leftmost;  // the accelerated letter is the line's leftmost, else its rightmost
  };
  const Row rows[] = {
      {"  &Do not ask again", tfRtlReading, true},
      {"  &Do not ask again", 0, true},
      {"&\u05e9\u05dc\u05d5\u05dd", tfRtlReading, false},
      {"&\u05e9\u05dc\u05d5\u05dd", 0, false},
  };
  constexpr int kWidth = 240, kHeight = 20;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    SCOPED_TRACE(row.format == tfRtlReading ? "right to left" : "left to right");
    Bitmap underlined(kWidth, kHeight), plain(kWidth, kHeight);
    Rect r{10, 0, kWidth, kHeight};
    underlined.GetCanvas().DrawText(row.text, r, row.format | tfSingleLine);
    r = {10, 0, kWidth, kHeight};
    plain.GetCanvas().DrawText(row.text, r, row.format | tfSingleLine | tfHidePrefix);
    // The line is what only the underlined text has; the letters are the plain text's ink.
    int line_left = kWidth, line_right = -1, ink_left = kWidth, ink_right = -1;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const Color drawn = underlined.GetCanvas().GetPixel(x, y);
        const Color letters = plain.GetCanvas().GetPixel(x, y);
        if (drawn != letters) {
          line_left = std::min(line_left, x);
          line_right = std::max(line_right, x);
        }
        if (letters != clWhite) {
          ink_left = std::min(ink_left, x);
          ink_right = std::max(ink_right, x);
        }
      }
    }
    ASSERT_GE(line_right, 0);
    const std::string text = row.text;
    const std::string letter = text.substr(text.find('&') + 1, row.leftmost ? 1 : 2);
    const int letter_width = plain.GetCanvas().TextWidth(letter);
    EXPECT_LE(line_right - line_left + 1, letter_width + 1);
    if (row.leftmost) {
      EXPECT_NEAR(line_left, ink_left, 2);
    } else {
      EXPECT_NEAR(line_right, ink_right, 2);
    }
  }
}

TEST_F(TextLayoutTest, CanvasFillsAndFloodFills) {
  Bitmap bitmap(20, 20);
  Canvas& canvas = bitmap.GetCanvas();
  canvas.GetBrush().color = clRed;
  canvas.FillRect({0, 0, 10, 20});
  EXPECT_EQ(canvas.GetPixel(5, 5), clRed);
  EXPECT_EQ(canvas.GetPixel(15, 5), clWhite);
  canvas.GetBrush().color = clBlue;
  canvas.FloodFill(15, 5, clWhite, FillStyle::fsSurface);
  EXPECT_EQ(canvas.GetPixel(19, 19), clBlue);
  EXPECT_EQ(canvas.GetPixel(0, 0), clRed);
}

}  // namespace
}  // namespace qz::ui
