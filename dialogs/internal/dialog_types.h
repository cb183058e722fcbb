// The small types of the task dialog: what its fonts, hit tests, paint stages and child controls
// are called, its options and states, and the result of one run.
#pragma once

#include <cstdint>

#include "dialogs/QVDialogs.h"

namespace qz {

enum TQVFontType { ftContent, ftInstruction, ftHeader, ftFooter, ftExpando };
inline constexpr int kQVFontTypeCount = ftExpando + 1;

enum TQVDialogHitTest {
  htNone,
  htHeader,
  htHeaderImage,
  htInstruction,
  htInstructionImage,
  htContent,
  htMainIcon,
  htButtonBar,
  htExpandedSection,
  htFooter,
  htFooterImage
};

enum TPaintStage {
  psGlyph,
  psInstruction,
  psContent,
  psMoreLines,
  psRadio,
  psCommand,
  psHeader,
  psFooter,
  psMoreFooter,
  psButtonBar,
  psHelpLink,
  psProgressBar,
  psInstructBounds
};

enum TControlType {
  ctButton,
  ctCommandLink,
  ctCheckBox,
  ctMoreButton,
  ctRichEdit,
  ctLinkLabel,
  ctURLLabel,
  ctRadioButton,
  ctProgressBar,
  ctRadioGroup,
  ctMaxLines
};

enum TMoreFormat { mfText, mfRTF };
enum TMoreSource { msDefault, msStream, msFile };
// Milliseconds slept per animation step (2..50) and pixels per step (1..10).
using TQVSpeedRange = std::uint8_t;
using TQVStepRange = std::uint8_t;
enum TQVImageAlignment { qvImageAlignLeft, qvImageAlignRight };
// 16, 24 and 32 units, scaled by AFFS.
enum TQVIconSize { isSmall, isMedium, isLarge };

enum TDialogOption {
  doShowHelpLink,
  doRadioButtons,
  doCommandLinks,
  doCommandLinksNoIcon,
  doProgressBar,
  doProgressBarMarquee,
  doTimer,
  doTopMost,
  doModal
};
using TDialogOptions = TEnumSet<TDialogOption>;

enum TQVDialogStyle { dsDialog, dsSheet };
enum TQVSheetLocation { slActiveForm, slDesktop };
enum TQVDialogState { dsNormal, dsPreview };
using TQVDialogStates = TEnumSet<TQVDialogState>;

// The result of one run of a dialog.
struct TQVDialogResult {
  std::int32_t ModalResult = 0;
  bool VerificationResult = false;
  std::int32_t RadioResult = 0;
  std::int32_t CustomButtonResult = 0;
};

}  // namespace qz
