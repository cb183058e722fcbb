/*
 * Answers text measurements through whichever measurer is current: a replacement installed for a
 * scope, or a shared Qt one built on first use. The Qt measurer converts the layer's font to a
 * QFont for each call, so no metrics are cached between calls.
 */
#include "platform/ui/text_measurer.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include "platform/ui/application.h"
#include "platform/ui/internal/qt_convert.h"

namespace qz::ui {
namespace ui_internal {

QFont ToQFont(const Font& font) {
  QFont q(ToQString(font.Name()));
  // Qt accepts only pixel sizes above zero, hence the floor of 1.
  q.setPixelSize(font.PixelSize() > 0 ? font.PixelSize() : 1);
  q.setBold((font.Style() & fsBold) != 0);
  q.setItalic((font.Style() & fsItalic) != 0);
  q.setUnderline((font.Style() & fsUnderline) != 0);
  q.setStrikeOut((font.Style() & fsStrikeOut) != 0);
  q.setHintingPreference(QFont::PreferNoHinting);
  // Without kerning, a character's advance does not depend on its neighbours.
  q.setKerning(false);
  return q;
}

}  // namespace ui_internal

namespace {

class QtTextMeasurer : public TextMeasurer {
 public:
  Size TextExtent(const Font& font, std::u16string_view text) const override {
    // Qt's font classes need the application object to exist first.
    Application::Initialize();
    QFontMetrics metrics(ui_internal::ToQFont(font));
    return {metrics.horizontalAdvance(ui_internal::ToQString(text)), metrics.height()};
  }
  int Ascent(const Font& font) const override {
    Application::Initialize();
    return QFontMetrics(ui_internal::ToQFont(font)).ascent();
  }
};

// Null means Qt's measurer. Borrowed: a replacement must outlive its scope.
const TextMeasurer* g_current = nullptr;

const TextMeasurer& QtMeasurer() {
  static const QtTextMeasurer measurer;
  return measurer;
}

}  // namespace

TextMeasurer::~TextMeasurer() = default;

Size FixedTextMeasurer::TextExtent(const Font&, std::u16string_view text) const {
  return {static_cast<int>(text.size()) * char_width_, line_height_};
}

// Integer arithmetic: a line height of 16 gives 12, and 10 gives 7.
int FixedTextMeasurer::Ascent(const Font&) const { return line_height_ * 3 / 4; }

const TextMeasurer& CurrentTextMeasurer() { return g_current ? *g_current : QtMeasurer(); }

ScopedTextMeasurer::ScopedTextMeasurer(const TextMeasurer& measurer) : previous_(g_current) {
  g_current = &measurer;
}

ScopedTextMeasurer::~ScopedTextMeasurer() { g_current = previous_; }

}  // namespace qz::ui
