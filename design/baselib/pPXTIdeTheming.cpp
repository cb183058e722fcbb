/*
 * Keeps a form or other window control in the host's theme. ThemeComponent attaches a theming
 * object to the component and runs the first pass; the service's notifier runs the later ones.
 * Each pass applies the host's theme, then the hook registered for each control's class, then the
 * caller's callback. The hook table is shared by all theming objects, whereas the service and the
 * remembered colours belong to one. Without an enabled service a pass does nothing and colours
 * come back unmapped.
 */
#include "design/baselib/pPXTIdeTheming.h"

#include <utility>
#include <vector>

#include "design/baselib/ide_theme_painters.h"
#include "design/baselib/pPXTURLLabel.h"
#include "design/outside/dclcommonlib/QZ.IdeTheming.h"
#include "platform/ide/services.h"
#include "platform/ui/form.h"
#include "platform/ui/page_control.h"
#include "platform/ui/splitter.h"
#include "platform/ui/standard_controls.h"

namespace qz::design {
namespace {

struct HookEntry {
  const ui::ClassInfo* control_class;  // null: a free entry
  TPXTIdeThemingHook hook;
};

// One table for the whole process; hooks registered here serve every themed component.
std::vector<HookEntry>& HookTable() {
  static std::vector<HookEntry> table;
  return table;
}

void ThemePanel(TPXTIdeTheming& theming, ui::Control& control) {
  const ui::Color color = theming.OwnColor(control);
  // Only panels in the two standard colours are mapped; one with a colour of its own keeps it.
  // OwnColor is asked because after the first pass the panel holds a mapped colour and would no
  // longer be recognised.
  if (color != ui::clWindow && color != ui::clBtnFace) return;
  theming.SetControlColor(control, color, ui::clNone);
}

// The control's first painter of that class, made when there is none.
template <class Painter, class Painted>
Painter& PainterOf(Painted& painted) {
  // Hooks run again at every theme change. Reusing the painter found here keeps a control from
  // gathering one more at each pass.
  for (ui::Component* owned : painted.Components()) {
    if (auto* painter = dynamic_cast<Painter*>(owned)) return *painter;
  }
  return *new Painter(painted);
}

void ThemeTabSheet(TPXTIdeTheming& theming, ui::Control& control) {
  PainterOf<TTabSheetPainter>(static_cast<ui::TabSheet&>(control))
      .SetColor(theming.GetSystemColor(ui::clWindow));
}

void ThemePageControl(TPXTIdeTheming& theming, ui::Control& control) {
  PainterOf<TPageControlPainter>(static_cast<ui::PageControl&>(control))
      .SetColor(theming.GetSystemColor(ui::clWindow));
}

void ThemeSplitter(TPXTIdeTheming& theming, ui::Control& control) {
  // Always mapped from the constant rather than from the control's present colour, so repeated
  // passes need nothing remembered.
  control.SetColor(theming.GetSystemColor(ui::clBtnFace));
}

void ThemeSpeedButton(TPXTIdeTheming& theming, ui::Control& control) {
  control.GetFont().SetColor(theming.GetSystemColor(ui::clWindowText));
}

// A link label's default blue does not read on the dark theme: there it shows the theme's colour
// for links; the light theme keeps the blue.
void ThemeURLLabel(TPXTIdeTheming& theming, ui::Control& control) {
  // The static cast holds because a hook is called only for a control of exactly the class it was
  // registered for.
  static_cast<TPXTURLLabel&>(control).SetThemeLinkColor(
      theming.IsDark() ? theming.GetSystemColor(ui::clHotLight) : ui::clNone);
}

}  // namespace

IPXTIdeThemingService::~IPXTIdeThemingService() = default;
IPXTIdeThemingFactory::~IPXTIdeThemingFactory() = default;

// Returns a reference so that an installer can assign the factory function or set it back to null;
// null means that no theming is on offer.
TPXTIdeThemingFactoryProc& PXTIdeThemingFactory() {
  static TPXTIdeThemingFactoryProc factory = nullptr;
  return factory;
}

// Owned by the themed component, so the theming object goes when the component goes.
class TPXTIdeTheming::FreeNotifier : public ui::Component {
 public:
  FreeNotifier(ui::Component* owner, std::unique_ptr<TPXTIdeTheming> theming)
      : ui::Component(owner), theming(std::move(theming)) {}
  ~FreeNotifier() override = default;
  std::unique_ptr<TPXTIdeTheming> theming;
};

TPXTIdeTheming::TPXTIdeTheming(ui::WinControl& component, TPXTIdeThemingChanged changed,
                               TPXTIdeThemingControlFilter filter)
    : component_(component), changed_(std::move(changed)), filter_(std::move(filter)) {
  // The factory is consulted once, here. An object made while there is none has no service for its
  // whole life, even if a factory is installed later.
  if (PXTIdeThemingFactory() != nullptr) {
    service_ = PXTIdeThemingFactory()()->CreateService();
    // The callback captures `this`, so the object must not move; it lives on the heap, and
    // ownership passes by pointer.
    service_->SetNotifier([this] { ThemeChanged(); });
  }
}

TPXTIdeTheming::~TPXTIdeTheming() = default;

TPXTIdeTheming* TPXTIdeTheming::ThemeComponent(ui::WinControl& component,
                                               TPXTIdeThemingChanged changed,
                                               TPXTIdeThemingControlFilter filter) {
  if (dynamic_cast<ui::Form*>(&component) != nullptr)
    RegisterFormClass(component.GetClass());
  std::unique_ptr<TPXTIdeTheming> made(
      new TPXTIdeTheming(component, std::move(changed), std::move(filter)));
  // Taken before the move empties `made`. The returned pointer is for use only: the component owns
  // the object, and callers must not delete it.
  TPXTIdeTheming* theming = made.get();
  // Owned by the component from here on: a failing first theming frees it with the notifier.
  auto* notifier = new FreeNotifier(&component, std::move(made));
  try {
    theming->ThemeChanged();
  } catch (...) {
    delete notifier;
    throw;
  }
  return theming;
}

void TPXTIdeTheming::RegisterFormClass(const ui::ClassInfo& form_class) {
  if (PXTIdeThemingFactory() != nullptr) PXTIdeThemingFactory()()->RegisterFormClass(form_class);
}

void TPXTIdeTheming::RegisterClassHook(const ui::ClassInfo& control_class,
                                       TPXTIdeThemingHook hook) {
  std::vector<HookEntry>& table = HookTable();
  const int found = FindClassHook(control_class);
  if (found >= 0) {
    table[found].hook = hook;
    return;
  }
  // A slot freed by UnregisterClassHook is filled before the table grows. With Panel in slot 0 and
  // Splitter in slot 1, unregistering Panel and adding SpeedButton puts the latter in slot 0, and
  // Splitter stays in slot 1.
  for (HookEntry& entry : table) {
    if (entry.control_class == nullptr) {
      entry = {&control_class, hook};
      return;
    }
  }
  table.push_back({&control_class, hook});
}

void TPXTIdeTheming::UnregisterClassHook(const ui::ClassInfo& control_class) {
  const int found = FindClassHook(control_class);
  // The entry is blanked, not erased, so the other hooks keep their indexes.
  if (found >= 0) HookTable()[found] = {nullptr, nullptr};
}

int TPXTIdeTheming::FindClassHook(const ui::ClassInfo& control_class) {
  const std::vector<HookEntry>& table = HookTable();
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    // Compares the identity of the class, not its ancestry: a class derived from Panel does not
    // get Panel's hook and needs one of its own.
    if (table[i].control_class == &control_class) return i;
  }
  return -1;
}

