#include "design/host/about_box_form.h"

#include <algorithm>
#include <utility>

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"

namespace qz::design {
namespace {

constexpr int kPadding = 12;
constexpr int kPictureSize = 32;
constexpr int kClientWidth = 460;

// The entry's texts at the top of `rect`: the title in bold, the description and the licence in
// grey below it; only measured unless `draw`. Returns their height.
int LayOutTexts(ui::Canvas& canvas, const ui::Font& font, const ide::ProductEntry& entry,
                const ui::Rect& rect, bool draw) {
  const ui::TextFormat format =
      ui::tfLeft | ui::tfWordBreak | ui::tfNoPrefix | (draw ? 0 : ui::tfCalcRect);
  int top = rect.top;
  const auto text = [&](const std::string& line, ui::FontStyles style, ui::Color color) {
    if (line.empty()) return;
    ui::Font shown = font;
    shown.SetStyle(style);
    shown.SetColor(color);
    canvas.SetFont(shown);
    ui::Rect box{rect.left, top, rect.right, rect.bottom};
    top += canvas.DrawText(line, box, format);
  };
  canvas.GetBrush().style = ui::BrushStyle::bsClear;
  text(entry.title, ui::fsBold, ui::clWindowText);
  text(entry.description, 0, ui::clWindowText);
  text(entry.licence, 0, ui::clGrayText);
  return top - rect.top;
}

}  // namespace

QZ_UI_DEFINE_CLASS(ProductList, ui::CustomControl)

ProductList::ProductList(ui::Component* owner, std::vector<ide::ProductEntry> entries)
    : ui::CustomControl(owner), entries_(std::move(entries)) {
  SetColor(ui::clWindow);
}

const ui::Bitmap* ProductList::PictureOf(int index) const {
  const ui::Bitmap* largest = nullptr;
  for (const ui::Bitmap* picture : entries_[index].pictures) {
    if (picture == nullptr || picture->Empty()) continue;
    if (picture->Width() == kPictureSize) return picture;
    if (largest == nullptr || picture->Width() > largest->Width()) largest = picture;
  }
  return largest;
}

ui::Rect ProductList::TextColumn(int top) const {
  const int left = kPadding + kPictureSize + kPadding;
  return {left, top, std::max(left, Width() - kPadding), top};
}

ui::Rect ProductList::TextRect(int index) {
  ui::Rect text = TextColumn(BlockRect(index).top);
  text.bottom += LayOutTexts(ui::Screen::MeasureCanvas(), GetFont(), entries_[index], text, false);
  return text;
}

ui::Rect ProductList::PictureRect(int index) {
  if (PictureOf(index) == nullptr) return {};
  const int top = BlockRect(index).top;
  return {kPadding, top, kPadding + kPictureSize, top + kPictureSize};
}

ui::Rect ProductList::BlockRect(int index) {
  ui::Rect block{0, 0, Width(), 0};
  for (int i = 0; i <= index; ++i) {
    block.top = block.bottom + kPadding;
    const int texts = LayOutTexts(ui::Screen::MeasureCanvas(), GetFont(), entries_[i],
                                  TextColumn(block.top), false);
    block.bottom = block.top + std::max(kPictureSize, texts);
  }
  return block;
}

int ProductList::NeededHeight() {
  if (entries_.empty()) return kPadding;
  return BlockRect(static_cast<int>(entries_.size()) - 1).bottom + kPadding;
}

void ProductList::Paint() {
  ui::Canvas& canvas = *GetCanvas();
  canvas.GetBrush() = {GetColor(), ui::BrushStyle::bsSolid};
  canvas.FillRect(ClientRect());
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    if (const ui::Bitmap* picture = PictureOf(i)) canvas.StretchDraw(PictureRect(i), *picture);
    LayOutTexts(canvas, GetFont(), entries_[i], TextRect(i), true);
  }
}

QZ_UI_DEFINE_CLASS(AboutBoxForm, ui::Form)

AboutBoxForm::AboutBoxForm(ui::Component* owner, const std::string& host_title,
                           std::vector<ide::ProductEntry> entries)
    : ui::Form(owner) {
  SetCaption("About " + host_title);
  SetBorderStyle(ui::FormBorderStyle::bsDialog);
  SetPosition(ui::FormPosition::poScreenCenter);
  SetClientSize(kClientWidth, 200);
  title = ui::NewOwned<ui::Label>(*this);
  title->SetParent(this);
  title->SetParentFont(false);
  title->GetFont().SetStyle(ui::fsBold);
  title->GetFont().SetHeight(-16);
  title->SetCaption(host_title);
  title->SetBounds(kPadding, kPadding, kClientWidth - 2 * kPadding, 24);
  products = ui::NewOwned<ProductList>(*this, std::move(entries));
  products->SetParent(this);
  products->SetBounds(0, title->Top() + title->Height() + kPadding, kClientWidth, 0);
  products->SetHeight(products->NeededHeight());
  ok = ui::NewOwned<ui::Button>(*this);
  ok->SetParent(this);
  ok->SetCaption("OK");
  ok->SetModalResult(ui::mrOk);
  ok->SetDefault(true);
  ok->SetCancel(true);
  ok->SetBounds(kClientWidth - kPadding - 75, products->Top() + products->Height() + kPadding, 75,
                25);
  SetClientSize(kClientWidth, ok->Top() + ok->Height() + kPadding);
  SetActiveControl(ok);
}

}  // namespace qz::design
