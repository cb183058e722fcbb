// Flags of DrawText: alignment, wrapping, measuring, accelerator-prefix handling, ellipsis.
// tfEditControl, with tfWordBreak, breaks a word too long for the line where it stops fitting,
// as an edit control does; tfWordBreak alone never breaks a word.
#pragma once

namespace qz::ui {

using TextFormat = unsigned;
inline constexpr TextFormat tfLeft = 0x0, tfTop = 0x0, tfCenter = 0x1, tfRight = 0x2,
                            tfVCenter = 0x4, tfBottom = 0x8, tfWordBreak = 0x10,
                            tfSingleLine = 0x20, tfExpandTabs = 0x40, tfNoClip = 0x100,
                            tfCalcRect = 0x400, tfNoPrefix = 0x800, tfEditControl = 0x2000,
                            tfEndEllipsis = 0x8000, tfRtlReading = 0x20000,
                            tfWordEllipsis = 0x40000, tfHidePrefix = 0x100000;

}  // namespace qz::ui