void TPXTIdeTheming::ClearClassHooks() { HookTable().clear(); }

bool TPXTIdeTheming::IsIDEThemed() const { return service_ != nullptr && service_->IsEnabled(); }

bool TPXTIdeTheming::IsDark() const {
  return IsIDEThemed() && service_->StyleName() == ide::IThemingServices::kDarkStyleName;
}

// Asks only for a service, not whether theming is enabled, unlike GetSystemColor.
ui::StyleServices* TPXTIdeTheming::Style() const {
  return service_ != nullptr ? service_->GetStyle() : nullptr;
}

ui::Color TPXTIdeTheming::GetSystemColor(ui::Color color) const {
  // Unthemed, a symbolic colour such as clWindow stays symbolic; themed, it becomes the fixed RGB
  // value it has at this moment, which is why every theme change has to map it again.
  return IsIDEThemed() ? ui::ColorToRGB(color) : color;
}

ui::Color TPXTIdeTheming::GetIconsColor() const {
  return TQZIdeTheming::Blend(GetSystemColor(ui::clWindowText), GetSystemColor(ui::clBtnFace),
                              30);
}

ui::Color TPXTIdeTheming::GetDisabledIconsColor() const {
  return TQZIdeTheming::Blend(0x808080, GetSystemColor(ui::clBtnFace), 50);
}

