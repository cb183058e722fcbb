/*
 * Keeps a label's font in step with the state of its link and opens the link on a click. A left
 * press counts and shows the active colour, and the release brings the idle colour back. Click and
 * Execute both end in OpenTarget, which opens what Target returns and disables the label on
 * failure. The idle colour comes from ShownInActiveColor, which lets the theme replace the default
 * one. The colour on show is kept only in the label's font.
 */
#include "design/baselib/pPXTURLLabel.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/ascii_text.h"
#include "platform/rtl/published_property.h"
#include "platform/ui/published_color.h"
#include "platform/ui/url_opener.h"

namespace qz::design {
namespace {

using L = TPXTURLLabel;

// The tables hold names without values, so a name's position is what ties it to its enumerator:
// keep the order.
constexpr std::array<std::string_view, 6> kAlignNames = {"alNone", "alTop",   "alBottom",
                                                         "alLeft", "alRight", "alClient"};
constexpr std::array<std::string_view, 3> kAlignmentNames = {"taLeftJustify", "taRightJustify",
                                                             "taCenter"};
// The anchors by their bits: akLeft 1, akTop 2, akRight 4, akBottom 8.
constexpr std::array<std::string_view, 4> kAnchorNames = {"akLeft", "akTop", "akRight", "akBottom"};

// The link's own properties (stored when they are not their defaults), its caption, the label
// properties the layer has a meaning for, and its mouse events. The layer has no actions, size
// constraints, drag and drop, docking, pop-up menus, inherited hint switch or way to show "&"
// as it is, so Action, Constraints, DragCursor, DragKind, DragMode, PopupMenu, ParentShowHint,
// ShowAccelChar and the drag and dock events are not published.
std::vector<rtl::PropertyInfo> PublishedLabelProperties() {
  // The defaults come from the constants that also initialise the fields. Changing a constant
  // therefore also changes what a form reads that left the property out as a default.
  return {
      rtl::PublishedProperty<L>("Jump", "string", &L::Jump, &L::SetJump),
      rtl::WithDefault(ui::PublishedColor<L>("ActiveColor", &L::ActiveColor, &L::SetActiveColor),
                       ui::ColorToString(L::kDefaultActiveColor)),
      rtl::WithDefault(
          ui::PublishedColor<L>("InActiveColor", &L::InActiveColor, &L::SetInActiveColor),
          ui::ColorToString(L::kDefaultInActiveColor)),
      rtl::WithDefault(rtl::PublishedProperty<L>("JumpUnderline", "Boolean", &L::JumpUnderline,
                                                 &L::SetJumpUnderline),
                       L::kDefaultJumpUnderline),
      rtl::PublishedProperty<L>("Caption", "TCaption", &L::Caption, &L::SetCaption),
      rtl::PublishedEnum<L>("Align", "TAlign", kAlignNames, &L::GetAlign, &L::SetAlign),
      rtl::PublishedEnum<L>("Alignment", "TAlignment", kAlignmentNames, &L::GetAlignment,
                            &L::SetAlignment),
      rtl::PublishedSet<L>("Anchors", "TAnchors", kAnchorNames, &L::GetAnchors, &L::SetAnchors),
      rtl::PublishedProperty<L>("AutoSize", "Boolean", &L::AutoSize, &L::SetAutoSize),
      rtl::PublishedEnum<L>("BiDiMode", "TBiDiMode", ui::kBiDiModeNames, &L::GetBiDiMode,
                            &L::SetBiDiMode),
      ui::PublishedColor<L>("Color", &L::GetColor, &L::SetColor),
      rtl::PublishedProperty<L>("Enabled", "Boolean", &L::Enabled, &L::SetEnabled),
      // By the name of a control of the label's owner; an empty name for none.
      rtl::PublishedProperty<L>(
          "FocusControl", "TWinControl",
          [](const L& label) {
            return label.FocusControl() != nullptr ? label.FocusControl()->Name() : std::string();
          },
          [](L& label, const std::string& name) {
            // An empty name clears the link to the control. A name that finds no control in the
            // owner leaves the property as it was.
            if (name.empty()) return label.SetFocusControl(nullptr);
            if (label.Owner() == nullptr) return;
            if (auto* control = dynamic_cast<ui::Control*>(label.Owner()->FindComponent(name)))
              label.SetFocusControl(control);
          }),
      rtl::PublishedObject<L>("Font", "TFont",
                              [](L& label) -> ui::Font& { return label.GetFont(); }),
      rtl::PublishedProperty<L>("ParentBiDiMode", "Boolean", &L::ParentBiDiMode,
                                &L::SetParentBiDiMode),
      rtl::PublishedProperty<L>("ParentColor", "Boolean", &L::ParentColor, &L::SetParentColor),
      rtl::PublishedProperty<L>("ParentFont", "Boolean", &L::ParentFont, &L::SetParentFont),
      rtl::PublishedProperty<L>("ShowHint", "Boolean", &L::ShowHint, &L::SetShowHint),
      rtl::PublishedProperty<L>("Transparent", "Boolean", &L::Transparent, &L::SetTransparent),
      rtl::PublishedProperty<L>("Visible", "Boolean", &L::Visible, &L::SetVisible),
      rtl::PublishedEvent("OnClick"),
      rtl::PublishedEvent("OnDblClick"),
      rtl::PublishedEvent("OnMouseDown", "TMouseEvent"),
      rtl::PublishedEvent("OnMouseEnter"),
      rtl::PublishedEvent("OnMouseLeave"),
      rtl::PublishedEvent("OnMouseMove", "TMouseMoveEvent"),
      rtl::PublishedEvent("OnMouseUp", "TMouseEvent"),
  };
}

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(TPXTURLLabel, ui::Label, PublishedLabelProperties())

TPXTURLLabel::TPXTURLLabel(ui::Component* owner) : ui::Label(owner) {
  // The fields already hold their defaults here, and no theme colour is set yet, so this is the
  // colour ShownInActiveColor would give. The underline matches the default of JumpUnderline.
  GetFont().SetColor(inactive_color_);
  GetFont().SetStyle(GetFont().Style() | ui::fsUnderline);
  SetCursor(ui::crHandPoint);
}

// The font gets the shown colour, not always the one passed: with a theme link colour set, passing
// clBlue shows the theme's colour, while passing clRed shows clRed.
void TPXTURLLabel::SetInActiveColor(ui::Color color) {
  inactive_color_ = color;
  GetFont().SetColor(ShownInActiveColor());
}

void TPXTURLLabel::SetThemeLinkColor(ui::Color color) {
  // Must be read before the field changes, because ShownInActiveColor depends on it. A font in
  // another colour, such as the active one during a press, is left alone and picks up the new link
  // colour at the next release or reset.
  const bool shown = GetFont().GetColor() == ShownInActiveColor();
  theme_link_color_ = color;
  if (shown) GetFont().SetColor(ShownInActiveColor());
}

// Compares by value, so a blue that was set explicitly counts as the default and gives way to the
// theme as well.
ui::Color TPXTURLLabel::ShownInActiveColor() const {
  return inactive_color_ == kDefaultInActiveColor && theme_link_color_ != ui::clNone
             ? theme_link_color_
             : inactive_color_;
}

void TPXTURLLabel::SetJumpUnderline(bool on) {
  jump_underline_ = on;
  const ui::FontStyles style = GetFont().Style();
  // Only the underline bit changes; bold or italic stay.
  GetFont().SetStyle(on ? style | ui::fsUnderline : style & ~ui::fsUnderline);
}

void TPXTURLLabel::ResetCounter() {
  counter_ = 0;
  GetFont().SetColor(ShownInActiveColor());
  if (jump_underline_) GetFont().SetStyle(GetFont().Style() | ui::fsUnderline);
}

// Goes to OpenTarget without the mouse handlers, so no release follows and the font keeps the
// active colour until something sets it again, for example ResetCounter.
void TPXTURLLabel::Execute() {
  ++counter_;
  GetFont().SetColor(active_color_);
  OpenTarget();
}

// A Jump of blanks only counts as unset. The mail prefix is for captions alone: a Jump with an "@"
// is returned as written, without "mailto:", so it has to carry the scheme itself. The caption is
// not trimmed.
std::string TPXTURLLabel::Target() const {
  if (!rtl::TrimBlanks(jump_).empty()) return std::string(rtl::TrimBlanks(jump_));
  if (Caption().find('@') != std::string::npos) return "mailto:" + Caption();
  return Caption();
}

// The click opens the link in place of the inherited handling (no OnClick).
void TPXTURLLabel::Click() { OpenTarget(); }

void TPXTURLLabel::OpenTarget() {
  // Nothing in this class enables the label again, not even a new Jump; whoever corrects the link
  // has to do that.
  if (!ui::OpenUrl(Target())) SetEnabled(false);
}

void TPXTURLLabel::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  if (button == ui::MouseButton::mbLeft) {
    // Counted on the press, so a press that never becomes a click counts too. This comes before
    // the inherited call, so code run from there sees the new count and colour.
    ++counter_;
    GetFont().SetColor(active_color_);
  }
  ui::Label::MouseDown(button, shift, x, y);
}

void TPXTURLLabel::MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  // The idle colour returns on release whether or not the link was opened, and the count stays.
  if (button == ui::MouseButton::mbLeft) GetFont().SetColor(ShownInActiveColor());
  ui::Label::MouseUp(button, shift, x, y);
}

}  // namespace qz::design
