// The caption renderer of the dialog library: TQVCaption splits a caption with its small markup
// (bold, underline, italic, one link target, line breaks) into segments, lays them out with word
// wrapping in a width, paints them over an optional background into an optional buffer, records
// where link text went and measures the height a caption needs. TQVCaptionControl shows such a
// caption in a focusable control and reports link clicks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/QVTypes.h"
#include "platform/qz_export.h"
#include "platform/ui/control.h"
#include "platform/ui/font.h"
#include "platform/ui/strings.h"

namespace qz {

inline constexpr TRect EmptyRect{0, 0, 0, 0};
inline constexpr TPoint EmptyPoint{0, 0};
inline constexpr ui::Cursor crQVHand = 3124;

class QZ_EXPORT TQVLinkInfo {
 public:
  TQVLinkInfo(std::string text, std::string link) : Text(std::move(text)), Link(std::move(link)) {}
  std::string Text;
  std::string Link;
};

class QZ_EXPORT TQVLinkRect {
 public:
  explicit TQVLinkRect(TRect rect) : Rect(rect) {}
  TRect Rect;
};

class QZ_EXPORT TQVLinkRects {
 public:
  // Appends unless a held rectangle is equal.
  void Add(TRect rect);
  void Clear() { FLinkRects.clear(); }
  int Count() const { return static_cast<int>(FLinkRects.size()); }
  // Left and top edges inside, right and bottom outside.
  bool InLink(int x, int y) const;
  // Throw ui::Exception "Invalid index" at or above Count, and the list's own rtl::ListError
  // "List index out of bounds (<n>)" below 0.
  TRect GetItem(int index) const;
  void SetItem(int index, TRect rect);

 private:
  void Check(int index) const;
  std::vector<std::unique_ptr<TQVLinkRect>> FLinkRects;
};

class QZ_EXPORT TQVCaption {
 public:
  // Copies font, link font (blue, underlined) and background; parses the caption.
  TQVCaption(ui::Canvas* canvas, const std::string& caption, const TQVBackground& background,
             const ui::Font& font, int height, int width, TPoint offset, ui::Control* control,
             ui::BiDiMode bidi_mode);
  virtual ~TQVCaption();

  virtual void ParseCaption();
  // Lays out and paints.
  virtual void Paint();
  // Lays out; draws only when `paint` is true (and a canvas is set).
  void PaintCaption(bool paint);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value);
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  int Height() const { return FHeight; }
  void SetHeight(int value);
  int Width() const { return FWidth; }
  void SetWidth(int value);
  const ui::Font& Font() const { return FFont; }
  void SetFont(const ui::Font& value);
  const ui::Font& LinkFont() const { return FLinkFont; }
  void SetLinkFont(const ui::Font& value);
  const TQVBackground& Background() const { return *FBackground; }
  // Takes a private copy when a different object is given (freeing the old copy when its
  // AutoFree is set).
  void SetBackground(const TQVBackground& value);
  bool TreatAsLink = false;
  int Left() const { return FLeft; }
  void SetLeft(int value) { FLeft = value; }
  int Top() const { return FTop; }
  void SetTop(int value) { FTop = value; }
  void SetOffSet(TPoint value) { FOffSet = value; }
  // The surface painted on; the caption control sets it for the length of each paint.
  void SetCanvas(ui::Canvas* canvas) { FCanvas = canvas; }
  const std::vector<std::string>& Segments() const { return FCaptionSegments; }
  const TQVLinkInfo& LinkInfo() const { return *FLinkInfo; }

  TRect GetLinkRect(int index) const;
  int LinkRectCount() const { return FLinkRects->Count(); }
  bool MouseInLink(int x, int y) const { return FLinkRects->InLink(x, y); }

  // Paint a temporary caption; the passed background is freed afterwards when AutoFree is set
  // (the caller hands it over as a unique_ptr then).
  static void PaintCaption(ui::Canvas& canvas, const std::string& caption,
                           const TQVBackground& background, const ui::Font& font, int left, int top,
                           int width, int height, TPoint offset, ui::Control* control,
                           ui::BiDiMode bidi_mode);
  static void PaintCaption(ui::Canvas& canvas, const std::string& caption,
                           const TQVBackground& background, const ui::Font& font, TRect rect);
  static void PaintCaption(ui::Canvas& canvas, const std::string& caption,
                           const TQVBackground& background, const ui::Font& font, TRect rect,
                           TPoint offset);
  static void PaintCaption(ui::Canvas& canvas, const std::string& caption,
                           const TQVBackground& background, const ui::Font& font, TRect rect,
                           ui::Control* control, ui::BiDiMode bidi_mode);
  static TRect TranslateRect(TRect rect);
  // The height the caption takes wrapped to `width`, as it is painted in `bidi_mode`.
  static int MinimumHeight(ui::Canvas& canvas, const std::string& caption, const ui::Font& font,
                           int width, ui::BiDiMode bidi_mode = ui::BiDiMode::bdLeftToRight);
  static int MinimumWidth(ui::Canvas& canvas, const std::string& caption, const ui::Font& font,
                          int width);