void TPXTIdeTheming::SetControlColor(ui::Control& control, ui::Color back, ui::Color font) {
  // The layer's controls paint their own colour over the parent's, so there is no parent
  // background to switch off.
  if (back != ui::clNone) {
    const ui::Color mapped = GetSystemColor(back);
    control.SetColor(mapped);
    // Both the colour asked for and the one set are kept: for clBtnFace the control holds an RGB
    // value, and the next pass needs clBtnFace back in order to map it to the new theme.
    remembered_[&control] = {ui::ComponentRef<ui::Control>(&control), back, mapped};
  }
  if (font != ui::clNone) control.GetFont().SetColor(GetSystemColor(font));
}

ui::Color TPXTIdeTheming::OwnColor(const ui::Control& control) const {
  const auto found = remembered_.find(&control);
  // A control made where a freed one was has a reference of its own.
  if (found == remembered_.end() || found->second.control.get() != &control)
    return control.GetColor();
  const Remembered& remembered = found->second;
  // The remembered colour counts only while the control still has the mapped one. If other code
  // has recoloured it since, that newer colour is its own.
  return control.GetColor() == remembered.set_back ? remembered.asked_back : control.GetColor();
}

ui::NotifyEvent TPXTIdeTheming::GetDialogSplitterPaint() {
  // The handler captures this theming object and must not be called once the object is gone.
  return [this](ui::Object* sender) {
    auto* splitter = dynamic_cast<ui::Control*>(sender);
    if (splitter == nullptr || !IsIDEThemed()) return;
    PaintDialogSplitter(*splitter, GetSystemColor(ui::clWindow),
                        GetSystemColor(ui::clBtnHighlight));
  };
}

void TPXTIdeTheming::SetControlsColor(const ui::ClassInfo& control_class, ui::Color back,
                                      ui::Color font) {
  // Reaches only components owned directly by the themed one. Derived classes match here, in
  // contrast to the class hooks.
  for (ui::Component* owned : component_.Components()) {
    auto* control = dynamic_cast<ui::Control*>(owned);
    if (control != nullptr && control->InheritsFrom(control_class))
      SetControlColor(*control, back, font);
  }
}

void TPXTIdeTheming::ThemeChanged() {
  if (!IsIDEThemed()) return;
  // The order matters: the host's theme goes first, the hooks then adjust single controls, and the
  // callback has the last word over both.
  service_->ApplyTheme(component_);
  ApplyClassHooks();
  if (changed_) changed_(*this);
}

void TPXTIdeTheming::ApplyClassHooks() {
  for (ui::Component* owned : component_.Components()) {
    auto* control = dynamic_cast<ui::Control*>(owned);
    if (control == nullptr) continue;
    ApplyClassHook(*control);
    // The layer's page control owns the sheets it makes, where a designed form owns them.
    if (auto* pages = dynamic_cast<ui::PageControl*>(control)) {
      // Sheets pass through the same filter and hook lookup as the controls above.
      for (int i = 0; i < pages->PageCount(); ++i) ApplyClassHook(*pages->Pages(i));
    }
  }
}

void TPXTIdeTheming::ApplyClassHook(ui::Control& control) {
  bool need_theme = true;
  // The filter sees each control, even one without a hook, and can clear `need_theme` to keep the
  // hook away. It does not hold back the host's theme, which has been applied by then.
  if (filter_) filter_(control, need_theme);
  if (!need_theme) return;
  const int found = FindClassHook(control.GetClass());
  if (found >= 0 && HookTable()[found].hook != nullptr) HookTable()[found].hook(*this, control);
}

// Has to run before the first component is themed, as a pass uses the hooks present at that time.
// Running it twice adds nothing, because registering a known class replaces its hook.
void InitializeIdeTheming() {
  TPXTIdeTheming::RegisterClassHook(ui::Panel::StaticClass(), &ThemePanel);
  TPXTIdeTheming::RegisterClassHook(ui::TabSheet::StaticClass(), &ThemeTabSheet);
  TPXTIdeTheming::RegisterClassHook(ui::PageControl::StaticClass(), &ThemePageControl);
  TPXTIdeTheming::RegisterClassHook(ui::Splitter::StaticClass(), &ThemeSplitter);
  TPXTIdeTheming::RegisterClassHook(ui::SpeedButton::StaticClass(), &ThemeSpeedButton);
  TPXTIdeTheming::RegisterClassHook(TPXTURLLabel::StaticClass(), &ThemeURLLabel);
}

// Empties the whole table, including hooks that other code has registered.
void FinalizeIdeTheming() { TPXTIdeTheming::ClearClassHooks(); }

}  // namespace qz::design
