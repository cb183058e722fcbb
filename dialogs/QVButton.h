// The command-link button of the task dialog (a large flat button with an arrow glyph, a caption
// line, optional information lines with caption markup, a picture and a shield), its colour
// scheme that saves to and loads from an ini file, and a speed button that draws an ellipsis or
// an arrow.
#pragma once

#include <memory>
#include <string>

#include "dialogs/QVTypes.h"
#include "platform/qz_export.h"
#include "platform/ui/control.h"
#include "platform/ui/graphics.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/strings.h"

namespace qz {

class TQVCustomCommandLinkButton;

enum TQVButtonStyle { qvbNative, qvbClassic };

class QZ_EXPORT TQVCommandLinkColors : public TQVChangePersistent {
  QZ_UI_CLASS(TQVCommandLinkColors)
  explicit TQVCommandLinkColors(TQVCustomCommandLinkButton* button);

#define QZ_QV_COLOR_PROPERTY(Name)        \
  TColor Name() const { return F##Name; } \
  void Set##Name(TColor value) {          \
    if (value == F##Name) return;         \
    F##Name = value;                      \
    DoChange();                           \
  }
  QZ_QV_COLOR_PROPERTY(BorderInner)
  QZ_QV_COLOR_PROPERTY(PressedGradientStart)
  QZ_QV_COLOR_PROPERTY(GradientEnd)
  QZ_QV_COLOR_PROPERTY(HotGradientEnd)
  QZ_QV_COLOR_PROPERTY(PressedGradientEnd)
  QZ_QV_COLOR_PROPERTY(BorderOuter)
  QZ_QV_COLOR_PROPERTY(GradientStart)
  QZ_QV_COLOR_PROPERTY(HotGradientStart)
  QZ_QV_COLOR_PROPERTY(FontColor)
  QZ_QV_COLOR_PROPERTY(FontHotColor)
  QZ_QV_COLOR_PROPERTY(GradientPen)
  QZ_QV_COLOR_PROPERTY(FontDisabledColor)
  QZ_QV_COLOR_PROPERTY(DefaultBorderOuter)
  QZ_QV_COLOR_PROPERTY(DefaultBorderInner)
  QZ_QV_COLOR_PROPERTY(FontPressedColor)
#undef QZ_QV_COLOR_PROPERTY
  TColor Color() const { return FColor; }
  // Also sets the owning button's colour.
  void SetColor(TColor value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);

  // Copies Enabled and the sixteen colours without reporting a change.
  void Assign(const ui::Persistent& source) override;
  // Writes "Version" = 1 in [General] and the sixteen colours in [Color] as colour text, keeping
  // the file's other entries. Throws rtl::FileOpenError, and writes nothing, for a file that is
  // there but cannot be read; ui::Exception when it cannot be written.
  void SaveToFile(const std::string& file_name) const;
  // False (and nothing changed) for a missing file; else reads the sixteen keys with their
  // defaults through the setters. Throws ui::EConvertError for text that is no colour, and
  // rtl::FileOpenError (nothing changed) for a file that is there but cannot be read.
  bool LoadFromFile(const std::string& file_name);

 private:
  bool FEnabled = false;
  TColor FBorderInner, FPressedGradientStart, FGradientEnd, FHotGradientEnd, FPressedGradientEnd,
      FBorderOuter, FGradientStart, FHotGradientStart, FFontColor, FFontHotColor, FGradientPen,
      FFontDisabledColor, FDefaultBorderOuter, FDefaultBorderInner, FFontPressedColor;
  TQVCustomCommandLinkButton* FCommandLinkButton;
  TColor FColor;
};

class QZ_EXPORT TQVCustomCommandLinkButton : public ui::CustomControl {
  QZ_UI_CLASS(TQVCustomCommandLinkButton)
  enum class TPaintStage { psBorder, psFocus, psGlyph, psCaption, psInfo, psPicture };

  explicit TQVCustomCommandLinkButton(ui::Component* owner);
  ~TQVCustomCommandLinkButton() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value);
  TQVCommandLinkColors& CommandLinkColors() { return *FCommandLinkColors; }
  void SetCommandLinkColors(const TQVCommandLinkColors& value);
  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool value) { FCancel = value; }
  bool MouseInControl() const { return FMouseInControl; }
  int DefaultHeight() const { return FDefaultHeight; }
  void SetDefaultHeight(int value);
  bool ElevationRequired() const { return FElevationRequired; }
  void SetElevationRequired(bool value);
  ui::Picture& Glyph() { return *FGlyph; }
  void SetGlyph(const ui::Picture& value);
  int GlyphIndex() const { return FGlyphIndex; }
  void SetGlyphIndex(int value);
  ui::ImageList* GlyphImages() const { return FGlyphImages; }
  void SetGlyphImages(ui::ImageList* value);
  ui::Strings& Info() { return FInfo; }
  void SetInfo(const ui::Strings& value);
  ui::Font& InfoFont() { return FInfoFont; }
  void SetInfoFont(const ui::Font& value);
  ui::Picture& Picture() { return *FPicture; }
  void SetPicture(const ui::Picture& value) { FPicture->Assign(value); }
  int PictureIndex() const { return FPictureIndex; }
  void SetPictureIndex(int value);
  ui::ImageList* PictureImages() const { return FPictureImages; }
  void SetPictureImages(ui::ImageList* value);
  bool ShowHotKey() const { return FShowHotKey; }
  void SetShowHotKey(bool value);
  bool ShowIcon() const { return FShowIcon; }
  void SetShowIcon(bool value);
  TQVButtonStyle Style() const { return FStyle; }
  void SetStyle(TQVButtonStyle value);
  ui::ModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(ui::ModalResult value) { FModalResult = value; }
  void SetAutoSize(bool value) override;
  void SetBounds(int left, int top, int width, int height) override;

