/*
 * Draws the dialogs' images in code and registers each one under a name, with its size and a
 * painter. RegisterGlyphResources does this once per process, and the helpers take colours, a
 * direction or a size so that one shape can serve several names. Fixed coordinates in a helper
 * match the size given at registration, so the two have to change together.
 */
#include "dialogs/internal/glyph_resources.h"

#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"

namespace qz::dialogs_internal {
namespace {

using ui::Canvas;
using ui::Color;
using ui::RGB;

// A round button of 19 x 19 with a chevron pointing down (show) or up (hide).
void Expander(Canvas& c, Color face, Color border, Color mark, bool up) {
  c.GetPen().color = border;
  c.GetBrush().color = face;
  c.GetBrush().style = ui::BrushStyle::bsSolid;
  c.Ellipse({1, 1, 18, 18});
  c.GetPen().color = mark;
  c.GetPen().width = 2;
  // y0 is the height of the chevron's outer ends and y1 that of its tip. As y grows downwards, 7
  // and 11 point down, 11 and 7 point up.
  int y0 = up ? 11 : 7, y1 = up ? 7 : 11;
  c.MoveTo(5, y0);
  c.LineTo(9, y1);
  // The right arm is 5 pixels across against 4 on the left, so its end moves one pixel past y0 to
  // keep the same slope: (9, 11) to (14, 6) for down, (9, 7) to (14, 12) for up.
  c.LineTo(14, y0 + (up ? 1 : -1));
  c.GetPen().width = 1;
}

// A right-pointing arrow of 16 x 16.
void Arrow(Canvas& c, Color color) {
  c.GetPen().color = color;
  c.GetBrush().color = color;
  c.GetBrush().style = ui::BrushStyle::bsSolid;
  c.Polygon({{1, 6}, {8, 6}, {8, 2}, {14, 8}, {8, 14}, {8, 10}, {1, 10}});
}

// The blue outline comes first, then two gold quarters over it, upper right and lower left. All
// points derive from `size`: 16 gives m = 8 and a lower tip at (8, 15), 32 gives m = 16 and a tip
// at (16, 31).
void Shield(Canvas& c, int size) {
  int m = size / 2;
  c.GetPen().color = RGB(0x20, 0x40, 0x90);
  c.GetBrush().color = RGB(0x30, 0x60, 0xC0);
  c.GetBrush().style = ui::BrushStyle::bsSolid;
  c.Polygon({{1, 2}, {m, 0}, {size - 2, 2}, {size - 2, size / 2}, {m, size - 1}, {1, size / 2}});
  c.GetBrush().color = RGB(0xF0, 0xC0, 0x20);
  c.GetPen().color = RGB(0xF0, 0xC0, 0x20);
  c.Polygon({{m, 1}, {size - 3, 3}, {size - 3, m}, {m, m}});
  c.Polygon({{m, m}, {2, m}, {m, size - 2}});
}

// A padlock of 32 x 32: a grey shackle over a gold body with a dark keyhole.
void Padlock(Canvas& c) {
  c.GetBrush().style = ui::BrushStyle::bsSolid;
  c.GetPen().color = RGB(0x70, 0x70, 0x70);
  c.GetPen().width = 3;
  c.GetBrush().color = ui::clWhite;
  c.Ellipse({9, 3, 24, 20});
  c.GetPen().width = 1;
  c.GetPen().color = RGB(0x9A, 0x6A, 0x10);
  c.GetBrush().color = RGB(0xE8, 0xB8, 0x30);
  // The body covers the ring from y = 13 down and leaves the upper arc as the shackle. In the
  // other order the ring's white fill would cut into the body.
  c.Rectangle({5, 13, 28, 30});
  c.GetPen().color = RGB(0x40, 0x30, 0x10);
  c.GetBrush().color = RGB(0x40, 0x30, 0x10);
  c.Ellipse({14, 17, 19, 22});
  c.Rectangle({15, 21, 18, 26});
}

}  // namespace

void RegisterGlyphResources() {
  // The initializer of a function's static runs once, even when several threads arrive together,
  // so later calls register nothing again. If it throws, the next call tries anew.
  static const bool done = [] {
    const Color grey = RGB(0x9A, 0x9A, 0x9A), dark = RGB(0x50, 0x50, 0x50);
    const Color hot_face = RGB(0xE5, 0xF3, 0xFF), hot_border = RGB(0x3C, 0x7F, 0xB1);
    const Color press_face = RGB(0xC4, 0xE0, 0xF8), press_border = RGB(0x2C, 0x62, 0x8B);
    struct Glyph {
      const char* name;
      Color face, border, mark;
      bool up;
    };
    const std::vector<Glyph> glyphs = {
        {"QVD_SHOWCOLD", ui::clWhite, grey, dark, false},
        {"QVD_SHOWHOT", hot_face, hot_border, hot_border, false},
        {"QVD_SHOWPRESS", press_face, press_border, press_border, false},
        {"QVD_HIDECOLD", ui::clWhite, grey, dark, true},
        {"QVD_HIDEHOT", hot_face, hot_border, hot_border, true},
        {"QVD_HIDEPRESS", press_face, press_border, press_border, true},
    };
    for (const Glyph& g : glyphs) {
      // `g` is captured by value because `glyphs` ends with this lambda, while a registered
      // painter may be run later.
      ui::RegisterImageResource(g.name, 19, 19,
                                [g](Canvas& c) { Expander(c, g.face, g.border, g.mark, g.up); });
    }
    ui::RegisterImageResource("ZQVD_CLBCOLD", 16, 16,
                              [](Canvas& c) { Arrow(c, RGB(0x2B, 0x8A, 0x3E)); });
    ui::RegisterImageResource("ZQVD_CLBHOT", 16, 16,
                              [](Canvas& c) { Arrow(c, RGB(0x3D, 0xB8, 0x56)); });
    ui::RegisterImageResource("ZQVD_CLBDOWN", 16, 16,
                              [](Canvas& c) { Arrow(c, RGB(0x1E, 0x66, 0x2D)); });
    ui::RegisterImageResource("ZQVD_CLBDISABLED", 16, 16,
                              [](Canvas& c) { Arrow(c, RGB(0xA0, 0xA0, 0xA0)); });
    ui::RegisterImageResource("QVD_SHIELD_SML", 16, 16, [](Canvas& c) { Shield(c, 16); });
    ui::RegisterImageResource("QVD_SHIELD2", 32, 32, [](Canvas& c) { Shield(c, 32); });
    ui::RegisterImageResource("VISTA_SHIELD", 32, 32, [](Canvas& c) { Shield(c, 32); });
    ui::RegisterImageResource("QZ_SHIELD", 16, 16, [](Canvas& c) { Shield(c, 16); });
    ui::RegisterImageResource("ZQVD_PASSWORD", 32, 32, [](Canvas& c) { Padlock(c); });
    ui::RegisterImageResource("QVD_CHECK", 13, 13, [](Canvas& c) {
      c.GetPen().color = ui::clBlack;
      c.GetPen().width = 2;
      c.MoveTo(2, 6);
      c.LineTo(5, 9);
      c.LineTo(11, 3);
    });
    return true;
  }();
  (void)done;
}

}  // namespace qz::dialogs_internal