 protected:
  int FRequiredHeight = 0;

 private:
  // One run of PaintCaption(bool): its surface, then background, segment layout, link rectangles.
  class TPainter;

  void AddPlain(std::u16string text);

  std::unique_ptr<TQVLinkRects> FLinkRects;
  std::unique_ptr<TQVLinkInfo> FLinkInfo;
  std::unique_ptr<TQVBackground> FBackground;
  std::string FCaption;
  ui::Canvas* FCanvas;
  std::vector<std::string> FCaptionSegments;
  int FWidth;
  int FHeight;
  TColor FColor;
  ui::Font FFont;
  ui::Font FLinkFont;
  int FLeft = 0;
  int FTop = 0;
  TPoint FOffSet;
  ui::BiDiMode FBidiMode;
  ui::Control* FControl;
};

class QZ_EXPORT TQVPoint : public ui::Persistent {
  QZ_UI_CLASS(TQVPoint)
  int X() const { return FX; }
  void SetX(int value);
  int Y() const { return FY; }
  void SetY(int value);
  TPoint AsPoint() const { return {FX, FY}; }
  void Assign(const ui::Persistent& source) override;
  ui::NotifyEvent OnChange;

 private:
  void Changed();
  int FX = 0;
  int FY = 0;
};

using TQVLinkClickEvent =
    std::function<void(ui::Object* sender, const std::string& link, bool& handled)>;

enum class TBorderStyle { bsNone, bsSingle };

class QZ_EXPORT TQVCustomCaptionControl : public ui::CustomControl {
  QZ_UI_CLASS(TQVCustomCaptionControl)
  explicit TQVCustomCaptionControl(ui::Component* owner);
  ~TQVCustomCaptionControl() override;

  bool HasLinks() const;
  // The caption (made at the first paint), or null before.
  TQVCaption* Caption() const { return FCaption.get(); }

  ui::Strings& Text() { return FText; }
  void SetText(const ui::Strings& value);
  void SetText(const std::string& text) { FText.SetText(text); }
  // A caption that is a link as a whole (the help link): a Tab stop unless its owner says
  // otherwise, marked round its text while focused, and Enter or Space clicks it.
  bool TreatAsLink() const { return FTreatAsLink; }
  void SetTreatAsLink(bool value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  TQVBackground& Background() { return *FBackground; }
  void SetBackground(const TQVBackground& value) { FBackground->Assign(value); }
  ui::Font& LinkFont() { return FLinkFont; }
  void SetLinkFont(const ui::Font& value);
  TQVPoint& OffSet() { return *FOffSet; }
  void SetOffSet(const TQVPoint& value);
  void SetAutoSize(bool value) override;
  TQVLinkClickEvent OnLinkClick;

  void MouseMove(ui::ShiftState shift, int x, int y) override;
  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void KeyDown(std::uint16_t& key, ui::ShiftState shift) override;
  void KeyPress(char16_t& key) override;

  virtual void AdjustBounds();
  virtual void DoLinkClick();

 protected:
  void Paint() override;
  void ColorChanged() override;
  void FontChanged() override;
  void Resize() override;

 private:
  // Where the text is drawn: its width from the reading side, its height from the top.
  TRect TextRect(ui::Canvas& canvas) const;
  std::unique_ptr<TQVCaption> FCaption;
  ui::Strings FText;
  ui::Font FLinkFont;
  TBorderStyle FBorderStyle = TBorderStyle::bsNone;
  std::unique_ptr<TQVBackground> FBackground;
  std::unique_ptr<TQVPoint> FOffSet;
  bool FTreatAsLink = false;
};

class QZ_EXPORT TQVCaptionControl : public TQVCustomCaptionControl {
  QZ_UI_CLASS(TQVCaptionControl)
  explicit TQVCaptionControl(ui::Component* owner) : TQVCustomCaptionControl(owner) {}
};

}  // namespace qz
