#include "design/outside/dclcommonlib/QZ.IdeTheming.h"

#include <memory>
#include <utility>

#include "platform/ide/services.h"
#include "platform/ui/canvas.h"

namespace qz {

// Owned by the themed component, so the theming object goes when the component goes.
class TQZIdeTheming::Holder : public ui::Component {
 public:
  Holder(ui::Component* owner, std::unique_ptr<TQZIdeTheming> theming)
      : ui::Component(owner), theming(std::move(theming)) {}
  ~Holder() override = default;
  std::unique_ptr<TQZIdeTheming> theming;
};

TQZIdeTheming::TQZIdeTheming(ui::WinControl& component, TQZIdeThemingChanged changed)
    : component_(component), changed_(std::move(changed)) {
  service_ = ide::IDEServices().theming;
  if (service_ != nullptr) notifier_ = service_->AddNotifier([this] { ThemeChanged(); });
}

TQZIdeTheming::~TQZIdeTheming() {
  // A host that took its service away has dropped the notifiers with it.
  if (service_ != nullptr && ide::IDEServices().theming == service_)
    service_->RemoveNotifier(notifier_);
}

TQZIdeTheming* TQZIdeTheming::ThemeComponent(ui::WinControl& component,
                                             TQZIdeThemingChanged changed) {
  TQZIdeTheming* theming = nullptr;
  for (ui::Component* owned : component.Components()) {
    if (auto* holder = dynamic_cast<Holder*>(owned)) theming = holder->theming.get();
  }
  if (theming == nullptr) {
    std::unique_ptr<TQZIdeTheming> made(new TQZIdeTheming(component, std::move(changed)));
    theming = made.get();
    new Holder(&component, std::move(made));
  } else {
    theming->changed_ = std::move(changed);
  }
  theming->ThemeChanged();
  return theming;
}

bool TQZIdeTheming::IsThemed() const {
  return service_ != nullptr && ide::IDEServices().theming == service_ &&
         service_->IDEThemingEnabled();
}

void TQZIdeTheming::ThemeChanged() {
  if (IsThemed()) service_->ApplyTheme(static_cast<void*>(static_cast<ui::Control*>(&component_)));
  if (changed_) changed_(*this);
}

ui::Color TQZIdeTheming::GetSystemColor(ui::Color color) const {
  return IsThemed() ? ui::ColorToRGB(color) : color;
}

bool TQZIdeTheming::IsDarkTheme() const {
  return IsThemed() && service_->StyleName() == ide::IThemingServices::kDarkStyleName;
}

ui::Color TQZIdeTheming::Blend(ui::Color a, ui::Color b, int percent) {
  const ui::Color from = ui::ColorToRGB(a);
  const ui::Color to = ui::ColorToRGB(b);
  auto mix = [percent](int x, int y) {
    return x + ((y - x) * percent + (y >= x ? 50 : -50)) / 100;
  };
  return ui::RGB(mix(ui::GetRValue(from), ui::GetRValue(to)),
                 mix(ui::GetGValue(from), ui::GetGValue(to)),
                 mix(ui::GetBValue(from), ui::GetBValue(to)));
}

ui::NotifyEvent TQZIdeTheming::GetDialogSplitterPaint() {
  return [this](ui::Object* sender) { PaintSplitter(sender); };
}

void TQZIdeTheming::PaintSplitter(ui::Object* sender) const {
  auto* splitter = dynamic_cast<ui::Control*>(sender);
  if (splitter == nullptr || !IsThemed()) return;
  PaintDialogSplitter(*splitter, GetSystemColor(ui::clWindow), GetSystemColor(ui::clBtnHighlight));
}

void PaintDialogSplitter(ui::Control& splitter, ui::Color fill, ui::Color edge) {
  ui::Canvas* canvas = splitter.GetCanvas();
  if (canvas == nullptr) return;
  const ui::Rect r = splitter.ClientRect();
  canvas->GetBrush().color = fill;
  canvas->GetBrush().style = ui::BrushStyle::bsSolid;
  canvas->FillRect(r);
  canvas->GetPen().color = edge;
  switch (splitter.GetAlign()) {
    case ui::Align::alTop:
      canvas->MoveTo(r.left, r.bottom - 1);
      canvas->LineTo(r.right, r.bottom - 1);
      break;
    case ui::Align::alBottom:
      canvas->MoveTo(r.left, r.top);
      canvas->LineTo(r.right, r.top);
      break;
    case ui::Align::alLeft:
      canvas->MoveTo(r.right - 1, r.top);
      canvas->LineTo(r.right - 1, r.bottom);
      break;
    case ui::Align::alRight:
      canvas->MoveTo(r.left, r.top);
      canvas->LineTo(r.left, r.bottom);
      break;
    default:
      break;
  }
}

void TQZIdeTheming::RegisterFormClass(const ui::ClassInfo& form_class) {
  if (ide::IThemingServices* service = ide::IDEServices().theming)
    service->RegisterFormClass(std::string(form_class.Name()));
}

}  // namespace qz