  int GlyphWidth() const;
  int GlyphHeight() const;
  bool GlyphAssigned() const;
  int PictureWidth() const;
  int PictureHeight() const;
  bool PictureAssigned() const;
  int LeftMargin(TPaintStage stage) const;
  // The width the caption and glyph need on one line.
  int MinimumWidth() const;
  // The caption's height in a caption area `width` wide: one line while it fits, else its lines
  // broken to fit (a word too long breaks where it stops fitting).
  int CaptionHeight(int width) const;
  bool IsMouseButtonPressed() const { return FMouseButtonPressed; }
  virtual TRect GetRect(TPaintStage stage);
  virtual std::string GetInfoText() const;
  // Measures and sets the height (and with AutoSize the width); see the class comment.
  void AdjustBounds();

  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  // Enter and Space click the button when they are released; the arrow keys move the focus round
  // the command links of its parent.
  void KeyDown(std::uint16_t& key, ui::ShiftState shift) override;
  void KeyUp(std::uint16_t& key, ui::ShiftState shift) override;
  bool DialogChar(char16_t ch, ui::ShiftState shift) override;
  bool DialogKey(std::uint16_t key, ui::ShiftState shift) override;
  void Notification(ui::Component* component, ui::Operation operation) override;

 protected:
  void Loaded() override;
  void CreateWnd() override;
  void Paint() override;
  void FontChanged() override;
  void EnabledChanged() override;
  virtual void InitialiseGlyphs();
  virtual void InitialiseFonts();
  virtual void CustomColorsChangeHandler(ui::Object* sender);
  virtual void PaintBorder(const TRect& rect);
  virtual void PaintCaption(const TRect& rect);
  virtual void PaintDefaultBorder(const TRect& rect);
  virtual void PaintFocus(const TRect& rect);
  virtual void PaintGlyph(const TRect& rect);
  virtual void PaintInfo(const TRect& rect);
  virtual void PaintPicture(const TRect& rect);
  virtual void RecreateRegion();

 private:
  TColor StateTextColor() const;
  bool CaptionFits(int width) const;
  void ClickByKey();

  bool FMouseInControl = false;
  std::unique_ptr<ui::Picture> FPicture;
  std::unique_ptr<ui::Picture> FGlyph;
  ui::Icon FHotGlyph, FColdGlyph, FDownGlyph, FDisabledGlyph;
  ui::Strings FInfo;
  ui::Font FInfoFont;
  ui::ModalResult FModalResult = ui::mrNone;
  bool FShowIcon = true;
  int FDefaultHeight = -1;
  bool FDefault = false;
  bool FCancel = false;
  bool FElevationRequired = false;
  TQVButtonStyle FStyle = qvbNative;
  bool FMouseButtonPressed = false;
  bool FShowHotKey;
  bool FProcessEnter = false;
  bool FProcessSpace = false;
  std::unique_ptr<TQVBackground> FBackground;
  std::string FCaption;
  ui::ImageList* FPictureImages = nullptr;
  int FPictureIndex = -1;
  ui::ImageList* FGlyphImages = nullptr;
  int FGlyphIndex = -1;
  std::unique_ptr<TQVCommandLinkColors> FCommandLinkColors;
};

class QZ_EXPORT TQVCommandLinkButton : public TQVCustomCommandLinkButton {
  QZ_UI_CLASS(TQVCommandLinkButton)
  explicit TQVCommandLinkButton(ui::Component* owner) : TQVCustomCommandLinkButton(owner) {}
};

enum TSymbolButtonStyle {
  sbsNone,
  sbsEllipsis,
  sbsArrowDown,
  sbsArrowUp,
  sbsArrowLeft,
  sbsArrowRight
};

class QZ_EXPORT TQVSymbolButton : public ui::SpeedButton {
  QZ_UI_CLASS(TQVSymbolButton)
  explicit TQVSymbolButton(ui::Component* owner);
  TSymbolButtonStyle Style() const { return FStyle; }
  void SetStyle(TSymbolButtonStyle value);
  int ArrowSize() const { return FArrowSize; }
  void SetArrowSize(int value);
  TColor SymbolColor() const { return FSymbolColor; }
  void SetSymbolColor(TColor value);
  TColor FSymbolShadowColor = ui::clNone;

 protected:
  void Paint() override;

 private:
  TSymbolButtonStyle FStyle = sbsNone;
  int FArrowSize = 4;
  TColor FSymbolColor = ui::clNone;
};

// Draws a filled triangle of height `size` and base 2 * size whose box starts at `location`.
QZ_EXPORT void DrawArrow(ui::Canvas& canvas, TSymbolButtonStyle direction, TPoint location,
                         int size);

}  // namespace qz
