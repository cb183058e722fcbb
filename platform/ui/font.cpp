/*
 * Holds the values of a font and reports changes to one handler. Each setter drops a value that is
 * already set, stores a new one and only then calls Changed, so the handler reads the new state.
 * Size is not stored: it is converted to and from height_.
 */
#include "platform/ui/font.h"

#include "platform/ui/types.h"

namespace qz::ui {

// Named as programs know the class, which is what font properties give as their type.
const rtl::ClassInfo& Font::StaticClass() {
  static const rtl::ClassInfo info("TFont", &rtl::Persistent::StaticClass());
  return info;
}

// The minus sign marks a character height, the form SetSize also stores.
Font::Font() : height_(-MulDiv(kDefaultFontSize, kPixelsPerInch, 72)) {}

// A new value field must be added here, in SameValues and in Assign; if SameValues lacks it,
// Assign skips fonts that differ only in that field.
Font::Font(const Font& other)
    : rtl::Persistent(),
      name_(other.name_),
      height_(other.height_),
      color_(other.color_),
      style_(other.style_),
      charset_(other.charset_),
      pitch_(other.pitch_),
      orientation_(other.orientation_) {}

Font& Font::operator=(const Font& other) {
  // The target keeps its own handler, which fires if a value differs.
  Assign(other);
  return *this;
}

bool Font::SameValues(const Font& other) const {
  return name_ == other.name_ && height_ == other.height_ && color_ == other.color_ &&
         style_ == other.style_ && charset_ == other.charset_ && pitch_ == other.pitch_ &&
         orientation_ == other.orientation_;
}

void Font::Assign(const Font& other) {
  if (this == &other || SameValues(other)) return;
  // Fields are written directly because each setter would fire the handler separately.
  name_ = other.name_;
  height_ = other.height_;
  color_ = other.color_;
  style_ = other.style_;
  charset_ = other.charset_;
  pitch_ = other.pitch_;
  orientation_ = other.orientation_;
  Changed();
}

void Font::Assign(const rtl::Persistent& source) {
  // Sends a Font passed as a plain Persistent to the typed overload above.
  if (const auto* font = dynamic_cast<const Font*>(&source)) {
    Assign(*font);
  } else {
    rtl::Persistent::Assign(source);
  }
}

void Font::SetName(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  Changed();
}

int Font::Size() const {
  // The sign is dropped: SetSize(9) stores -12 and SetSize(-9) stores 12, and both read back as 9.
  if (height_ < 0) return MulDiv(-height_, 72, kPixelsPerInch);
  return MulDiv(height_, 72, kPixelsPerInch);
}

void Font::SetSize(int points) { SetHeight(-MulDiv(points, kPixelsPerInch, 72)); }

void Font::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

void Font::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void Font::SetStyle(FontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void Font::SetCharset(int charset) {
  if (charset == charset_) return;
  charset_ = charset;
  Changed();
}

void Font::SetPitch(FontPitch pitch) {
  if (pitch == pitch_) return;
  pitch_ = pitch;
  Changed();
}

void Font::SetOrientation(int orientation) {
  if (orientation == orientation_) return;
  orientation_ = orientation;
  Changed();
}

int Font::PixelSize() const { return height_ < 0 ? -height_ : height_; }

void Font::Changed() {
  if (on_change_) {
    ChangeHandler handler = on_change_;  // the handler may replace itself
    handler(*this);
  }
}

}  // namespace qz::ui
