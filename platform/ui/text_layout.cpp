/*
 * Turns a string into measured, positioned lines in a fixed order of passes, since each pass works
 * on the result of the one before. Prefixes are stripped first, then the text is cut into
 * paragraphs, tabs are expanded, paragraphs are wrapped, and pieces are shortened with an
 * ellipsis. Alignment comes last because it needs the final line widths. Widths come from the
 * current measurer, so replacing it changes where lines break as well as the sizes reported.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/rtl/longest_fit.h"
#include "platform/ui/text_measurer.h"

namespace qz::ui {
namespace {

constexpr int kTabStop = 8;

struct Prepared {
  std::u16string text;
  // Index into the stripped `text`, not into the caller's string; -1 when no character is
  // underlined.
  int underline = -1;
};

// Removes single '&' marks and turns "&&" into one '&'. "&File" gives "File" with underline 0, and
// "a&&b" gives "a&b" with none. The first mark wins; later ones are dropped without effect, as is
// a lone '&' at the very end. With tfHidePrefix the marks still go, but no underline is recorded.
Prepared StripPrefixes(std::u16string_view text, TextFormat format) {
  Prepared result;
  if (format & tfNoPrefix) {
    result.text = text;
    return result;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'&') {
      if (i + 1 < text.size() && text[i + 1] == u'&') {
        result.text += u'&';
        ++i;
      } else if (i + 1 < text.size() && result.underline < 0 && !(format & tfHidePrefix)) {
        result.underline = static_cast<int>(result.text.size());
      }
      continue;
    }
    result.text += text[i];
  }
  return result;
}

std::u16string ExpandTabs(std::u16string_view line) {
  std::u16string out;
  for (char16_t ch : line) {
    if (ch == u'\t') {
      // Stops are counted in characters, not pixels: after "ab" a tab adds 8 - 2 = 6 spaces. At an
      // exact stop it adds a full 8, so a tab is at least one space wide.
      std::size_t spaces = kTabStop - out.size() % kTabStop;
      out.append(spaces, u' ');
    } else {
      out += ch;
    }
  }
  return out;
}

int Width(const Font& font, std::u16string_view s) {
  return CurrentTextMeasurer().TextExtent(font, s).cx;
}

bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The longest start of `s` that fits `width`, one character at least (widths grow with length);
// it never ends between the two units of a surrogate pair.
std::size_t FittingLength(const Font& font, std::u16string_view s, int width) {
  // Binary search between a length to accept and one known to be too long; the caller has already
  // measured all of `s` as too wide. With 10-pixel characters, 8 of them and width 50, the tries
  // are 4 (fits), 6 (too long) and 5 (fits), giving 5.
  std::size_t fits = 1, too_long = s.size();
  while (too_long - fits > 1) {
    const std::size_t mid = fits + (too_long - fits) / 2;
    if (Width(font, s.substr(0, mid)) <= width)
      fits = mid;
    else
      too_long = mid;
  }
  // A cut inside a pair steps back one unit, except at length 1, where it takes the whole pair so
  // that the caller still advances.
  if (fits < s.size() && IsLowSurrogate(s[fits])) fits = fits == 1 ? 2 : fits - 1;
  return fits;
}

// Breaks one paragraph at spaces so that each piece fits `width`; a single word breaks only
// with `break_words`, where it stops fitting.
std::vector<std::u16string> WrapParagraph(const Font& font, const std::u16string& para, int width,
                                          bool break_words) {
  std::vector<std::u16string> out;
  std::size_t start = 0;
  while (start < para.size()) {
    // Take words while they fit; the first word is taken whatever its width.
    std::size_t best = std::u16string::npos;
    std::size_t pos = start;
    while (true) {
      std::size_t space = para.find(u' ', pos);
      std::size_t stop = space == std::u16string::npos ? para.size() : space;
      bool fits = Width(font, std::u16string_view(para).substr(start, stop - start)) <= width;
      // Leaves `best` at the last stop that fitted. With 10-pixel characters and width 50, "aa bb
      // cc" stops at 5 ("aa bb" is 50, the whole is 80), and the next piece starts at "cc".
      if (!fits && best != std::u16string::npos) break;
      best = stop;
      if (!fits || space == std::u16string::npos) break;
      pos = space + 1;
    }
    const std::u16string_view taken = std::u16string_view(para).substr(start, best - start);
    if (break_words && Width(font, taken) > width) best = start + FittingLength(font, taken, width);
    std::u16string piece = para.substr(start, best - start);
    while (!piece.empty() && piece.back() == u' ') piece.pop_back();
    out.push_back(piece);
    start = best;
    while (start < para.size() && para[start] == u' ') ++start;
  }
  // An empty paragraph still yields one empty piece, so a blank line keeps its height.
  if (out.empty()) out.emplace_back();
  return out;
}

std::u16string WithEllipsis(const Font& font, std::u16string text, int width) {
  if (Width(font, text) <= width) return text;
  // Each candidate is measured together with its dots. With 10-pixel characters and width 60,
  // three characters pass at 60 and four fail at 70.
  const std::size_t fits = rtl::LongestFit(
      text.size(), [&](std::size_t n) { return Width(font, text.substr(0, n) + u"...") <= width; });
  return text.substr(0, fits) + u"...";
}

}  // namespace

TextLayout LayoutText(const Font& font, std::u16string_view text, const Rect& rect,
                      TextFormat format) {
  TextLayout layout;
  // One height serves all lines, empty ones included, whatever characters they hold.
  layout.line_height = CurrentTextMeasurer().TextExtent(font, u"Wg").cy;
  Prepared prepared = StripPrefixes(text, format);
  const int width = rect.Width();

  std::vector<std::u16string> paragraphs;
  int underline_para = -1, underline_index = prepared.underline;
  // Line breaks are deleted here, not replaced by spaces: "a\r\nb" becomes "ab". Empty text still
  // gives one line in this branch, but no lines at all in the other.
  if (format & tfSingleLine) {
    std::u16string line;
    for (char16_t ch : prepared.text) {
      if (ch != u'\r' && ch != u'\n') line += ch;
    }
    paragraphs.push_back(line);
    underline_para = 0;
  } else if (!prepared.text.empty()) {
    std::size_t start = 0;
    const std::u16string& s = prepared.text;
    while (true) {
      std::size_t end = s.find_first_of(u"\r\n", start);
      std::size_t stop = end == std::u16string::npos ? s.size() : end;
      if (underline_index >= static_cast<int>(start) && underline_index < static_cast<int>(stop)) {
        underline_para = static_cast<int>(paragraphs.size());
        // Makes the index relative to its paragraph. It is then smaller than the start of any
        // later paragraph, so no second one can claim it.
        underline_index -= static_cast<int>(start);
      }
      paragraphs.push_back(s.substr(start, stop - start));
      if (end == std::u16string::npos) break;
      // "\r\n" counts as one break, a lone '\r' or '\n' as one each. A break at the end of the
      // text leaves an empty last paragraph.
      start = end + ((s[end] == u'\r' && end + 1 < s.size() && s[end + 1] == u'\n') ? 2 : 1);
    }
  }

  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    std::u16string para = (format & tfExpandTabs) ? ExpandTabs(paragraphs[p]) : paragraphs[p];
    std::vector<std::u16string> pieces;
    if ((format & tfWordBreak) && !(format & tfSingleLine)) {
      pieces = WrapParagraph(font, para, width, (format & tfEditControl) != 0);
    } else {
      pieces.push_back(para);
    }
    int consumed = 0;
    for (auto& piece : pieces) {
      TextLine line;
      line.text = piece;
      if (static_cast<int>(p) == underline_para && underline_index >= consumed &&
          underline_index < consumed + static_cast<int>(piece.size()))
        line.underline = underline_index - consumed;
      consumed += static_cast<int>(piece.size()) + 1;
      if (format & (tfEndEllipsis | tfWordEllipsis))
        line.text = WithEllipsis(font, line.text, width);
      // The ellipsis may have cut the accelerator character off; an index past the end must not
      // reach the drawing code.
      if (line.underline >= static_cast<int>(line.text.size())) line.underline = -1;
      line.width = Width(font, line.text);
      layout.lines.push_back(std::move(line));
    }
  }

  int max_width = 0;
  for (const auto& line : layout.lines) max_width = std::max(max_width, line.width);
  layout.height = static_cast<int>(layout.lines.size()) * layout.line_height;
  // As wide as the widest line and anchored at the top left of `rect`, whatever the alignment
  // flags say.
  layout.bounds = {rect.left, rect.top, rect.left + max_width, rect.top + layout.height};

  int y = rect.top;
  // Vertical alignment applies to single-line text alone; other text starts at the top. A 16-pixel
  // line centred in a height of 30 starts 7 pixels down.
  if (format & tfSingleLine) {
    if (format & tfVCenter)
      y = rect.top + (rect.Height() - layout.line_height) / 2;
    else if (format & tfBottom)
      y = rect.bottom - layout.line_height;
  }
  for (auto& line : layout.lines) {
    // Centring wins when both flags are set. A line wider than `rect` then starts left of it.
    if (format & tfCenter)
      line.x = rect.left + (width - line.width) / 2;
    else if (format & tfRight)
      line.x = rect.right - line.width;
    else
      line.x = rect.left;
    line.y = y;
    y += layout.line_height;
  }
  return layout;
}

}  // namespace qz::ui
