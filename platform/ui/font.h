// Fonts as the component model describes them: face name, size in points (or height in pixels),
// style, colour and a change notification that owners use to repaint or re-measure. A font is a
// persistent object (class TFont), so a published font property can hand it to its editor.
#pragma once

#include <functional>
#include <string>

#include "platform/qz_export.h"
#include "platform/rtl/persistent.h"
#include "platform/ui/color.h"

namespace qz::ui {

using FontStyles = unsigned;
inline constexpr FontStyles fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;

enum class FontPitch { fpDefault, fpVariable, fpFixed };

// The platform's default font data: "Tahoma", 8 points.
inline constexpr const char* kDefaultFontName = "Tahoma";
inline constexpr int kDefaultFontSize = 8;
inline constexpr int kDefaultCharset = 1;
// Screen resolution of the layer (logical pixels per inch).
inline constexpr int kPixelsPerInch = 96;

class QZ_EXPORT Font : public rtl::Persistent {
 public:
  static const rtl::ClassInfo& StaticClass();
  const rtl::ClassInfo& GetClass() const override { return StaticClass(); }

  using ChangeHandler = std::function<void(Font& sender)>;

  Font();
  // Copies the values, not the change handler.
  Font(const Font& other);
  Font& operator=(const Font& other);  // same as Assign

  // Copies every value and fires the change handler once when anything differed.
  void Assign(const Font& other);
  // From another font; other sources throw EConvertError as Persistent's Assign does.
  void Assign(const rtl::Persistent& source) override;
  bool SameValues(const Font& other) const;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  // Size in points, from the height: -height * 72 / 96 for negative heights.
  int Size() const;
  void SetSize(int points);
  int Height() const { return height_; }
  void SetHeight(int height);
  Color GetColor() const { return color_; }
  void SetColor(Color color);
  FontStyles Style() const { return style_; }
  void SetStyle(FontStyles style);
  int Charset() const { return charset_; }
  void SetCharset(int charset);
  FontPitch Pitch() const { return pitch_; }
  void SetPitch(FontPitch pitch);
  int Orientation() const { return orientation_; }
  void SetOrientation(int orientation);
  // Pixel height of the characters (the absolute height).
  int PixelSize() const;

  const ChangeHandler& OnChange() const { return on_change_; }
  void SetOnChange(ChangeHandler handler) { on_change_ = std::move(handler); }

 private:
  void Changed();

  std::string name_ = kDefaultFontName;
  int height_;
  Color color_ = clWindowText;
  FontStyles style_ = 0;
  int charset_ = kDefaultCharset;
  FontPitch pitch_ = FontPitch::fpDefault;
  int orientation_ = 0;
  ChangeHandler on_change_;
};

}  // namespace qz::ui
