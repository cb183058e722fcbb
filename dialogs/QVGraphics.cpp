/*
 * Lays out, measures and paints captions with simple formatting tags, links and line breaks, and
 * hosts such a caption in a focusable control. The text is first parsed into segments that carry a
 * marker for their style; a painter object then walks the segments with a pen, wraps them at the
 * width, draws them and records where links landed. Measuring runs the same layout with drawing
 * switched off, so both agree on where lines break. The control lends its canvas to the caption
 * during a paint and afterwards uses the recorded link rectangles for focus frames, the cursor and
 * clicks.
 */
#include "dialogs/QVGraphics.h"

#include <algorithm>

#include "dialogs/QVUnicode.h"
#include "platform/rtl/list_error.h"
#include "platform/rtl/longest_fit.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/graphics.h"
#include "platform/ui/text.h"
#include "platform/ui/url_opener.h"

namespace qz {
namespace {

using ui::tfCalcRect;
using ui::tfEditControl;
using ui::tfExpandTabs;
using ui::tfNoPrefix;
using ui::tfSingleLine;
using ui::tfVCenter;
using ui::tfWordBreak;

// The hand cursor of link captions.
const bool kCursorRegistered = [] {
  // Runs during static initialisation, so the cursor is known before a control asks for crQVHand.
  ui::Screen::RegisterCursor(crQVHand, ui::crHandPoint);
  return true;
}();

// Stands for a line end in the segment list. AddPlain swaps CR LF for it, so plain text that
// contains this word breaks at that place too.
constexpr std::u16string_view kNewLine = u"<NEWLINE>";
constexpr std::u16string_view kCrLf = u"\r\n";

// 1-based position of the first occurrence, 0 when absent.
int Pos(std::u16string_view needle, std::u16string_view haystack) {
  std::size_t p = haystack.find(needle);
  return p == std::u16string_view::npos ? 0 : static_cast<int>(p) + 1;
}

// s[a .. b] with 1-based inclusive bounds, clamped like the platform's Copy.
std::u16string Sub(std::u16string_view s, int a, int b) {
  // Sub("hello", 2, 4) counts 3 characters and gives "ell". With an end past the text,
  // Sub("hello", 4, 9) counts 6, is cut to the 2 that remain and gives "lo".
  int count = b - a + 1;
  if (a < 1) a = 1;
  int length = static_cast<int>(s.size());
  if (count <= 0 || a > length) return {};
  count = std::min(count, length - a + 1);
  return std::u16string(s.substr(a - 1, count));
}

bool Contains(std::u16string_view s, std::u16string_view part) {
  return s.find(part) != std::u16string_view::npos;
}

enum class Tag { kNone, kBold, kUnderline, kItalic, kLink };

// start and end are the 1-based positions of the opening and the closing tag in the remaining
// text; a start of -1 means that no tag was found.
struct TagFound {
  Tag kind = Tag::kNone;
  int start = -1;
  int end = 0;
};

// The first formatting tag of the lower-cased remaining caption.
TagFound GetFormatingForSegment(std::u16string_view l) {
  int b = Pos(u"<b>", l), be = Pos(u"</b>", l);
  int u = Pos(u"<u>", l), ue = Pos(u"</u>", l);
  int i = Pos(u"<i>", l), ie = Pos(u"</i>", l);
  int a = Pos(u"<a", l), ae = Pos(u"</a>", l);
  // A tag that does not occur has position 0 and counts as coming later, so it does not hold back
  // the one being tested.
  auto before = [](int x, int y) { return y == 0 || x < y; };
  // In "x<b>y</b>" the opening tag is at 2 and the closing one at 6, which gives {kBold, 2, 6}.
  // Bold also needs its closing tag behind the opening one.
  if (b > 0 && be > b && before(b, u) && before(b, i) && before(b, a)) return {Tag::kBold, b, be};
  if (u > 0 && ue > 0 && before(u, i) && before(u, a)) return {Tag::kUnderline, u, ue};
  if (i > 0 && ie > 0 && before(i, a)) return {Tag::kItalic, i, ie};
  if (a > 0 && ae > 0) return {Tag::kLink, a, ae};
  return {};
}

// The longest prefix of `s` (in characters) whose extent fits `width`; a long text is not measured
// whole for each of its lines.
std::size_t FittingPrefix(ui::Canvas& canvas, std::u16string_view s, int width) {
  // Lengths are UTF-16 units; a trial prefix is converted to UTF-8 just for measuring. The canvas
  // must already have the segment's font selected, which MeasureSegment sees to.
  return rtl::LongestFit(s.size(), [&](std::size_t n) {
    return canvas.TextWidth(ui::ToUtf8(s.substr(0, n))) <= width;
  });
}

// Moves characters from the end of `p` to the front of `carry` until `p` ends with a space or is
// empty; returns false (and restores both) when that empties `p`.
bool BackToSpace(std::u16string& p, std::u16string& carry) {
  // The space stays at the end of p, so carry starts with a whole word: "hello wo" and "rld"
  // become "hello " and "world". The copies bring back the first state when p holds no space.
  std::u16string p0 = p, c0 = carry;
  while (!p.empty() && p.back() != u' ') {
    carry.insert(carry.begin(), p.back());
    p.pop_back();
  }
  if (p.empty()) {
    p = p0;
    carry = c0;
    return false;
  }
  return true;
}

// The caption with every line end written CR LF: a bare LF or CR ends a line as CR LF does.
std::u16string WithCrLfLineEnds(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'\r' || s[i] == u'\n') {
      out += kCrLf;
      // The LF of a CR LF pair is skipped, so the pair counts as one line end, while an LF
      // followed by a CR counts as two.
      if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::u16string TrimRight(std::u16string s) {
  while (!s.empty() && s.back() == u' ') s.pop_back();
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void TQVLinkRects::Add(TRect rect) {
  // A rectangle already present is not added again, so the count is that of distinct rectangles.
  // The order is the order of drawing.
  for (const auto& r : FLinkRects) {
    if (r->Rect == rect) return;
  }
  FLinkRects.push_back(std::make_unique<TQVLinkRect>(rect));
}

bool TQVLinkRects::InLink(int x, int y) const {
  for (const auto& r : FLinkRects) {
    if (r->Rect.Contains({x, y})) return true;
  }
  return false;
}

void TQVLinkRects::Check(int index) const {
  // The two ends of the range raise different exceptions. An empty list fails for any index.
  if (index >= Count()) throw ui::Exception("Invalid index");
  if (index < 0) throw rtl::ListError(index);
}

TRect TQVLinkRects::GetItem(int index) const {
  Check(index);
  return FLinkRects[index]->Rect;
}

void TQVLinkRects::SetItem(int index, TRect rect) {
  Check(index);
  FLinkRects[index]->Rect = rect;
}

// ---------------------------------------------------------------------------------------------

TQVCaption::TQVCaption(ui::Canvas* canvas, const std::string& caption,
                       const TQVBackground& background, const ui::Font& font, int height, int width,
                       TPoint offset, ui::Control* control, ui::BiDiMode bidi_mode)
    : FLinkRects(std::make_unique<TQVLinkRects>()),
      FLinkInfo(std::make_unique<TQVLinkInfo>("", "")),
      FBackground(std::make_unique<TQVBackground>(ui::clNone, nullptr, EmptyRect, false, true)),
      FCaption(caption),
      FCanvas(canvas),
      FWidth(std::abs(width)),
      FHeight(height),
      FColor(background.Color()),
      FFont(font),
      FLinkFont(font),
      FOffSet(offset),
      FBidiMode(bidi_mode),
      FControl(control) {
  // Links start from the caption's own font in blue with underline added, until SetLinkFont
  // replaces it.
  FLinkFont.SetColor(ui::clBlue);
  FLinkFont.SetStyle(FLinkFont.Style() | ui::fsUnderline);
  FBackground->Assign(background);
  // Comes last, as parsing reads the caption and the reading direction and writes the link
  // information. Nothing is painted or measured until a later call.
  ParseCaption();
}

TQVCaption::~TQVCaption() = default;

void TQVCaption::AddPlain(std::u16string p) {
  // Ends because the replacement contains no CR LF itself.
  for (std::size_t at; (at = p.find(kCrLf)) != std::u16string::npos;) p.replace(at, 2, kNewLine);
  if (!Contains(p, kNewLine)) {
    // A text without a break is added even when it is empty, so "<b>x</b>" gives two segments, an
    // empty one and "<BOLD>x".
    FCaptionSegments.push_back(ui::ToUtf8(p));
    return;
  }
  std::size_t at;
  while ((at = p.find(kNewLine)) != std::u16string::npos) {
    // Empty pieces between breaks are dropped but the breaks stay: "a", CR LF, CR LF, "b" gives a,
    // <NEWLINE>, <NEWLINE>, b.
    if (at > 0) FCaptionSegments.push_back(ui::ToUtf8(p.substr(0, at)));
    FCaptionSegments.push_back("<NEWLINE>");
    p.erase(0, at + kNewLine.size());
  }
  if (!p.empty()) FCaptionSegments.push_back(ui::ToUtf8(p));
}

void TQVCaption::ParseCaption() {
  FCaptionSegments.clear();
  FLinkInfo->Text.clear();
  FLinkInfo->Link.clear();
  if (FCaption.empty()) return;
  // In this mode tags are not interpreted: LayOut hands the caption to the platform's text drawing
  // as one text.
  if (FBidiMode == ui::BiDiMode::bdRightToLeft) {
    FCaptionSegments.push_back(FCaption);
    return;
  }
  std::u16string t = WithCrLfLineEnds(ui::ToUtf16(FCaption));
  // Lower-cased so that tags are found in either case. Positions found in l are used to cut t, so
  // both must keep the same length and lose the same number of characters in each round.
  std::u16string l = ui::LowerCase(t);
  while (!l.empty()) {
    TagFound tag = GetFormatingForSegment(l);
    if (tag.start == -1) {
      AddPlain(t);
      break;
    }
    std::u16string plain = Sub(t, 1, tag.start - 1);
    AddPlain(plain);
    int consumed;
    if (tag.kind == Tag::kLink) {
      // The closing tag has four characters, so its last one is at end + 3.
      std::u16string chunk = Sub(t, tag.start, tag.end + 3);
      int q = Pos(u"\">", chunk);
      int h = Pos(u"href=\"", chunk);
      // For <a href="u">t</a> the positions are h = 4 and q = 11. The target is then character 10,
      // "u", and the text, with e = 14, is character 13, "t".
      std::u16string target = Sub(chunk, h + 6, q - 1);
      int e = Pos(u"</a>", ui::LowerCase(chunk));
      std::u16string text = Sub(chunk, q + 2, e - 1);
      FLinkInfo->Text = ui::ToUtf8(text);
      FLinkInfo->Link = ui::ToUtf8(target);
      FCaptionSegments.push_back("<LINK>" + ui::ToUtf8(text));
      // Besides the plain text and the link text, this counts q - 1 characters before the quote, 2
      // for the quote and bracket and 4 for the closing tag. The example above gives 0 + 1 + 11 +
      // 5 = 17, its full length.
      consumed = static_cast<int>(plain.size() + text.size()) + q + 5;
    } else {
      // The text between the tags is taken as it stands; tags inside it are not parsed again.
      std::u16string text = Sub(t, tag.start + 3, tag.end - 1);
      const char* marker = tag.kind == Tag::kBold        ? "<BOLD>"
                           : tag.kind == Tag::kUnderline ? "<UNDERLINE>"
                                                         : "<ITALIC>";
      FCaptionSegments.push_back(marker + ui::ToUtf8(text));
      // The 7 is three characters of opening tag and four of closing tag. For "x<b>yz</b>!" this
      // is 1 + 2 + 7 = 10, which leaves "!".
      consumed = static_cast<int>(plain.size() + text.size()) + 7;
    }
    // Each round has to shorten the text, or the loop would not end.
    if (consumed <= 0) break;
    std::size_t n = std::min<std::size_t>(consumed, t.size());
    t.erase(0, n);
    l.erase(0, n);
  }
}

void TQVCaption::Paint() { PaintCaption(true); }

// The steps of one PaintCaption(bool). The left-to-right layout moves a pen over the segments:
// `r_` holds the pen (right: its x, top: the current line's top), `d_` the piece being placed,
// `lw_` the width laid out on the line and `lh_` the line height of the current font.
class TQVCaption::TPainter {
 public:
  // Chooses the surface to work on. PaintCaption turns painting off when there is no canvas, so
  // after this canvas_ points to a usable one in each case.
  TPainter(TQVCaption& caption, bool paint)
      : caption_(caption), paint_(paint), buffered_(caption.FBackground->Buffered()) {
    canvas_ = caption.FCanvas;
    if (buffered_ && paint_) {
      // A size not yet known is replaced by 200 pixels; Finish brings the buffer to the laid-out
      // height when the caption's height is -1.
      buffer_ = std::make_unique<ui::Bitmap>(caption.FWidth <= 0 ? 200 : caption.FWidth,
                                             caption.FHeight <= 0 ? 200 : caption.FHeight);
      canvas_ = &buffer_->GetCanvas();
    }
    // A measure only lays out: a surface of one pixel serves it as well as one of the caption's
    // size.
    if (canvas_ == nullptr || (buffered_ && !paint_)) {
      buffer_ = std::make_unique<ui::Bitmap>(1, 1);
      canvas_ = &buffer_->GetCanvas();
    }
  }

  void PaintBackground();
  void LayOut();
  // Sizes a buffer to the height laid out and copies it onto the canvas.
  void Finish();

 private:
  void LayOutSegment(const std::u16string& segment);
  // The steps of LayOutSegment. Measuring: a line break moves the pen to the next line; the
  // segment's text without its marker, in the marker's font; the segment's extent from the
  // piece's left. Placing: what fits on the pen's line and what is carried to lines of its own;
  // the piece's left; the pieces drawn; the pen moved past the last one.
  void BreakLine();
  std::u16string StripMarker(const std::u16string& segment, ui::Font& font, bool& is_link) const;
  void MeasureSegment(const std::u16string& s, const ui::Font& font);
  void SplitAtLineEnd(const std::u16string& s, std::u16string& p, std::u16string& carry);
  void PlacePiece(const std::u16string& p);
  // The text drawn last.
  std::u16string DrawPieces(const std::u16string& p, std::u16string carry, const ui::Font& font,
                            bool is_link);
  void MovePen(const std::u16string& last_drawn);
  // Places what did not fit on the pen's line on lines of its own; the last text placed.
  std::u16string LayOutCarry(std::u16string carry, const ui::Font& font, bool is_link);
  // Draws a piece of text at `rect` when painting, and records it as a link rectangle if it is one.
  void DrawPiece(const std::u16string& text, const ui::Font& font, TRect rect, ui::TextFormat flags,
                 bool is_link);
  // tfNoPrefix keeps an ampersand as an ordinary character and does not turn it into an underline.
  ui::TextFormat DrawFlags() const { return tfNoPrefix | tfExpandTabs | bidi_; }
  // Built on the drawing flags, so a piece is measured with the same tab and direction handling it
  // is drawn with.
  ui::TextFormat MeasureFlags() const { return tfCalcRect | DrawFlags(); }

  TQVCaption& caption_;
  const bool paint_;
  const bool buffered_;
  // Owned, and null while drawing goes straight to the caption's canvas.
  std::unique_ptr<ui::Bitmap> buffer_;
  // Not owned: it points to the caption's canvas or into buffer_.
  ui::Canvas* canvas_;
  // Direction flags of the control, 0 without one.
  ui::TextFormat bidi_ = 0;
  bool mirrored_ = false;
  // Lets DrawPieces centre a lone text vertically.
  bool single_segment_ = false;
  TRect r_{};
  TRect d_{};
  int lw_ = 0;
  int lh_ = 0;
};

void TQVCaption::TPainter::PaintBackground() {
  const TQVBackground& background = *caption_.FBackground;
  ui::Canvas& c = *canvas_;
  const TQVGradient& gradient = background.Gradient();
  if (gradient.Enabled()) {
    // A buffer is filled to its own size, since the caption's width or height may not be set yet.
    TRect area = buffer_ ? TRect{0, 0, buffer_->Width(), buffer_->Height()}
                         : TRect{0, 0, caption_.FWidth, caption_.FHeight};
    c.GradientFill(area, gradient.StartColor(), gradient.EndColor(), gradient.Direction());
    // A clear brush lets the text that follows be drawn without covering the gradient.
    c.GetBrush().style = ui::BrushStyle::bsClear;
  } else if (background.Color() == ui::clNone) {
    // With no colour of its own, a buffer takes a piece of the target canvas as its ground.
    // Without a buffer the canvas already shows that ground and nothing is copied.
    if (!background.CopyRect().IsEmpty() && buffer_) {
      c.CopyRect({0, 0, caption_.FWidth, caption_.FHeight}, *caption_.FCanvas,
                 background.CopyRect());
    }
    c.GetBrush().style = ui::BrushStyle::bsClear;
  } else {
    c.GetBrush().style = ui::BrushStyle::bsSolid;
    c.GetBrush().color = background.Color();
    // For a height of -1 the fill uses 200, the height given to the buffer in that case.
    c.FillRect({0, 0, caption_.FWidth, caption_.FHeight == -1 ? 200 : caption_.FHeight});
  }
}

void TQVCaption::TPainter::LayOut() {
  ui::Canvas& c = *canvas_;
  c.SetFont(caption_.FFont);
  // A capital and a letter with a descender serve as the sample for the line height.
  // MeasureSegment replaces this value by that of each segment's font.
  lh_ = c.TextHeight("Wg");
  bidi_ = caption_.FControl ? caption_.FControl->DrawTextBiDiModeFlags(0) : 0;
  const TPoint offset = caption_.FOffSet;
  if (caption_.FBidiMode == ui::BiDiMode::bdRightToLeft) {
    // Every line, broken as the other modes break them (a word too long for the line where it
    // stops fitting) and aligned by the control's flags; one line alone was drawn before.
    const ui::TextFormat flags = DrawFlags() | tfWordBreak | tfEditControl;
    TRect r{offset.x, offset.y, caption_.FWidth, caption_.FHeight};
    // A copy takes the measured size, so that r keeps the full area for drawing.
    TRect measured = r;
    const int height = c.DrawText(ui::ToUtf16(caption_.FCaption), measured, flags | tfCalcRect);
    // The required height leaves out one line, which Finish adds again. Three lines of 16 pixels
    // measure 48, are stored as 32 and come out as 48.
    caption_.FRequiredHeight = caption_.FCaption.empty() ? 0 : std::max(0, height - lh_);
    if (paint_) QVDrawText(c, caption_.FCaption, caption_.FFont, r, flags);
    return;
  }
  mirrored_ = caption_.FBidiMode == ui::BiDiMode::bdRightToLeftNoAlign ||
              caption_.FBidiMode == ui::BiDiMode::bdRightToLeftReadingOnly;
  // The pen's x starts at 0, not at the offset: LayOutSegment moves a piece placed at 0 to the
  // offset.
  r_ = {offset.x, offset.y, 0, offset.y};
  d_ = r_;
  lw_ = 0;
  single_segment_ = caption_.FCaptionSegments.size() == 1;
  for (const std::string& segment : caption_.FCaptionSegments) {
    LayOutSegment(ui::ToUtf16(segment));
  }
}

void TQVCaption::TPainter::LayOutSegment(const std::u16string& segment) {
  // 1. Line break.
  if (Contains(segment, kNewLine)) {
    BreakLine();
    return;
  }
  // 2. Strip the marker and choose the font.
  ui::Font font = caption_.FFont;
  bool is_link = false;
  // The order matters. Measuring selects the segment's font on the canvas, splitting then measures
  // with that font and the pen's position, and placing turns the measured extent into a rectangle
  // on the line.
  const std::u16string s = StripMarker(segment, font, is_link);
  MeasureSegment(s, font);
  std::u16string p = s, carry;
  SplitAtLineEnd(s, p, carry);
  PlacePiece(p);
  // Spaces in front of the break are dropped when the text goes on below. Without a carry they
  // stay, as the next segment continues right behind them.
  if (!carry.empty()) p = TrimRight(p);
  if (d_.left == 0 && caption_.FOffSet.x != 0) d_.left = caption_.FOffSet.x;
  // The pen moves on from the text drawn last, which is the end of the carry if there was one, so
  // the next segment continues on that line.
  MovePen(DrawPieces(p, std::move(carry), font, is_link));
}

void TQVCaption::TPainter::BreakLine() {
  const TPoint offset = caption_.FOffSet;
  r_.right = 0;
  // The next line starts below by the line height of the font measured last. The top travels in
  // d_, and MovePen passes it to the pen after the next piece.
  d_ = {offset.x, d_.top + lh_, 0, d_.bottom};
  // Counts the lines after the first one; Finish adds the first.
  caption_.FRequiredHeight += lh_;
  lw_ = 0;
}

std::u16string TQVCaption::TPainter::StripMarker(const std::u16string& segment, ui::Font& font,
                                                 bool& is_link) const {
  std::u16string s;
  if (Contains(segment, u"<BOLD>")) {
    // The number cut off is the marker's length: 6 for <BOLD> and <LINK>, 11 for <UNDERLINE> and 8
    // for <ITALIC>. The style is added to those the caption's font already has, while a link takes
    // the link font as a whole.
    s = segment.substr(6);
    font.SetStyle(font.Style() | ui::fsBold);
  } else if (Contains(segment, u"<UNDERLINE>")) {
    s = segment.substr(11);
    font.SetStyle(font.Style() | ui::fsUnderline);
  } else if (Contains(segment, u"<ITALIC>")) {
    s = segment.substr(8);
    font.SetStyle(font.Style() | ui::fsItalic);
  } else if (Contains(segment, u"<LINK>")) {
    s = segment.substr(6);
    font = caption_.FLinkFont;
    is_link = true;
  } else {
    s = segment;
  }
  return s;
}

void TQVCaption::TPainter::MeasureSegment(const std::u16string& s, const ui::Font& font) {
  ui::Canvas& c = *canvas_;
  c.SetFont(font);
  lh_ = c.TextHeight("Wg");
  // 3. Measure from D.Left.
  TRect m = d_;
  c.DrawText(s, m, MeasureFlags());
  lw_ += m.Width();
  d_.right = m.right;
  d_.bottom = m.bottom;
  // Italic glyphs lean beyond their measured extent. The 3 extra pixels, given when the font is
  // also bold or larger than 8, keep the next piece clear of them.
  if ((font.Style() & ui::fsItalic) && ((font.Style() & ui::fsBold) || font.Size() > 8))
    d_.right += 3;
  // 4.
  if (s.compare(0, 2, kCrLf) == 0) {
    r_.right = 0;
    lw_ = 0;
  }
}

void TQVCaption::TPainter::SplitAtLineEnd(const std::u16string& s, std::u16string& p,
                                          std::u16string& carry) {
  ui::Canvas& c = *canvas_;
  const int width = caption_.FWidth;
  // 5. Overflow.
  const int x = r_.right;
  // Left to right, the measured extent is added to the pen's x: at a pen of 80, a piece reaching
  // 30 overflows a width of 100 and one reaching 20 does not.
  bool overflow = mirrored_ ? lw_ > width : x + d_.right > width;
  // 6.
  if (overflow) {
    if (!s.empty()) {
      // The piece starts where the pen is, or after the offset at the start of a line.
      const int left = caption_.FOffSet.x;
      std::size_t n = FittingPrefix(c, s, mirrored_ ? width - x : width - std::max(x, left));
      p = s.substr(0, n);
      carry = s.substr(n);
      // The cut is moved back to a space. If the part that fits has none and the pen is in
      // mid-line, the whole segment goes to the next line; at the start of a line the word is
      // broken where it stops fitting.
      if (!p.empty() && !BackToSpace(p, carry)) {
        if (x > 0) {
          p.clear();
          carry = s;
          r_.right = 0;
        }
      }
      lw_ = 0;
    }
    if (Contains(p, kCrLf)) {
      r_.top += lh_;
      caption_.FRequiredHeight += lh_;
      r_.right = 0;
      lw_ = 0;
    }
  }
}

void TQVCaption::TPainter::PlacePiece(const std::u16string& p) {
  const int width = caption_.FWidth;
  // 7. Placement.
  if (Contains(p, kCrLf)) {
    d_.left = caption_.FOffSet.x;
    lw_ = 0;
  } else if (mirrored_) {
    d_.left = width - lw_;
  } else {
    d_.left = r_.right;
  }
  // The right edge was measured before the piece had its place and is now shifted along. With the
  // pen at 40, a piece 30 wide runs from 40 to 70.
  d_.right += d_.left;
}

std::u16string TQVCaption::TPainter::DrawPieces(const std::u16string& p, std::u16string carry,
                                                const ui::Font& font, bool is_link) {
  // 8.
  ui::TextFormat flags = DrawFlags();
  // A caption that is one segment and fits its line is centred in the full height, so its top
  // offset has no effect. This is limited to painting, because the height may still be open during
  // a measure.
  if (paint_ && carry.empty() && single_segment_) {
    flags |= tfVCenter | tfSingleLine;
    d_.top = 0;
    d_.bottom = caption_.FHeight;
  }
  // 9.
  std::u16string last_drawn;
  if (!p.empty()) {
    DrawPiece(p, font, d_, flags, is_link);
    lw_ += d_.right - d_.left;
    last_drawn = p;
  }
  // The carry starts one line below d_, so d_ first catches up with a pen that has already moved
  // down.
  if (!carry.empty() && r_.top > d_.top) d_.top = r_.top;
  // 10. Continuation lines.
  if (!carry.empty()) last_drawn = LayOutCarry(std::move(carry), font, is_link);
  return last_drawn;
}

void TQVCaption::TPainter::MovePen(const std::u16string& last_drawn) {
  const int width = caption_.FWidth;
  // 11.
  r_ = d_;
  // A piece that ends 5 pixels or more beyond the width counts as one line more: at a width of
  // 200, an end at 204 adds nothing and one at 205 adds a line.
  if (r_.right - 5 >= width) caption_.FRequiredHeight += lh_;
  if (Contains(last_drawn, kCrLf)) {
    r_.top += lh_;
    caption_.FRequiredHeight += lh_;
    r_.right = 0;
  }
  // The left and right edges go back to 0 because the next segment is measured from there; the
  // line's top is kept.
  d_ = {0, r_.top, 0, r_.top};
}

std::u16string TQVCaption::TPainter::LayOutCarry(std::u16string carry, const ui::Font& font,
                                                 bool is_link) {
  ui::Canvas& c = *canvas_;
  const int width = caption_.FWidth;
  const int left = caption_.FOffSet.x;
  std::u16string last_drawn;
  while (!carry.empty()) {
    // A continuation piece gets a line of its own, and the required height grows with it.
    d_.top += lh_;
    caption_.FRequiredHeight += lh_;
    // Left to right, the offset is taken off the room on continuation lines too, as they start
    // there.
    std::size_t n = FittingPrefix(c, carry, mirrored_ ? width : width - left);
    if (n == 0) n = 1;  // a width under one character still moves on, one per line
    std::u16string q = carry.substr(0, n);
    std::u16string rest = carry.substr(n);
    // The cut is moved only when it falls inside a word. Without a space to go back to,
    // BackToSpace restores the pieces and the word is split. In both cases q keeps at least one
    // character, so the loop ends.
    if (!q.empty() && q.back() != u' ' && !rest.empty() && rest.front() != u' ') {
      BackToSpace(q, rest);
    }
    TRect qm{left, d_.top, left, d_.top};
    c.DrawText(q, qm, MeasureFlags());
    int qw = qm.Width();
    d_ = qm;
    if (mirrored_) {
      // Aligned to the right edge: a piece of 150 pixels in a width of 200 runs from 50 to 200.
      d_.left = width - qw;
      d_.right = width;
      lw_ += qw;
    }
    DrawPiece(q, font, d_, DrawFlags(), is_link);
    last_drawn = q;
    carry = rest;
  }
  return last_drawn;
}

void TQVCaption::TPainter::DrawPiece(const std::u16string& text, const ui::Font& font, TRect rect,
                                     ui::TextFormat flags, bool is_link) {
  if (!paint_) return;
  // The drawing call works on a copy, so the rectangle recorded for a link is the laid-out one
  // whatever the call does to its argument.
  TRect target = rect;
  QVDrawText(*canvas_, text, font, target, flags);
  if (is_link) caption_.FLinkRects->Add(rect);
}

void TQVCaption::TPainter::Finish() {
  // Without a buffer the text is already on the caption's canvas, and a height of -1 stays as it
  // is.
  if (!buffered_) return;
  // NOTE: a measure is the whole text's height, also past the screen's (what does not fit the
  // window scrolls); only a painted buffer is held to the screen.
  if (caption_.FHeight == -1 && !paint_) {
    // The lines after the first plus one: two breaks at a line height of 16 give 32 + 16 = 48. An
    // empty caption has height 0.
    caption_.FHeight = caption_.FRequiredHeight + (caption_.FCaption.empty() ? 0 : lh_);
    return;
  }
  if (caption_.FHeight == -1) {
    int width = buffer_->Width();
    if (width > ui::Screen::Width() - 20) width = ui::Screen::Width() - 20;
    int height = caption_.FRequiredHeight;
    if (height > ui::Screen::Height()) height = ui::Screen::Height() - 20;
    if (!caption_.FCaption.empty()) height += lh_;
    buffer_->SetSize(width, height);
  }
  // The caption's left and top take effect here, when the finished buffer is placed on the canvas.
  if (paint_) caption_.FCanvas->Draw(caption_.FLeft, caption_.FTop, *buffer_);
  // The height found replaces -1, so later passes work with it as a fixed height until SetHeight
  // changes it.
  if (caption_.FHeight == -1) caption_.FHeight = buffer_->Height();
}

void TQVCaption::PaintCaption(bool paint) {
  // Without a canvas a paint becomes a measure. This lets an owner take the canvas away and change
  // several properties without drawing.
  if (FCanvas == nullptr) paint = false;
  // Both results start afresh in each pass. A measure records no links, so after one the list
  // stays empty until the next paint.
  FLinkRects->Clear();
  FRequiredHeight = 0;
  TPainter painter(*this, paint);
  if (paint) painter.PaintBackground();
  // The text is laid out after the background so that it lands on top, and the buffer is copied
  // when both are done.
  painter.LayOut();
  painter.Finish();
}

void TQVCaption::SetCaption(const std::string& value) {
  if (value == FCaption) return;
  FCaption = value;
  // The segments must be rebuilt before painting, which reads them and not the caption's tags.
  ParseCaption();
  Paint();
}

void TQVCaption::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  Paint();
}

void TQVCaption::SetHeight(int value) {
  if (value == FHeight) return;
  FHeight = value;
  Paint();
}

void TQVCaption::SetWidth(int value) {
  // Made positive before the comparison, so -200 counts as no change from 200.
  value = std::abs(value);
  if (value == FWidth) return;
  FWidth = value;
  Paint();
}

void TQVCaption::SetFont(const ui::Font& value) {
  // Unlike the caption, height and width, a font is not compared first, so each call paints or
  // measures again.
  FFont.Assign(value);
  Paint();
}

void TQVCaption::SetLinkFont(const ui::Font& value) {
  FLinkFont.Assign(value);
  Paint();
}

void TQVCaption::SetBackground(const TQVBackground& value) {
  if (&value == FBackground.get()) return;
  // The replacement is complete before the old background is released. No paint follows, unlike
  // with the other setters; the caller starts one.
  auto copy = std::make_unique<TQVBackground>(ui::clNone, nullptr, EmptyRect, false, true);
  copy->Assign(value);
  FBackground = std::move(copy);
}

TRect TQVCaption::GetLinkRect(int index) const {
  // An index out of range gives an empty rectangle here, where the list itself would raise an
  // exception.
  if (index < 0 || index >= FLinkRects->Count()) return EmptyRect;
  return FLinkRects->GetItem(index);
}

void TQVCaption::PaintCaption(ui::Canvas& canvas, const std::string& caption,
                              const TQVBackground& background, const ui::Font& font, int left,
                              int top, int width, int height, TPoint offset, ui::Control* control,
                              ui::BiDiMode bidi_mode) {
  // A negative height draws nothing; -1 is the value that asks for a measured height.
  if (height < 0) return;
  TQVCaption temporary(&canvas, caption, background, font, height, width, offset, control,
                       bidi_mode);
  temporary.SetLeft(left);
  temporary.SetTop(top);
  temporary.Paint();
}

void TQVCaption::PaintCaption(ui::Canvas& canvas, const std::string& caption,
                              const TQVBackground& background, const ui::Font& font, TRect rect) {
  // The right and bottom members are passed on as width and height, so rect must hold a position
  // and a size. TranslateRect converts a rectangle given by its edges.
  PaintCaption(canvas, caption, background, font, rect.left, rect.top, rect.right, rect.bottom,
               EmptyPoint, nullptr, ui::BiDiMode::bdLeftToRight);
}

void TQVCaption::PaintCaption(ui::Canvas& canvas, const std::string& caption,
                              const TQVBackground& background, const ui::Font& font, TRect rect,
                              TPoint offset) {
  PaintCaption(canvas, caption, background, font, rect.left, rect.top, rect.right, rect.bottom,
               offset, nullptr, ui::BiDiMode::bdLeftToRight);
}

void TQVCaption::PaintCaption(ui::Canvas& canvas, const std::string& caption,
                              const TQVBackground& background, const ui::Font& font, TRect rect,
                              ui::Control* control, ui::BiDiMode bidi_mode) {
  PaintCaption(canvas, caption, background, font, rect.left, rect.top, rect.right, rect.bottom,
               EmptyPoint, control, bidi_mode);
}

TRect TQVCaption::TranslateRect(TRect rect) {
  // Edges {10, 20, 110, 70} become {10, 20, 100, 50}.
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

int TQVCaption::MinimumHeight(ui::Canvas& canvas, const std::string& caption, const ui::Font& font,
                              int width, ui::BiDiMode bidi_mode) {
  if (width <= 0) return 0;
  TQVBackground background(ui::clNone, nullptr, EmptyRect, true, false);
  // The height of -1 asks the layout to find it, and the pass below runs without painting.
  TQVCaption measuring(&canvas, caption, background, font, -1, width, EmptyPoint, nullptr,
                       bidi_mode);
  measuring.PaintCaption(false);
  return measuring.Height();
}

int TQVCaption::MinimumWidth(ui::Canvas& canvas, const std::string& caption, const ui::Font& font,
                             int width) {
  // The caller's font is put back afterwards, so measuring leaves no trace on the canvas.
  ui::Font saved = canvas.GetFont();
  canvas.SetFont(font);
  TRect r{0, 0, width, 0};
  // The caption is measured as raw text in one font, so tags count towards the width.
  canvas.DrawText(caption, r, tfCalcRect | tfWordBreak | tfNoPrefix | tfExpandTabs);
  canvas.SetFont(saved);
  return r.right;
}

// ---------------------------------------------------------------------------------------------

QZ_UI_DEFINE_CLASS(TQVPoint, ui::Persistent)

void TQVPoint::SetX(int value) {
  if (value == FX) return;
  FX = value;
  Changed();
}

void TQVPoint::SetY(int value) {
  if (value == FY) return;
  FY = value;
  Changed();
}

void TQVPoint::Assign(const ui::Persistent& source) {
  if (auto* other = dynamic_cast<const TQVPoint*>(&source)) {
    FX = other->FX;
    FY = other->FY;
    // One notification covers both coordinates, and it is sent even when neither differs.
    Changed();
    return;
  }
  ui::Persistent::Assign(source);
}

void TQVPoint::Changed() {
  if (OnChange) OnChange(this);
}

// ---------------------------------------------------------------------------------------------

QZ_UI_DEFINE_COMPONENT_CLASS(TQVCustomCaptionControl, ui::CustomControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVCaptionControl, TQVCustomCaptionControl)

TQVCustomCaptionControl::TQVCustomCaptionControl(ui::Component* owner)
    : ui::CustomControl(owner),
      FBackground(std::make_unique<TQVBackground>(GetColor(), nullptr, EmptyRect, true, false)),
      FOffSet(std::make_unique<TQVPoint>()) {
  FOffSet->OnChange = [this](ui::Object*) {
    // There is no caption object before the first paint, which then takes the offset from FOffSet.
    if (FCaption) FCaption->SetOffSet(FOffSet->AsPoint());
    Invalidate();
  };
  FText.on_change = [this](ui::Strings&) {
    if (AutoSize()) AdjustBounds();
    if (FCaption) {
      // Without a canvas SetCaption parses and measures but draws nothing; the new text appears
      // with the paint requested below.
      FCaption->SetCanvas(nullptr);
      FCaption->SetCaption(FText.Text());
    }
    Invalidate();
  };
  FLinkFont.Assign(GetFont());
  FLinkFont.SetColor(ui::clBlue);
  FLinkFont.SetStyle(FLinkFont.Style() | ui::fsUnderline);
  // Attached after the font is set up, so that the steps above do not request repaints.
  FLinkFont.SetOnChange([this](ui::Font&) { Invalidate(); });
  ui::CustomControl::SetAutoSize(true);
  SetParentColor(false);
  SetTabStop(true);
}

TQVCustomCaptionControl::~TQVCustomCaptionControl() { Destroying(); }

bool TQVCustomCaptionControl::HasLinks() const {
  // Link rectangles come from painting, so this is false until a paint has recorded one.
  return FCaption != nullptr && FCaption->LinkRectCount() > 0;
}

void TQVCustomCaptionControl::SetText(const ui::Strings& value) {
  FText.Assign(value);
  if (FCaption) FCaption->SetCaption(FText.Text());
}

void TQVCustomCaptionControl::SetTreatAsLink(bool value) {
  if (value == FTreatAsLink) return;
  FTreatAsLink = value;
  // A control that is a link as a whole can be reached with Tab; otherwise this depends on the
  // links of the last paint.
  SetTabStop(value || HasLinks());
  if (AutoSize()) AdjustBounds();
  Invalidate();
}

void TQVCustomCaptionControl::SetBorderStyle(TBorderStyle value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  RecreateWnd();
}

void TQVCustomCaptionControl::SetLinkFont(const ui::Font& value) {
  FLinkFont.Assign(value);
  Invalidate();
}

void TQVCustomCaptionControl::SetOffSet(const TQVPoint& value) {
  FOffSet->Assign(value);
  Invalidate();
}

void TQVCustomCaptionControl::SetAutoSize(bool value) { ui::CustomControl::SetAutoSize(value); }

void TQVCustomCaptionControl::Paint() {
  ui::Canvas& canvas = *GetCanvas();
  // Created at the first paint and kept, so that its link rectangles remain for mouse handling in
  // between.
  if (!FCaption) {
    FCaption =
        std::make_unique<TQVCaption>(&canvas, FText.Text(), *FBackground, GetFont(), Height(),
                                     std::abs(Width()), FOffSet->AsPoint(), this, GetBiDiMode());
  } else {
    FCaption->SetCanvas(&canvas);
    FCaption->SetBackground(*FBackground);
  }
  // Set quietly, then paint once on this canvas.
  FCaption->SetCanvas(nullptr);
  FCaption->SetFont(GetFont());
  FCaption->SetLinkFont(FLinkFont);
  FCaption->SetHeight(Height());
  FCaption->SetWidth(Width());
  FCaption->TreatAsLink = FTreatAsLink;
  FCaption->SetCanvas(&canvas);
  FCaption->Paint();
  // The canvas is lent for this paint alone; changes made afterwards measure without drawing.
  FCaption->SetCanvas(nullptr);
  // A caption that is a link as a whole keeps the Tab stop its owner gave it.
  if (!FTreatAsLink) SetTabStop(HasLinks());
  if (Focused()) {
    canvas.GetPen().color = ui::clBlack;
    canvas.GetBrush().style = ui::BrushStyle::bsSolid;
    // The frame around the whole text is for a caption without links of its own; otherwise each
    // link rectangle gets a frame.
    if (FTreatAsLink && FCaption->LinkRectCount() == 0) canvas.DrawFocusRect(TextRect(canvas));
    for (int i = 0; i < FCaption->LinkRectCount(); ++i) {
      TRect r = FCaption->GetLinkRect(i);
      // Frames are one pixel larger at the left, right and bottom: {10, 0, 60, 16} becomes {9, 0,
      // 61, 17}. A first rectangle starting at 1 keeps its left edge.
      if (!(i == 0 && r.left == 1)) r.left -= 1;
      r.right += 1;
      r.bottom += 1;
      canvas.DrawFocusRect(r);
    }
  }
  // Drawn last so that the border lies over the caption and the focus frames.
  if (FBorderStyle == TBorderStyle::bsSingle) {
    canvas.GetBrush().color = ui::clWindowFrame;
    canvas.FrameRect(ClientRect());
  }
}

TRect TQVCustomCaptionControl::TextRect(ui::Canvas& canvas) const {
  const std::string text = FText.Text();
  // Two pixels wider than the text but not wider than the control. In a control of 300 a text of
  // 120 gives 122, and reading right to left it starts at 178.
  const int width = std::min(Width(), TQVCaption::MinimumWidth(canvas, text, GetFont(), Width()) + 2);
  const int height =
      std::min(Height(), TQVCaption::MinimumHeight(canvas, text, GetFont(), Width(), GetBiDiMode()));
  const int left = UseRightToLeftReading() ? Width() - width : 0;
  return {left, 0, left + width, height};
}

void TQVCustomCaptionControl::AdjustBounds() {
  // Fills in the height while it is still 0, so a height set by the owner or found earlier is
  // kept. Without a width or a text there is nothing to measure.
  if (Height() != 0 || Width() <= 0 || FText.Text().empty()) return;
  // The control's own canvas belongs to painting, so a measuring canvas of the screen is used.
  SetHeight(TQVCaption::MinimumHeight(ui::Screen::MeasureCanvas(), FText.Text(), GetFont(), Width(),
                                      GetBiDiMode()));
}

void TQVCustomCaptionControl::ColorChanged() {
  FBackground->SetColor(GetColor());
  Invalidate();
}

void TQVCustomCaptionControl::FontChanged() {
  if (AutoSize()) AdjustBounds();
  Invalidate();
}

void TQVCustomCaptionControl::Resize() {
  Invalidate();
  ui::CustomControl::Resize();
}

void TQVCustomCaptionControl::MouseMove(ui::ShiftState shift, int x, int y) {
  bool hand = FTreatAsLink || (FCaption && FCaption->MouseInLink(x, y));
  SetCursor(hand ? crQVHand : ui::crDefault);
  ui::CustomControl::MouseMove(shift, x, y);
}

void TQVCustomCaptionControl::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x,
                                        int y) {
  if (!Focused() && CanFocus()) SetFocus();
  ui::CustomControl::MouseDown(button, shift, x, y);
}

void TQVCustomCaptionControl::MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  // The link handler may destroy the control. The reference then tests false, and the inherited
  // call on a deleted object is avoided.
  ui::ComponentRef<TQVCustomCaptionControl> alive(this);
  if (button == ui::MouseButton::mbLeft && FCaption && FCaption->MouseInLink(x, y)) DoLinkClick();
  if (alive) ui::CustomControl::MouseUp(button, shift, x, y);
}

void TQVCustomCaptionControl::KeyDown(std::uint16_t& key, ui::ShiftState shift) {
  ui::CustomControl::KeyDown(key, shift);
  // The inherited call came first, so a handler that changed the key stops the click here. Enter
  // with a modifier held down is ignored.
  if (!FTreatAsLink || !Focused() || key != ui::vkReturn || shift != 0) return;
  // Marks the key as used before the click runs.
  key = 0;
  Click();
}

void TQVCustomCaptionControl::KeyPress(char16_t& key) {
  ui::CustomControl::KeyPress(key);
  if (key == u' ') Click();
}

void TQVCustomCaptionControl::DoLinkClick() {
  bool handled = false;
  // Copied because the handler may change the caption or destroy the control; after the call just
  // this copy and handled are used.
  std::string link = FCaption ? FCaption->LinkInfo().Link : std::string();
  if (OnLinkClick) OnLinkClick(this, link, handled);
  // Opened only for http, https and mailto, through xdg-open (DESIGN, fault fixes).
  if (!handled) ui::OpenUrl(link);
}

}  // namespace qz
