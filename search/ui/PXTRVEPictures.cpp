/*
 * Draws the search builder's small pictures with plain canvas calls instead of stored images. A
 * handful of shape helpers each draw into a given rectangle, and two callers combine them: one
 * picks a tree node's picture by index, the other is a button that paints its picture over its
 * normal face. The helpers share the canvas's pen and brush: each sets the colours it needs, and
 * those that widen the pen put it back to 1, which the next helper relies on.
 */
#include "search/ui/PXTRVEPictures.h"

#include "platform/ui/canvas.h"
#include "platform/ui/standard_controls.h"

namespace qz {
namespace {

// Colours are written blue, green, red from the high byte down: 0x2020D0 has D0 in the red byte.
constexpr ui::Color kFolder = 0x40C8F0;    // yellow
constexpr ui::Color kWord = 0xB06020;      // blue
constexpr ui::Color kOperator = 0x30A030;  // green
constexpr ui::Color kNot = 0x2020D0;       // red

void Folder(ui::Canvas& c, const ui::Rect& r) {
  c.GetPen().color = 0x2080A0;
  c.GetBrush().color = kFolder;
  c.Rectangle({r.left + 1, r.top + 4, r.right - 1, r.bottom - 2});
  // The tab reaches one pixel below the body's top edge, so the two outlines join.
  c.Rectangle({r.left + 1, r.top + 2, r.left + 7, r.top + 5});
}

void Page(ui::Canvas& c, const ui::Rect& r) {
  c.GetPen().color = kWord;
  c.GetBrush().color = ui::clWhite;
  c.Rectangle({r.left + 3, r.top + 1, r.right - 3, r.bottom - 1});
  // In a 16-pixel box the text lines fall at offsets 5, 8 and 11; 14 would touch the page's lower
  // edge.
  for (int y = r.top + 5; y < r.bottom - 3; y += 3) {
    c.MoveTo(r.left + 5, y);
    c.LineTo(r.right - 5, y);
  }
}

void Circle(ui::Canvas& c, const ui::Rect& r) {
  c.GetPen().color = kOperator;
  c.GetBrush().color = 0xC0F0C0;
  c.Ellipse(r.Inflated(-2, -2));
  // Widened only after the ellipse, which keeps its thin outline.
  c.GetPen().width = 2;
  c.MoveTo(r.left + 5, r.top + r.Height() / 2);
  c.LineTo(r.right - 5, r.top + r.Height() / 2);
  c.GetPen().width = 1;
}

void Cross(ui::Canvas& c, const ui::Rect& r, ui::Color color) {
  c.GetPen().color = color;
  c.GetPen().width = 2;
  c.MoveTo(r.left + 3, r.top + 3);
  c.LineTo(r.right - 3, r.bottom - 3);
  c.MoveTo(r.right - 3, r.top + 3);
  c.LineTo(r.left + 3, r.bottom - 3);
  c.GetPen().width = 1;
}

void Plus(ui::Canvas& c, const ui::Rect& r) {
  c.GetPen().color = kOperator;
  c.GetPen().width = 3;
  const int mx = r.left + r.Width() / 2, my = r.top + r.Height() / 2;
  c.MoveTo(mx, r.top + 3);
  c.LineTo(mx, r.bottom - 3);
  c.MoveTo(r.left + 3, my);
  c.LineTo(r.right - 3, my);
  c.GetPen().width = 1;
}

void Arrow(ui::Canvas& c, const ui::Rect& r) {
  c.GetPen().color = kWord;
  c.GetBrush().color = kWord;
  const int my = r.top + r.Height() / 2;
  c.Polygon({{r.right - 1, my}, {r.right - 6, my - 4}, {r.right - 6, my + 4}});
  c.GetPen().width = 2;
  c.MoveTo(r.left + 6, my);
  // The shaft stops at right - 5, just inside the head, whose base is at right - 6, so no gap
  // shows.
  c.LineTo(r.right - 5, my);
  c.GetPen().width = 1;
}

class PictureButton : public ui::SpeedButton {
 public:
  PictureButton(ui::Component* owner, TPXTRVEButtonPicture picture)
      : ui::SpeedButton(owner), picture_(picture) {}

 protected:
  void Paint() override {
    ui::SpeedButton::Paint();
    ui::Canvas& c = *GetCanvas();
    // A 16 x 16 box centred in the button: at 28 x 26 it runs from (6, 5) to (22, 21).
    const ui::Rect r{(Width() - 16) / 2, (Height() - 16) / 2, (Width() + 16) / 2,
                     (Height() + 16) / 2};
    switch (picture_) {
      case TPXTRVEButtonPicture::Add:
        Page(c, r);
        // Moved towards the lower right corner and shrunk, so the page stays visible behind the
        // plus.
        Plus(c, r.Offset(4, 4).Inflated(-3, -3));
        break;
      case TPXTRVEButtonPicture::AddOperator:
        Circle(c, r);
        break;
      case TPXTRVEButtonPicture::Delete:
        Cross(c, r, kNot);
        break;
      case TPXTRVEButtonPicture::Group:
        Folder(c, r);
        break;
      case TPXTRVEButtonPicture::Ungroup:
        Folder(c, r.Offset(-3, 0));
        Arrow(c, r.Offset(3, 2));
        break;
    }
    if (!Enabled()) {
      // Disabled: a veil of the button's colour over the picture.
      c.GetBrush().color = GetColor();
      // Fills every second row, 8 of the 16, so the picture still shows through.
      for (int y = r.top; y < r.bottom; y += 2) c.FillRect({r.left, y, r.right, y + 1});
    }
  }

 private:
  TPXTRVEButtonPicture picture_;
};

}  // namespace

void DrawPXTRVENodePicture(ui::Canvas& canvas, const ui::Rect& rect, int index) {
  // The helpers set only the brush's colour, so a style left by earlier drawing would otherwise
  // show in the fills.
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  switch (index) {
    case 0:
      Folder(canvas, rect);
      break;
    case 1:
    case 3:
      Page(canvas, rect);
      break;
    case 2:
    case 4:
      Circle(canvas, rect);
      break;
    default:
      // An unknown index leaves before the cross below, which would otherwise be drawn alone for 5
      // and up.
      return;
  }
  // The NOT pictures are the plain ones crossed out: 3 is the page of 1, 4 the circle of 2.
  if (index >= 3) Cross(canvas, rect, kNot);
}

ui::SpeedButton* NewPXTRVEPictureButton(ui::Component& owner, ui::WinControl* parent, int left,
                                        int top, TPXTRVEButtonPicture picture) {
  auto* button = new PictureButton(&owner, picture);
  button->SetParent(parent);
  button->SetBounds(left, top, 28, 26);
  button->SetFlat(true);
  button->SetTabStop(true);  // reached by Tab, pressed by Enter or Space
  return button;
}

}  // namespace qz
