/*
 * Builds the property lists of the dialog's option classes: each entry joins a name and a type
 * name to accessors and, where it applies, a default value or a condition for being stored. Each
 * public function returns a new list for one class, and the helpers at the top hold the patterns
 * that several lists share. The header's and the footer's lists give just what differs from
 * BaseOptionsProperties. Defaults repeat the values that the objects start with, as Speed's 10
 * repeats FSpeed = 10, so a change to one needs the same change to the other.
 */
#include "dialogs/internal/option_properties.h"

#include "dialogs/QVDialog.h"
#include "dialogs/internal/dialog_option_base.h"
#include "dialogs/internal/published_values.h"

namespace qz::dialogs_internal {
namespace {

// The fonts of an option object are its own (and stored) unless its dialog uses the registered
// default fonts; a free-standing option object's always are.
bool HasOwnFonts(const TQVDialogOwnedPersistent& options) {
  // The null test must come first, since a free-standing object has no dialog to ask.
  return options.Dialog() == nullptr || !options.Dialog()->UseDefaultFonts();
}

// The font of an option class whose fonts follow the dialog's choice of default fonts.
template <class C>
rtl::PropertyInfo OwnFont() {
  // C has to derive from TQVDialogOwnedPersistent, because HasOwnFonts asks for its dialog. The
  // condition is a function of the object and not a fixed answer, as UseDefaultFonts can differ
  // from dialog to dialog. No setter is passed: the getter hands out the object's own font.
  return rtl::StoredWhen<C>(
      rtl::PublishedObject<C>("Font", "TFont", [](C& c) -> ui::Font& { return c.Font(); }),
      [](const C& c) { return HasOwnFonts(c); });
}

template <class C>
rtl::PropertyInfo Glyph() {
  // The lambda picks the non-const one of the two Glyph() overloads. A bare &C::Glyph would be
  // ambiguous here.
  return rtl::PublishedObject<C>("Glyph", "TPicture",
                                 [](C& c) -> ui::Picture& { return c.Glyph(); });
}

// A number of a subrange: a value outside [low, high] changes nothing.
template <class C, class Get, class Set>
rtl::PropertyInfo SubrangeWithDefault(std::string_view name, std::string_view type_name, Get get,
                                      Set set, int low, int high, int default_value) {
  return IntWithDefault<C>(
      name, type_name, get,
      [set, low, high](C& c, int value) {
        // A refused number raises no error. The test is made on the int, before the value narrows
        // to the std::uint8_t behind TQVSpeedRange and TQVStepRange: 260 would otherwise be stored
        // as 4, which looks like a valid speed.
        if (value >= low && value <= high) std::invoke(set, c, value);
      },
      default_value);
}

}  // namespace

std::vector<rtl::PropertyInfo> AnimateProperties() {
  using A = TQVAnimate;
  // Both limits belong to the range: a Speed of 2 or 50 is taken, while 1 or 51 leaves the old one
  // in place.
  return {
      BoolWithDefault<A>("Enabled", &A::Enabled, &A::SetEnabled, false),
      SubrangeWithDefault<A>("Speed", "TQVSpeedRange", &A::Speed, &A::SetSpeed, 2, 50, 10),
      SubrangeWithDefault<A>("Step", "TQVStepRange", &A::Step, &A::SetStep, 1, 10, 2),
  };
}

std::vector<rtl::PropertyInfo> ExpandoProperties() {
  using E = TQVExpando;
  // Animate() has a single form, so its member pointer is enough, while Lines() has a const and a
  // non-const one and needs the lambda. Lines are written through SetLines instead of in place.
  // Animate is a property here although the expando's Assign does not copy it.
  return {
      rtl::PublishedObject<E>("Animate", "TQVAnimate", &E::Animate),
      PublishedLines<E>(
          "Lines", [](const E& e) -> const ui::Strings& { return e.Lines(); }, &E::SetLines),
      OwnFont<E>(),
      BoolWithDefault<E>("Showing", &E::Showing, &E::SetShowing, false),
      BoolWithDefault<E>("ShowInFooter", &E::ShowInFooter, &E::SetShowInFooter, false),
      IntWithDefault<E>("MoreHeight", "Integer", &E::MoreHeight, &E::SetMoreHeight, 0),
      EnumWithDefault<E>("MoreFormat", "TMoreFormat", kMoreFormatNames, &E::MoreFormat,
                         &E::SetMoreFormat, mfText),
      EnumWithDefault<E>("MoreScrollbars", "TScrollStyle", kScrollStyleNames, &E::MoreScrollbars,
                         &E::SetMoreScrollbars, ui::ScrollStyle::ssBoth),
      EnumWithDefault<E>("MoreSource", "TMoreSource", kMoreSourceNames, &E::MoreSource,
                         &E::SetMoreSource, msDefault),
      BoolWithDefault<E>("Visible", &E::Visible, &E::SetVisible, false),
      TextWithDefault<E>("ShowText", &E::ShowText, &E::SetShowText),
      TextWithDefault<E>("HideText", &E::HideText, &E::SetHideText),
  };
}

std::vector<rtl::PropertyInfo> InstructionProperties() {
  using I = TQVInstruction;
  // Glyph and Icon depend on each other: a new icon other than tdiCustom clears the glyph. A glyph
  // set before such an icon is therefore lost, while one set after it stays.
  return {
      ColorWithDefault<I>("Color", &I::Color, &I::SetColor, ui::clNone),
      OwnFont<I>(),
      TextWithDefault<I>("Text", &I::Text, &I::SetText),
      BoolWithDefault<I>("ShowAtTop", &I::ShowAtTop, &I::SetShowAtTop, false),
      Glyph<I>(),
      EnumWithDefault<I>("Icon", "TTaskDialogIcon", kTaskDialogIconNames, &I::Icon, &I::SetIcon,
                         tdiNone),
      BoolWithDefault<I>("ShowGlyph", &I::ShowGlyph, &I::SetShowGlyph, false),
  };
}

// The colour has no default here: the header and the footer each give their own.
std::vector<rtl::PropertyInfo> BaseOptionsProperties() {
  using B = TQVBaseOptions;
  // OwnFont is not enough here because of the second half of the font's condition. FontModified is
  // virtual and false in the base class, and the footer does not override it, so a footer's font
  // follows HasOwnFonts alone.
  return {
      ui::PublishedColor<B>("Color", &B::Color, &B::SetColor),
      TextWithDefault<B>("Text", &B::Text, &B::SetText),
      Glyph<B>(),
      // A header whose font is not the platform's default keeps it even with default fonts.
      rtl::StoredWhen<B>(
          rtl::PublishedObject<B>("Font", "TFont", [](B& b) -> ui::Font& { return b.Font(); }),
          [](const B& b) { return HasOwnFonts(b) || b.FontModified(); }),
      EnumWithDefault<B>("Icon", "TTaskDialogIcon", kTaskDialogIconNames, &B::Icon, &B::SetIcon,
                         tdiNone),
      BoolWithDefault<B>("Visible", &B::Visible, &B::SetVisible, false),
      EnumWithDefault<B>("ImageAlignment", "TQVImageAlignment", kImageAlignmentNames,
                         &B::ImageAlignment, &B::SetImageAlignment, qvImageAlignLeft),
  };
}

std::vector<rtl::PropertyInfo> HeaderProperties() {
  using H = TQVHeader;
  // Color is in the base list too, without a default. clWindow is the colour that TQVHeader's
  // constructor passes to its base, so a new header starts at this default.
  return {
      ColorWithDefault<H>("Color", &H::Color, &H::SetColor, ui::clWindow),
      rtl::PublishedObject<H>("Gradient", "TQVGradient", &H::Gradient),
      EnumWithDefault<H>("IconSize", "TQVIconSize", kIconSizeNames, &H::IconSize, &H::SetIconSize,
                         isLarge),
  };
}

std::vector<rtl::PropertyInfo> FooterProperties() {
  using F = TQVFooter;
  // The same pairing as for the header: clBtnFace is what TQVFooter's constructor passes on.
  return {ColorWithDefault<F>("Color", &F::Color, &F::SetColor, ui::clBtnFace)};
}

std::vector<rtl::PropertyInfo> ButtonBarProperties() {
  using B = TQVButtonBarOptions;
  // The default of a set is given as text, made with the same name table as the property itself,
  // so the two stay comparable when a name in the table changes. The condition on Color ignores
  // its object: StyleLeavesColors takes no argument, so the answer does not depend on the button
  // bar. Visible is true by default here, while the other lists that have it give false.
  return {
      rtl::WithDefault(rtl::PublishedSet<B>("Buttons", "TCommonButtons", kCommonButtonNames,
                                            &B::Buttons, &B::SetButtons),
                       rtl::SetText(TCommonButtons{cbOK, cbCancel}, kCommonButtonNames)),
      rtl::StoredWhen<B>(ColorWithDefault<B>("Color", &B::Color, &B::SetColor, ui::clBtnFace),
                         [](const B&) { return StyleLeavesColors(); }),
      BoolWithDefault<B>("Visible", &B::Visible, &B::SetVisible, true),
      EnumWithDefault<B>("Default", "TCommonButton", kCommonButtonNames, &B::Default,
                         &B::SetDefault, cbOK),
      EnumWithDefault<B>("Cancel", "TCommonButton", kCommonButtonNames, &B::Cancel, &B::SetCancel,
                         cbCancel),
      BoolWithDefault<B>("ShowDivider", &B::ShowDivider, &B::SetShowDivider, true),
      BoolWithDefault<B>("UseDefault", &B::UseDefault, &B::SetUseDefault, true),
      BoolWithDefault<B>("UseCancel", &B::UseCancel, &B::SetUseCancel, true),
  };
}

std::vector<rtl::PropertyInfo> VerificationProperties() {
  using V = TQVVerification;
  return {
      BoolWithDefault<V>("InitialState", &V::InitialState, &V::SetInitialState, false),
      TextWithDefault<V>("Text", &V::Text, &V::SetText),
      BoolWithDefault<V>("Visible", &V::Visible, &V::SetVisible, false),
  };
}

std::vector<rtl::PropertyInfo> HelpLinkProperties() {
  using H = TQVHelpLink;
  // OwnFont ties the link's font to the dialog's UseDefaultFonts, as it does for the expando and
  // the instruction.
  return {
      OwnFont<H>(),
      IntWithDefault<H>("HelpContext", "THelpContext", &H::HelpContext, &H::SetHelpContext, 0),
      EnumWithDefault<H>("HelpType", "THelpType", kHelpTypeNames, &H::HelpType, &H::SetHelpType,
                         ui::HelpType::htContext),
      TextWithDefault<H>("HelpKeyword", &H::HelpKeyword, &H::SetHelpKeyword),
      TextWithDefault<H>("Text", &H::Text, &H::SetText),
  };
}

std::vector<rtl::PropertyInfo> ProgressProperties() {
  using P = TQVProgress;
  // No entry here checks a range, unlike Speed and Step of the animation; the numbers go to the
  // setters as given. Max and Min stand before Position, so code that sets the properties in list
  // order has the limits in place first. At the defaults, 100 steps of 1 lead from Min to Max.
  return {
      IntWithDefault<P>("Interval", "Cardinal", &P::Interval, &P::SetInterval, 100),
      IntWithDefault<P>("Max", "Integer", &P::Max, &P::SetMax, 100),
      IntWithDefault<P>("Min", "Integer", &P::Min, &P::SetMin, 0),
      IntWithDefault<P>("Step", "Integer", &P::Step, &P::SetStep, 1),
      IntWithDefault<P>("Position", "Integer", &P::Position, &P::SetPosition, 0),
      BoolWithDefault<P>("ShowOnTaskBar", &P::ShowOnTaskBar, &P::SetShowOnTaskBar, false),
      EnumWithDefault<P>("State", "TProgressBarState", kProgressBarStateNames, &P::State,
                         &P::SetState, pbstNormal),
      BoolWithDefault<P>("UseNativeProgressBar", &P::UseNativeProgressBar,
                         &P::SetUseNativeProgressBar, true),
  };
}

std::vector<rtl::PropertyInfo> BorderProperties() {
  using B = TQVBorder;
  return {
      ColorWithDefault<B>("Color", &B::Color, &B::SetColor, ui::clGray),
      IntWithDefault<B>("Width", "Integer", &B::Width, &B::SetWidth, 1),
      BoolWithDefault<B>("Visible", &B::Visible, &B::SetVisible, false),
  };
}

std::vector<rtl::PropertyInfo> TimerProperties() {
  using T = TQVTimer;
  // Three lists have an Interval, each with its own default: 1000 here, 100 for the progress bar
  // and 500 for the sheet.
  return {IntWithDefault<T>("Interval", "Cardinal", &T::Interval, &T::SetInterval, 1000)};
}

std::vector<rtl::PropertyInfo> RadioButtonProperties() {
  using R = TQVRadioButton;
  return {
      IntWithDefault<R>("Columns", "Integer", &R::Columns, &R::SetColumns, 1),
      BoolWithDefault<R>("ShowBorder", &R::ShowBorder, &R::SetShowBorder, false),
      TextWithDefault<R>("Caption", &R::Caption, &R::SetCaption),
  };
}

std::vector<rtl::PropertyInfo> SheetProperties() {
  using S = TQVSheetOptions;
  return {
      EnumWithDefault<S>("Location", "TQVSheetLocation", kSheetLocationNames, &S::Location,
                         &S::SetLocation, slActiveForm),
      IntWithDefault<S>("Interval", "Cardinal", &S::Interval, &S::SetInterval, 500),
  };
}

std::vector<rtl::PropertyInfo> ButtonOptionsProperties() {
  using B = TQVButtonOptions;
  // The colours are an object with properties of their own, so this entry carries neither a
  // default nor a condition.
  return {
      rtl::PublishedObject<B>("CommandLinkColors", "TQVCommandLinkColors", &B::CommandLinkColors)};
}

std::vector<rtl::PropertyInfo> LocationProperties() {
  using L = TQVLocation;
  // Both default to -1 and not to 0, so a Left or Top of 0 still differs from the default.
  return {
      IntWithDefault<L>("Left", "Integer", &L::Left, &L::SetLeft, -1),
      IntWithDefault<L>("Top", "Integer", &L::Top, &L::SetTop, -1),
  };
}

}  // namespace qz::dialogs_internal
