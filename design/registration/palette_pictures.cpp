#include "design/registration/palette_pictures.h"

#include <array>
#include <cctype>
#include <string>

#include "platform/ide/palette_picture.h"
#include "platform/ui/canvas.h"

namespace qz::design {
namespace {

// Outside the tile: the colour the host leaves out when it draws the picture (the key is the
// bottom-left pixel).
constexpr ui::Color kKey = ui::RGB(0xFF, 0x00, 0xFF);

constexpr std::array<ui::Color, 6> kTiles = {
    ui::RGB(0x1F, 0x6F, 0xB5), ui::RGB(0x2E, 0x8B, 0x57), ui::RGB(0xC0, 0x39, 0x2B),
    ui::RGB(0xC7, 0x7C, 0x02), ui::RGB(0x6C, 0x3E, 0xB0), ui::RGB(0x00, 0x83, 0x8F),
};

constexpr std::string_view kWrapperSuffix = "Wrapper";

// "TQZGDriveWrapper" gives "Drive": the class name without "T", the maker's and Google's
// prefix and the wrapper suffix.
std::string_view ServiceOf(std::string_view class_name) {
  for (std::string_view prefix : {"TQZG", "TQZ", "T"}) {
    if (class_name.starts_with(prefix)) {
      class_name.remove_prefix(prefix.size());
      break;
    }
  }
  if (class_name.ends_with(kWrapperSuffix)) class_name.remove_suffix(kWrapperSuffix.size());
  return class_name;
}

// The first two capitals of the service ("AdExchangeBuyer" gives "AE"), else its first two
// letters ("Drive" gives "Dr"); one letter for the small picture.
std::string Initials(std::string_view service, int size) {
  std::string capitals;
  for (char c : service) {
    if (std::isupper(static_cast<unsigned char>(c)) && capitals.size() < 2) capitals += c;
  }
  std::string initials = capitals.size() == 2 ? capitals : std::string(service.substr(0, 2));
  if (size < ide::kPalettePictureSize) initials.resize(1);
  return initials;
}

ui::Color TileColor(std::string_view service) {
  unsigned sum = 0;
  for (char c : service) sum = sum * 31 + static_cast<unsigned char>(c);
  return kTiles[sum % kTiles.size()];
}

void Paint(ui::Canvas& canvas, int size, std::string_view class_name) {
  const std::string_view service = ServiceOf(class_name);
  canvas.GetBrush().color = kKey;
  canvas.FillRect({0, 0, size, size});
  const int inset = size / 12;
  const ui::Rect tile{inset, inset, size - inset, size - inset};
  canvas.GetBrush().color = TileColor(service);
  canvas.GetPen().color = canvas.GetBrush().color;
  canvas.RoundRect(tile, size / 4, size / 4);

  ui::Font font;
  font.SetName("DejaVu Sans");
  font.SetHeight(-(size * 5 / 12));
  font.SetStyle(ui::fsBold);
  font.SetColor(ui::clWhite);
  canvas.SetFont(font);
  canvas.GetBrush().style = ui::BrushStyle::bsClear;
  ui::Rect text = tile;
  canvas.DrawText(Initials(service, size), text,
                  ui::tfCenter | ui::tfVCenter | ui::tfSingleLine | ui::tfNoPrefix);
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;

  if (class_name.ends_with(kWrapperSuffix)) {
    // Two white links in the bottom-right corner.
    const int link = size / 5;
    canvas.GetPen().color = ui::clWhite;
    canvas.GetBrush().style = ui::BrushStyle::bsClear;
    const int right = tile.right - 1, bottom = tile.bottom - 1;
    canvas.Ellipse({right - 2 * link, bottom - link, right - link / 2, bottom});
    canvas.Ellipse({right - link - link / 2, bottom - link, right, bottom});
    canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  }
}

}  // namespace

void RegisterPalettePictures(std::initializer_list<std::string_view> class_names) {
  for (std::string_view class_name : class_names) {
    for (int size : {16, ide::kPalettePictureSize, 32}) {
      ide::RegisterPalettePicture(class_name, size, [class_name, size](ui::Canvas& canvas) {
        Paint(canvas, size, class_name);
      });
    }
  }
}

}  // namespace qz::design
