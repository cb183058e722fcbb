/*
 * Sizes the About box from its contents. LayOutTexts measures or draws one entry's texts,
 * TextRects stacks the entries from those measurements, and the picture places, the needed height
 * and the painting all follow from TextRects. No layout is stored: each call measures again at the
 * current width and font. The form's constructor works from the top down, as each control's place
 * depends on the height of the one above.
 */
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
  // Measuring and drawing share one format apart from tfCalcRect, so the lines wrap in Paint where
  // they wrapped when the height was worked out.
  const ui::TextFormat format =
      ui::tfLeft | ui::tfWordBreak | ui::tfNoPrefix | (draw ? 0 : ui::tfCalcRect);
  int top = rect.top;
  const auto text = [&](const std::string& line, ui::FontStyles style, ui::Color color) {
    // An empty text takes no height: a title 16 high, no description and a licence 14 high return
    // 30.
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

// Null and empty pictures are skipped. The first one exactly 32 wide wins at once, else the
// widest, and the earlier of two equally wide: widths 16, 48 and 24 give the 48.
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
  // The picture's column stays reserved for an entry without a picture, so all texts line up: left
  // is 12 + 32 + 12 = 56, and right is 448 in a list 460 wide. The max below keeps a very narrow
  // list from yielding a negative width.
  const int left = kPadding + kPictureSize + kPadding;
  return {left, top, std::max(left, Width() - kPadding), top};
}

std::vector<ui::Rect> ProductList::TextRects() {
  std::vector<ui::Rect> rects;
  int bottom = 0;  // of the block before
  for (const ide::ProductEntry& entry : entries_) {
    ui::Rect text = TextColumn(bottom + kPadding);
    text.bottom += LayOutTexts(ui::Screen::MeasureCanvas(), GetFont(), entry, text, false);
    // A block ends at the lower of picture and texts. With texts 20 high from 12, the picture's
    // end at 44 counts, and the next block starts at 56.
    bottom = std::max(text.top + kPictureSize, text.bottom);
    rects.push_back(text);
  }
  return rects;
}

ui::Rect ProductList::TextRect(int index) { return TextRects().at(index); }

ui::Rect ProductList::PictureRect(int index) {
  // The argument is evaluated first, so at() throws for an index out of range before PictureOf
  // uses it on entries_.
  return PictureRectAt(index, TextRects().at(index).top);
}

ui::Rect ProductList::PictureRectAt(int index, int top) const {
  if (PictureOf(index) == nullptr) return {};
  return {kPadding, top, kPadding + kPictureSize, top + kPictureSize};
}

int ProductList::NeededHeight() {
  // Without entries there is no last block for back() to return; one padding is the height.
  if (entries_.empty()) return kPadding;
  const ui::Rect last = TextRects().back();
  return std::max(last.top + kPictureSize, last.bottom) + kPadding;
}

void ProductList::Paint() {
  ui::Canvas& canvas = *GetCanvas();
  canvas.GetBrush() = {GetColor(), ui::BrushStyle::bsSolid};
  canvas.FillRect(ClientRect());
  const std::vector<ui::Rect> texts = TextRects();
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    if (const ui::Bitmap* picture = PictureOf(i))
      canvas.StretchDraw(PictureRectAt(i, texts[i].top), *picture);
    LayOutTexts(canvas, GetFont(), entries_[i], texts[i], true);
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
  // The width must be set before NeededHeight is asked, since the texts wrap to it; the height of
  // 0 is only provisional.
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
  // Replaces the provisional height of 200 now that the button's bottom edge is known.
  SetClientSize(kClientWidth, ok->Top() + ok->Height() + kPadding);
  SetActiveControl(ok);
}

}  // namespace qz::design
