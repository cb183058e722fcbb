#include "dialogs/QVButton.h"

#include <algorithm>
#include <filesystem>

#include "dialogs/QVGraphUtil.h"
#include "dialogs/QVGraphics.h"
#include "dialogs/QVUnicode.h"
#include "dialogs/internal/glyph_resources.h"
#include "platform/ui/application.h"
#include "platform/ui/arrow_group.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ini_file.h"
#include "platform/ui/text.h"

namespace qz {
namespace {

constexpr TColor kFontColor = 0x00551C15;
constexpr TColor kFontHotColor = 0x00E54A07;
constexpr TColor kPressedFill = 0x00ECECEB;
// A caption too long for its line breaks into lines, a word too long where it stops fitting.
constexpr ui::TextFormat kWrappedCaption = ui::tfWordBreak | ui::tfEditControl;

using ColorSetter = void (TQVCommandLinkColors::*)(TColor);

struct SchemeKey {
  const char* key;
  TColor (TQVCommandLinkColors::*get)() const;
  ColorSetter set;
  const char* ini_default;
};

// The keys of section "Color" in the order they are written and read.
const SchemeKey kSchemeKeys[] = {
    {"BorderInner", &TQVCommandLinkColors::BorderInner, &TQVCommandLinkColors::SetBorderInner,
     "$00C6C6C6"},
    {"BorderOuter", &TQVCommandLinkColors::BorderOuter, &TQVCommandLinkColors::SetBorderOuter,
     "$00EAEAEA"},
    {"DefaultBorderInner", &TQVCommandLinkColors::DefaultBorderInner,
     &TQVCommandLinkColors::SetDefaultBorderInner, "$00FFEFAE"},
    {"DefaultBorderOuter", &TQVCommandLinkColors::DefaultBorderOuter,
     &TQVCommandLinkColors::SetDefaultBorderOuter, "$00FFF4C7"},
    {"FontColor", &TQVCommandLinkColors::FontColor, &TQVCommandLinkColors::SetFontColor,
     "$00551C15"},
    {"FontPressedColor", &TQVCommandLinkColors::FontPressedColor,
     &TQVCommandLinkColors::SetFontPressedColor, "clNone"},
    {"FontHotColor", &TQVCommandLinkColors::FontHotColor, &TQVCommandLinkColors::SetFontHotColor,
     "$00E54A07"},
    {"FontDisabledColor", &TQVCommandLinkColors::FontDisabledColor,
     &TQVCommandLinkColors::SetFontDisabledColor, "clGrayText"},
    {"GradientStart", &TQVCommandLinkColors::GradientStart, &TQVCommandLinkColors::SetGradientStart,
     "clWindow"},
    {"GradientEnd", &TQVCommandLinkColors::GradientEnd, &TQVCommandLinkColors::SetGradientEnd,
     "clWindow"},
    {"HotGradientStart", &TQVCommandLinkColors::HotGradientStart,
     &TQVCommandLinkColors::SetHotGradientStart, "clWhite"},
    {"HotGradientEnd", &TQVCommandLinkColors::HotGradientEnd,
     &TQVCommandLinkColors::SetHotGradientEnd, "$00F6F6F6"},
    {"PressedGradientStart", &TQVCommandLinkColors::PressedGradientStart,
     &TQVCommandLinkColors::SetPressedGradientStart, "$00ECECEB"},
    {"GradientPen", &TQVCommandLinkColors::GradientPen, &TQVCommandLinkColors::SetGradientPen,
     "$00FBFBFB"},
    {"PressedGradientEnd", &TQVCommandLinkColors::PressedGradientEnd,
     &TQVCommandLinkColors::SetPressedGradientEnd, "$00ECECEB"},
    {"Color", &TQVCommandLinkColors::Color, &TQVCommandLinkColors::SetColor, "clWindow"},
};

// The push-button frame of the classic style: raised, or sunk while pushed.
void DrawPushFrame(ui::Canvas& canvas, const TRect& r, bool pushed, bool hot) {
  canvas.DrawBevel(r, pushed ? ui::clBtnShadow : ui::clBtnHighlight,
                   pushed ? ui::clBtnHighlight : ui::cl3DDkShadow);
  if (hot) {
    canvas.GetBrush().color = ui::clHighlight;
    canvas.FrameRect(r.Inflated(-1, -1));
  }
}

bool StyledFillAllowed() {
  return !VclStyleServices().Enabled() || VclStyleServices().IsSystemStyle();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TQVCommandLinkColors

QZ_UI_DEFINE_CLASS(TQVCommandLinkColors, TQVChangePersistent)

TQVCommandLinkColors::TQVCommandLinkColors(TQVCustomCommandLinkButton* button)
    : FBorderInner(0x00C6C6C6),
      FPressedGradientStart(0x00ECECEB),
      FGradientEnd(ui::clNone),
      FHotGradientEnd(0x00F6F6F6),
      FPressedGradientEnd(0x00ECECEB),
      FBorderOuter(0x00EAEAEA),
      FGradientStart(ui::clNone),
      FHotGradientStart(0x00FFFFFF),
      FFontColor(kFontColor),
      FFontHotColor(kFontHotColor),
      FGradientPen(0x00FBFBFB),
      FFontDisabledColor(ui::clGrayText),
      FDefaultBorderOuter(0x00FFF4C7),
      FDefaultBorderInner(0x00FFEFAE),
      FFontPressedColor(ui::clNone),
      FCommandLinkButton(button),
      FColor(ui::clWindow) {}

void TQVCommandLinkColors::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  if (FCommandLinkButton != nullptr) FCommandLinkButton->SetColor(value);
  DoChange();
}

void TQVCommandLinkColors::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  DoChange();
}

void TQVCommandLinkColors::Assign(const ui::Persistent& source) {
  if (auto* other = dynamic_cast<const TQVCommandLinkColors*>(&source)) {
    FEnabled = other->FEnabled;
    FColor = other->FColor;
    FBorderInner = other->FBorderInner;
    FPressedGradientStart = other->FPressedGradientStart;
    FGradientEnd = other->FGradientEnd;
    FHotGradientEnd = other->FHotGradientEnd;
    FPressedGradientEnd = other->FPressedGradientEnd;
    FBorderOuter = other->FBorderOuter;
    FGradientStart = other->FGradientStart;
    FHotGradientStart = other->FHotGradientStart;
    FFontColor = other->FFontColor;
    FFontHotColor = other->FFontHotColor;
    FGradientPen = other->FGradientPen;
    FFontDisabledColor = other->FFontDisabledColor;
    FDefaultBorderOuter = other->FDefaultBorderOuter;
    FDefaultBorderInner = other->FDefaultBorderInner;
    FFontPressedColor = other->FFontPressedColor;
    return;
  }
  TQVChangePersistent::Assign(source);
}

void TQVCommandLinkColors::SaveToFile(const std::string& file_name) const {
  ui::IniFile ini(file_name);
  ini.WriteInteger("General", "Version", 1);
  for (const SchemeKey& key : kSchemeKeys) {
    ini.WriteString("Color", key.key, ui::ColorToString((this->*key.get)()));
  }
}

bool TQVCommandLinkColors::LoadFromFile(const std::string& file_name) {
  if (!std::filesystem::exists(file_name)) return false;
  ui::IniFile ini(file_name);
  for (const SchemeKey& key : kSchemeKeys) {
    (this->*key.set)(ui::StringToColor(ini.ReadString("Color", key.key, key.ini_default)));
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// TQVCustomCommandLinkButton

QZ_UI_DEFINE_COMPONENT_CLASS(TQVCustomCommandLinkButton, ui::CustomControl)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVCommandLinkButton, TQVCustomCommandLinkButton)

TQVCustomCommandLinkButton::TQVCustomCommandLinkButton(ui::Component* owner)
    : ui::CustomControl(owner),
      FPicture(std::make_unique<ui::Picture>()),
      FGlyph(std::make_unique<ui::Picture>()),
      FShowHotKey(ui::SystemSettings::KeyboardCues()),
      FBackground(std::make_unique<TQVBackground>(ui::clNone, nullptr, EmptyRect, true, false)) {
  dialogs_internal::RegisterGlyphResources();
  SetTabStop(true);
  InitialiseGlyphs();
  FPicture->on_change = [this](ui::Picture&) {
    AdjustBounds();
    Invalidate();
  };
  FInfo.on_change = [this](ui::Strings&) {
    AdjustBounds();
    Invalidate();
  };
  InitialiseFonts();
  FInfoFont.SetOnChange([this](ui::Font&) {
    AdjustBounds();
    Invalidate();
  });
  FCommandLinkColors = std::make_unique<TQVCommandLinkColors>(this);
  FCommandLinkColors->OnChange = [this](ui::Object* sender) { CustomColorsChangeHandler(sender); };
  SetParentColor(false);
  SetColor(ui::clWindow);
}

TQVCustomCommandLinkButton::~TQVCustomCommandLinkButton() { Destroying(); }

void TQVCustomCommandLinkButton::InitialiseGlyphs() {
  FColdGlyph.LoadFromResourceName("ZQVD_CLBCOLD", 16, 16);
  FHotGlyph.LoadFromResourceName("ZQVD_CLBHOT", 16, 16);
  FDownGlyph.LoadFromResourceName("ZQVD_CLBDOWN", 16, 16);
  FDisabledGlyph.LoadFromResourceName("ZQVD_CLBDISABLED", 16, 16);
}

void TQVCustomCommandLinkButton::InitialiseFonts() {
  ui::Font message = ui::Screen::MessageFont();
  GetFont().Assign(message);
  FInfoFont.Assign(message);
  GetFont().SetSize(12);
  FInfoFont.SetSize(9);
  GetFont().SetColor(kFontColor);
  FInfoFont.SetColor(kFontColor);
}

void TQVCustomCommandLinkButton::CustomColorsChangeHandler(ui::Object*) { Invalidate(); }

void TQVCustomCommandLinkButton::SetCaption(const std::string& value) {
  if (value == FCaption) return;
  FCaption = value;
  AdjustBounds();
  Invalidate();
}

void TQVCustomCommandLinkButton::SetCommandLinkColors(const TQVCommandLinkColors& value) {
  FCommandLinkColors->Assign(value);
  Invalidate();
}

void TQVCustomCommandLinkButton::SetDefault(bool value) {
  if (value == FDefault) return;
  FDefault = value;
  Invalidate();
}

void TQVCustomCommandLinkButton::SetDefaultHeight(int value) {
  if (value == FDefaultHeight) return;
  FDefaultHeight = value;
  AdjustBounds();
}

void TQVCustomCommandLinkButton::SetElevationRequired(bool value) {
  FElevationRequired = value;
  if (value) {
    ui::Bitmap& bitmap = FGlyph->GetBitmap();
    bitmap.LoadFromResourceName("QVD_SHIELD_SML");
    bitmap.SetTransparent(true);
  } else {
    FGlyph->Clear();
  }
  Invalidate();
}

void TQVCustomCommandLinkButton::SetGlyph(const ui::Picture& value) {
  FGlyph->Assign(value);
  if (FGlyph->GetGraphic() != nullptr) FGlyph->GetGraphic()->SetTransparent(true);
  AdjustBounds();
  Invalidate();
}

void TQVCustomCommandLinkButton::SetGlyphIndex(int value) {
  if (value == FGlyphIndex) return;
  FGlyphIndex = value;
  Invalidate();
}

void TQVCustomCommandLinkButton::SetGlyphImages(ui::ImageList* value) {
  if (FGlyphImages != nullptr) FGlyphImages->RemoveFreeNotification(this);
  FGlyphImages = value;
  if (value != nullptr) value->FreeNotification(this);
  Invalidate();
}

void TQVCustomCommandLinkButton::SetInfo(const ui::Strings& value) {
  if (value.Text() != FInfo.Text()) FInfo.Assign(value);
}

void TQVCustomCommandLinkButton::SetInfoFont(const ui::Font& value) {
  FInfoFont.Assign(value);
  Invalidate();
}

void TQVCustomCommandLinkButton::SetPictureIndex(int value) {
  if (value == FPictureIndex) return;
  FPictureIndex = value;
  Invalidate();
}

void TQVCustomCommandLinkButton::SetPictureImages(ui::ImageList* value) {
  if (FPictureImages != nullptr) FPictureImages->RemoveFreeNotification(this);
  FPictureImages = value;
  if (value != nullptr) value->FreeNotification(this);
  Invalidate();
}

void TQVCustomCommandLinkButton::SetShowHotKey(bool value) {
  if (value == FShowHotKey) return;
  FShowHotKey = value;
  Invalidate();
}

void TQVCustomCommandLinkButton::SetShowIcon(bool value) {
  if (value == FShowIcon) return;
  FShowIcon = value;
  Invalidate();
}

void TQVCustomCommandLinkButton::SetStyle(TQVButtonStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  Invalidate();
}

void TQVCustomCommandLinkButton::SetAutoSize(bool value) {
  ui::CustomControl::SetAutoSize(value);
  AdjustBounds();
}

void TQVCustomCommandLinkButton::SetBounds(int left, int top, int width, int height) {
  ui::CustomControl::SetBounds(left, top, width, height);
  RecreateRegion();
}

void TQVCustomCommandLinkButton::Notification(ui::Component* component, ui::Operation operation) {
  ui::CustomControl::Notification(component, operation);
  if (operation != ui::Operation::opRemove) return;
  if (component == FGlyphImages) FGlyphImages = nullptr;
  if (component == FPictureImages) FPictureImages = nullptr;
}

void TQVCustomCommandLinkButton::Loaded() {
  ui::CustomControl::Loaded();
  AdjustBounds();
}

void TQVCustomCommandLinkButton::CreateWnd() {
  ui::CustomControl::CreateWnd();
  RecreateRegion();
}

void TQVCustomCommandLinkButton::FontChanged() {
  AdjustBounds();
  Invalidate();
}

void TQVCustomCommandLinkButton::EnabledChanged() { Invalidate(); }

int TQVCustomCommandLinkButton::GlyphWidth() const {
  if (FGlyph->HasGraphic()) return FGlyph->Width();
  if (FGlyphImages != nullptr) return FGlyphImages->Width();
  return FColdGlyph.Width();
}

int TQVCustomCommandLinkButton::GlyphHeight() const {
  if (FGlyph->HasGraphic()) return FGlyph->Height();
  if (FGlyphImages != nullptr) return FGlyphImages->Height();
  return FColdGlyph.Height();
}

bool TQVCustomCommandLinkButton::GlyphAssigned() const {
  return FGlyph->HasGraphic() || (FGlyphIndex != -1 && FGlyphImages != nullptr);
}

int TQVCustomCommandLinkButton::PictureWidth() const {
  if (FPicture->HasGraphic()) return FPicture->Width();
  return FPictureImages ? FPictureImages->Width() : 0;
}

int TQVCustomCommandLinkButton::PictureHeight() const {
  if (FPicture->HasGraphic()) return FPicture->Height();
  return FPictureImages ? FPictureImages->Height() : 0;
}

bool TQVCustomCommandLinkButton::PictureAssigned() const {
  return FPicture->HasGraphic() || (FPictureIndex >= 0 && FPictureImages != nullptr);
}

int TQVCustomCommandLinkButton::LeftMargin(TPaintStage stage) const {
  if (stage != TPaintStage::psInfo) return -1;
  int margin = FShowIcon ? GlyphWidth() + 17 : 7;
  if (PictureAssigned()) margin += PictureWidth() + 4;
  return margin;
}

std::string TQVCustomCommandLinkButton::GetInfoText() const { return ui::Trim(FInfo.Text()); }

bool TQVCustomCommandLinkButton::CaptionFits(int width) const {
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  canvas.SetFont(GetFont());
  TRect m{0, 0, 0, 0};
  canvas.DrawText(FCaption, m, ui::tfCalcRect | ui::tfSingleLine);
  return m.Width() <= width;
}

int TQVCustomCommandLinkButton::CaptionHeight(int width) const {
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  canvas.SetFont(GetFont());
  TRect m{0, 0, width, 0};
  canvas.DrawText(FCaption, m,
                  ui::tfCalcRect | (CaptionFits(width) ? ui::tfSingleLine : kWrappedCaption));
  return m.Height();
}

int TQVCustomCommandLinkButton::MinimumWidth() const {
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  canvas.SetFont(GetFont());
  int width = canvas.TextWidth(FCaption) + 28;
  if (FShowIcon) width += GlyphWidth() + 10;
  return width;
}

TRect TQVCustomCommandLinkButton::GetRect(TPaintStage stage) {
  const TRect client = ClientRect();
  const bool rtl = GetBiDiMode() != ui::BiDiMode::bdLeftToRight;
  switch (stage) {
    case TPaintStage::psBorder:
      return client;
    case TPaintStage::psFocus:
      return client.Inflated(-3, -3);
    case TPaintStage::psGlyph: {
      if (!FShowIcon) return {0, 0, 6, 0};
      TRect r;
      r.top = client.top + 13;
      r.bottom = r.top + GlyphHeight();
      r.left = rtl ? client.right - GlyphWidth() - 10 : client.left + 10;
      r.right = r.left + GlyphWidth();
      return r;
    }
    case TPaintStage::psCaption: {
      TRect glyph = GetRect(TPaintStage::psGlyph);
      TRect r;
      if (rtl) {
        r.right = glyph.left - 7;
        r.left = 10;
      } else {
        r.left = glyph.right + 7;
        r.right = Width() - 12;
      }
      r.top = 10;
      r.bottom = r.top + CaptionHeight(r.Width());
      return r;
    }
    case TPaintStage::psInfo: {
      TRect caption = GetRect(TPaintStage::psCaption);
      TRect m = caption;
      if (PictureAssigned()) {
        m.right = Width() - PictureWidth() - 20;
        m.left += PictureWidth() + 4;
      } else {
        m.right = Width() - 12;
      }
      ui::Canvas& canvas = GetCanvas() ? *GetCanvas() : ui::Screen::MeasureCanvas();
      int h = TQVCaption::MinimumHeight(canvas, GetInfoText(), FInfoFont, m.Width());
      if (PictureAssigned()) h = std::max(h, PictureHeight() + 4);
      TRect r = caption;
      r.top = caption.bottom + 1;
      r.bottom = caption.bottom + h + 1;
      if (PictureAssigned()) {
        r.left = caption.left + PictureWidth() + 8;
        r.right = caption.right;
      } else {
        r.right = Width() - 12;
      }
      return r;
    }
    case TPaintStage::psPicture: {
      if (!PictureAssigned()) return client;
      TRect caption = GetRect(TPaintStage::psCaption);
      return {caption.left + 1, caption.bottom + 4, caption.left + 1, caption.bottom + 4};
    }
  }
  return client;
}

void TQVCustomCommandLinkButton::AdjustBounds() {
  if (IsLoading() || !FCommandLinkColors) return;
  int w0 = 16 + (FShowIcon ? GlyphWidth() : 0);
  if (Width() < w0) return;
  ui::Canvas& canvas = ui::Screen::MeasureCanvas();
  canvas.SetFont(GetFont());
  TRect m{0, 0, 0, 0};
  canvas.DrawText(FCaption, m, ui::tfCalcRect | ui::tfSingleLine);
  int h = m.Height();
  int width = Width();
  if (AutoSize()) {
    width = 32 + m.Width() + (FShowIcon ? GlyphWidth() : 0) +
            (PictureAssigned() ? PictureWidth() + 20 : 0);
  } else {
    h = CaptionHeight(GetRect(TPaintStage::psCaption).Width());  // wraps when too long
  }
  int info = TQVCaption::MinimumHeight(canvas, GetInfoText(), FInfoFont,
                                       width - 12 - LeftMargin(TPaintStage::psInfo));
  if (PictureAssigned()) info = std::max(info, PictureHeight() + 4);
  h += info;
  if (FGlyph->HasGraphic()) h = std::max(h, FGlyph->Height() + 4);
  h += 21;
  SetBounds(Left(), Top(), width, h);
}

TColor TQVCustomCommandLinkButton::StateTextColor() const {
  const bool scheme = FCommandLinkColors->Enabled();
  if (!Enabled()) return scheme ? FCommandLinkColors->FontDisabledColor() : ui::clGrayText;
  if (FMouseButtonPressed) {
    if (!scheme || FCommandLinkColors->FontPressedColor() == ui::clNone) return kFontColor;
    return FCommandLinkColors->FontPressedColor();
  }
  if (FMouseInControl) return scheme ? FCommandLinkColors->FontHotColor() : kFontHotColor;
  return scheme ? FCommandLinkColors->FontColor() : kFontColor;
}

void TQVCustomCommandLinkButton::Paint() {
  ui::Canvas& canvas = *GetCanvas();
  const TQVCommandLinkColors& scheme = *FCommandLinkColors;
  TColor brush =
      FStyle == qvbNative ? (scheme.Enabled() ? scheme.Color() : GetColor()) : ui::clBtnFace;
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  canvas.GetBrush().color = brush;
  if (scheme.Enabled()) {
    canvas.GradientFill(ClientRect(), scheme.GradientStart(), scheme.GradientEnd(), gdVertical);
  } else {
    canvas.FillRect(ClientRect());
  }
  ui::Control* active = ui::Screen::ActiveControl();
  const TRect border = GetRect(TPaintStage::psBorder);
  if (Enabled() && FMouseInControl) {
    PaintBorder(border);
  } else if (FDefault && active != nullptr && active != this &&
             dynamic_cast<TQVCustomCommandLinkButton*>(active) == nullptr) {
    PaintDefaultBorder(border);
  } else if (!FDefault || active == this) {
    if ((FDefault && !FMouseButtonPressed) || Focused())
      PaintDefaultBorder(border);
    else if (FStyle == qvbClassic)
      PaintBorder(border);
  }
  if (FShowIcon) PaintGlyph(GetRect(TPaintStage::psGlyph));
  PaintCaption(GetRect(TPaintStage::psCaption));
  PaintInfo(GetRect(TPaintStage::psInfo));
  if (PictureAssigned()) PaintPicture(GetRect(TPaintStage::psPicture));
  if (Focused()) PaintFocus(GetRect(TPaintStage::psFocus));
}

void TQVCustomCommandLinkButton::PaintBorder(const TRect& rect) {
  ui::Canvas& canvas = *GetCanvas();
  if (FStyle == qvbClassic) {
    DrawPushFrame(canvas, rect, FMouseButtonPressed, false);
    return;
  }
  const TQVCommandLinkColors& scheme = *FCommandLinkColors;
  if (Enabled() && FMouseButtonPressed) {
    if (scheme.Enabled()) {
      bool either_none =
          scheme.PressedGradientStart() == ui::clNone || scheme.PressedGradientEnd() == ui::clNone;
      canvas.GradientFill(
          rect, either_none ? scheme.GradientStart() : scheme.PressedGradientStart(),
          either_none ? scheme.GradientEnd() : scheme.PressedGradientEnd(), gdVertical);
    } else if (StyledFillAllowed()) {
      canvas.GradientFill(rect, kPressedFill, kPressedFill, gdVertical);
    }
    canvas.GetPen().color = canvas.GetBrush().color;
    canvas.GetBrush().style = ui::BrushStyle::bsClear;
    canvas.Rectangle(GetRect(TPaintStage::psFocus));
  } else if (Enabled() && FMouseInControl) {
    TRect fill = rect;
    fill.bottom -= 1;
    if (scheme.Enabled()) {
      canvas.GradientFill(fill, scheme.HotGradientStart(), scheme.HotGradientEnd(), gdVertical);
    } else if (StyledFillAllowed()) {
      canvas.GradientFill(fill, 0x00FFFFFF, 0x00F6F6F6, gdVertical);
    }
    canvas.GetPen().color = scheme.Enabled() ? scheme.GradientPen() : 0x00FBFBFB;
    canvas.MoveTo(rect.left, rect.bottom - 2);
    canvas.LineTo(rect.right, rect.bottom - 2);
  }
  RoundRect(canvas, rect, 2, 2, scheme.BorderOuter(), ui::BrushStyle::bsClear);
  RoundRect(canvas, rect, 5, 5, scheme.BorderInner(), ui::BrushStyle::bsClear);
}

void TQVCustomCommandLinkButton::PaintDefaultBorder(const TRect& rect) {
  ui::Canvas& canvas = *GetCanvas();
  if (FStyle == qvbClassic) {
    DrawPushFrame(canvas, rect, false, true);
    return;
  }
  RoundRect(canvas, rect, 2, 2, FCommandLinkColors->DefaultBorderOuter(), ui::BrushStyle::bsClear);
  RoundRect(canvas, rect, 5, 5, FCommandLinkColors->DefaultBorderInner(), ui::BrushStyle::bsClear);
}

void TQVCustomCommandLinkButton::PaintCaption(const TRect& rect) {
  ui::Canvas& canvas = *GetCanvas();
  TRect r = rect;
  if (FStyle == qvbClassic && FMouseButtonPressed) r = r.Offset(1, 1);
  canvas.GetBrush().style = ui::BrushStyle::bsClear;
  canvas.SetFont(GetFont());
  canvas.GetFont().SetColor(StateTextColor());
  ui::TextFormat flags = (CaptionFits(r.Width()) ? ui::tfSingleLine : kWrappedCaption) |
                         ui::tfExpandTabs | DrawTextBiDiModeFlags(0);
  if (!FShowHotKey) flags |= ui::tfHidePrefix;
  QVDrawText(canvas, FCaption, canvas.GetFont(), r, flags);
}

void TQVCustomCommandLinkButton::PaintInfo(const TRect& rect) {
  std::string text = GetInfoText();
  if (text.empty()) return;
  TRect r = rect;
  if (FStyle == qvbClassic && FMouseButtonPressed) r = r.Offset(1, 1);
  ui::Font font = FInfoFont;
  font.SetColor(StateTextColor());
  FBackground->SetCopyRect(r);
  TQVCaption::PaintCaption(*GetCanvas(), text, *FBackground, font, TQVCaption::TranslateRect(r),
                           this, GetBiDiMode());
}

void TQVCustomCommandLinkButton::PaintGlyph(const TRect& rect) {
  ui::Canvas& canvas = *GetCanvas();
  TRect r = rect;
  if (FStyle == qvbClassic && FMouseButtonPressed) r = r.Offset(1, 1);
  if (FGlyph->HasGraphic()) {
    FGlyph->GetGraphic()->SetTransparent(true);
    canvas.Draw(r.left, r.top, *FGlyph->GetGraphic());
  } else if (FGlyphImages != nullptr && FGlyphIndex >= 0) {
    FGlyphImages->Draw(canvas, r.left, r.top, FGlyphIndex, Enabled());
  } else {
    const ui::Icon& icon = !Enabled()                                 ? FDisabledGlyph
                           : (FMouseInControl && FMouseButtonPressed) ? FDownGlyph
                           : FMouseInControl                          ? FHotGlyph
                                                                      : FColdGlyph;
    canvas.Draw(r.left, r.top, icon);
  }
}

void TQVCustomCommandLinkButton::PaintPicture(const TRect& rect) {
  ui::Canvas& canvas = *GetCanvas();
  TRect r = rect;
  if (FStyle == qvbClassic && FMouseButtonPressed) r = r.Offset(1, 1);
  if (FPicture->HasGraphic()) {
    FPicture->GetGraphic()->SetTransparent(true);
    canvas.Draw(r.left, r.top, *FPicture->GetGraphic());
  } else if (FPictureImages != nullptr && FPictureIndex >= 0) {
    FPictureImages->Draw(canvas, r.left, r.top, FPictureIndex);
  }
}

void TQVCustomCommandLinkButton::PaintFocus(const TRect& rect) {
  if (!Enabled()) return;
  ui::Canvas& canvas = *GetCanvas();
  canvas.GetPen().color = ui::clBlack;
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  canvas.DrawFocusRect(rect);
}

void TQVCustomCommandLinkButton::RecreateRegion() {
  if (Parent() == nullptr || !HandleAllocated()) return;
  if (FStyle == qvbNative)
    SetWindowRegion({0, 0, Width() + 1, Height() + 1}, 2, 2);
  else
    ClearWindowRegion();
}

void TQVCustomCommandLinkButton::MouseEnter() {
  if (!FMouseInControl) {
    FMouseInControl = true;
    Invalidate();
  }
  ui::CustomControl::MouseEnter();
}

void TQVCustomCommandLinkButton::MouseLeave() {
  if (FMouseInControl) {
    FMouseInControl = false;
    Invalidate();
  }
  ui::CustomControl::MouseLeave();
}

void TQVCustomCommandLinkButton::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x,
                                           int y) {
  if (button == ui::MouseButton::mbLeft && Enabled()) {
    FMouseButtonPressed = true;
    if (CanFocus()) SetFocus();
    Invalidate();
  }
  ui::CustomControl::MouseDown(button, shift, x, y);
}

void TQVCustomCommandLinkButton::MouseUp(ui::MouseButton button, ui::ShiftState shift, int x,
                                         int y) {
  if (Enabled()) {
    FMouseButtonPressed = false;
    Invalidate();
  }
  ui::CustomControl::MouseUp(button, shift, x, y);
}

void TQVCustomCommandLinkButton::KeyDown(std::uint16_t& key, ui::ShiftState shift) {
  FProcessEnter = key == ui::vkReturn && shift == 0;
  FProcessSpace = key == ui::vkSpace && shift == 0;
  ui::CustomControl::KeyDown(key, shift);
  // The press is the button's own: its release clicks it, so the form's default button must not
  // take the Enter first.
  if (FProcessEnter || FProcessSpace) {
    key = 0;
    return;
  }
  const ui::ArrowStep step = ui::ArrowStepOf(key, shift);
  if (step == ui::ArrowStep::asNone) return;
  key = 0;
  auto is_link = [](const ui::Control& c) {
    return dynamic_cast<const TQVCustomCommandLinkButton*>(&c) != nullptr;
  };
  if (ui::Control* next = ui::NextInArrowGroup(*this, step, is_link)) next->SetFocus();
}

void TQVCustomCommandLinkButton::KeyUp(std::uint16_t& key, ui::ShiftState shift) {
  bool click = (key == ui::vkReturn && FProcessEnter) || (key == ui::vkSpace && FProcessSpace);
  FProcessEnter = FProcessSpace = false;
  ui::CustomControl::KeyUp(key, shift);
  if (click) Click();
}

void TQVCustomCommandLinkButton::ClickByKey() {
  if (CanFocus()) SetFocus();
  Click();
}

bool TQVCustomCommandLinkButton::DialogChar(char16_t ch, ui::ShiftState) {
  if (!ui::IsAccel(ch, FCaption) || !CanFocus()) return false;
  ClickByKey();
  return true;
}

bool TQVCustomCommandLinkButton::DialogKey(std::uint16_t key, ui::ShiftState shift) {
  if (shift != 0 || !CanFocus()) return false;
  bool enter =
      key == ui::vkReturn && FDefault && (Focused() || ui::Screen::ActiveControl() == nullptr);
  bool escape = key == ui::vkEscape && FCancel;
  if (!enter && !escape) return false;
  ClickByKey();
  return true;
}

// ---------------------------------------------------------------------------------------------
// TQVSymbolButton

QZ_UI_DEFINE_COMPONENT_CLASS(TQVSymbolButton, ui::SpeedButton)

TQVSymbolButton::TQVSymbolButton(ui::Component* owner) : ui::SpeedButton(owner) {}

void TQVSymbolButton::SetStyle(TSymbolButtonStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  Invalidate();
}

void TQVSymbolButton::SetArrowSize(int value) {
  if (value == FArrowSize) return;
  FArrowSize = value;
  Invalidate();
}

void TQVSymbolButton::SetSymbolColor(TColor value) {
  if (value == FSymbolColor) return;
  FSymbolColor = value;
  Invalidate();
}

void DrawArrow(ui::Canvas& canvas, TSymbolButtonStyle direction, TPoint p, int size) {
  switch (direction) {
    case sbsArrowDown:
      canvas.Polygon({{p.x, p.y}, {p.x + 2 * size, p.y}, {p.x + size, p.y + size}});
      break;
    case sbsArrowUp:
      canvas.Polygon({{p.x, p.y + size}, {p.x + 2 * size, p.y + size}, {p.x + size, p.y}});
      break;
    case sbsArrowRight:
      canvas.Polygon({{p.x, p.y}, {p.x, p.y + 2 * size}, {p.x + size, p.y + size}});
      break;
    case sbsArrowLeft:
      canvas.Polygon({{p.x + size, p.y}, {p.x + size, p.y + 2 * size}, {p.x, p.y + size}});
      break;
    default:
      break;
  }
}

void TQVSymbolButton::Paint() {
  ui::SpeedButton::Paint();
  if (FStyle == sbsNone) return;
  ui::Canvas& canvas = *GetCanvas();
  const int d =
      (State() == ui::SpeedButtonState::bsDown || State() == ui::SpeedButtonState::bsExclusive) ? 1
                                                                                                : 0;
  auto use = [&](TColor color) {
    canvas.GetBrush().style = ui::BrushStyle::bsSolid;
    canvas.GetBrush().color = color;
    canvas.GetPen().color = color;
  };
  TColor shadow = FSymbolShadowColor != ui::clNone ? FSymbolShadowColor : ui::clWhite;
  TColor symbol = FSymbolColor != ui::clNone ? FSymbolColor : ui::clBtnText;
  switch (FStyle) {
    case sbsEllipsis: {
      int x = (Width() - 10) / 2 + d, y = (Height() / 3) * 2 + d;
      for (int i = 0; i < 3; ++i) {
        use(shadow);
        canvas.FillRect({x + 4 * i + 1, y + 1, x + 4 * i + 3, y + 3});
        use(symbol);
        canvas.FillRect({x + 4 * i, y, x + 4 * i + 2, y + 2});
      }
      break;
    }
    case sbsArrowDown:
    case sbsArrowUp: {
      int x = Width() / 2 - FArrowSize + d, y = Height() / 2 - 3 + d;
      use(shadow);
      DrawArrow(canvas, FStyle, {x + 1, FStyle == sbsArrowDown ? y + 1 : y - 1}, FArrowSize);
      use(symbol);
      DrawArrow(canvas, FStyle, {x, y}, FArrowSize);
      break;
    }
    case sbsArrowLeft:
    case sbsArrowRight: {
      int x = Width() / 2 - 3 + d, y = Height() / 2 - FArrowSize - 1 + d;
      use(symbol);
      DrawArrow(canvas, FStyle, {x, y}, FArrowSize);
      break;
    }
    default:
      break;
  }
}

}  // namespace qz
