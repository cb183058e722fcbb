// Which part of the task dialog a point of the window's client area lies in: the first stage
// rectangle, in the stages' declared order, that holds it.
#include "dialogs/QVDialog.h"

namespace qz {
namespace {

// Left and top edges inside, right and bottom outside.
bool Holds(const TRect& rect, const TPoint& point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
         point.y < rect.bottom;
}

// Whether the point lies in the column of a header or footer image, across the stage's height.
bool InImageColumn(const TRect& stage, int image_width, TQVImageAlignment alignment, int HS,
                   const TPoint& point) {
  if (alignment == qvImageAlignRight) {
    return Holds({stage.right - HS - image_width, stage.top, stage.right - HS, stage.bottom},
                 point);
  }
  return Holds({stage.left + HS, stage.top, stage.left + HS + image_width, stage.bottom}, point);
}

}  // namespace

TQVDialogHitTest TQVCustomDialog::GetHitTest(const TPoint& Point) {
  const int HS = FHorzSpacing;
  for (int s = psGlyph; s <= psInstructBounds; ++s) {
    const auto stage = static_cast<TPaintStage>(s);
    TRect rect = GetRect(stage);
    if (stage == psInstruction && FInstruction->GlyphAvailable()) {
      rect = {HS, rect.top, rect.left - HS, rect.bottom};  // the glyph's column
    }
    if (!Holds(rect, Point)) continue;
    switch (stage) {
      case psGlyph:
        return htMainIcon;
      case psInstruction:
        return htInstructionImage;
      case psContent:
        return htContent;
      case psMoreLines:
      case psMoreFooter:
        return htExpandedSection;
      case psButtonBar:
        return htButtonBar;
      case psHeader: {
        const bool image =
            InImageColumn(rect, HeaderImageWidth(), FHeader->ImageAlignment(), HS, Point);
        return image ? htHeaderImage : htHeader;
      }
      case psFooter: {
        const bool image =
            InImageColumn(rect, FooterImageWidth(), FFooter->ImageAlignment(), HS, Point);
        return image ? htFooterImage : htFooter;
      }
      default:
        return htNone;  // the areas of controls: radio, command links, help link, progress
    }
  }
  return htNone;
}

void TQVCustomDialog::DoDialogClick(ui::Object* Sender, TQVDialogHitTest HitTest) {
  if (OnDialogClick) OnDialogClick(Sender, HitTest);
}

}  // namespace qz
