// Design-time forms of the base library in the host's theme. TPXTIdeTheming knows nothing of the
// host: it reaches the host's theming through the factory that pPXTIdeThemesSvc installs. Without
// that factory, or while the host does not theme, every colour passes through unchanged and a
// theme change does nothing. Per-class hooks recolour what the theme leaves in plain system
// colours; a hook applies to its exact class only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/qz_export.h"
#include "platform/ui/color.h"
#include "platform/ui/control.h"
#include "platform/ui/persistent.h"
#include "platform/ui/style_services.h"

namespace qz::design {

// The host's theming for one themed form.
class QZ_EXPORT IPXTIdeThemingService {
 public:
  virtual ~IPXTIdeThemingService();
  virtual bool IsEnabled() const = 0;
  virtual void ApplyTheme(ui::Control& component) = 0;
  // Runs after every change of the host's theme.
  virtual void SetNotifier(std::function<void()> on_theme_changed) = 0;
  // The name of the host's style ("Win10IDE_Dark" for the dark theme).
  virtual std::string StyleName() const = 0;
  // The host's style services; null when the host offers none.
  virtual ui::StyleServices* GetStyle() const = 0;
};

class QZ_EXPORT IPXTIdeThemingFactory {
 public:
  virtual ~IPXTIdeThemingFactory();
  virtual std::unique_ptr<IPXTIdeThemingService> CreateService() = 0;
  virtual void RegisterFormClass(const ui::ClassInfo& form_class) = 0;
};

// Null until pPXTIdeThemesSvc sets it.
using TPXTIdeThemingFactoryProc = IPXTIdeThemingFactory* (*)();
QZ_EXPORT TPXTIdeThemingFactoryProc& PXTIdeThemingFactory();

class TPXTIdeTheming;
using TPXTIdeThemingChanged = std::function<void(TPXTIdeTheming& theming)>;
// Leaves `need_theme` true to let the class hooks at the control.
using TPXTIdeThemingControlFilter = std::function<void(ui::Control& control, bool& need_theme)>;
using TPXTIdeThemingHook = void (*)(TPXTIdeTheming& theming, ui::Control& control);

class QZ_EXPORT TPXTIdeTheming {
 public:
  TPXTIdeTheming(const TPXTIdeTheming&) = delete;
  TPXTIdeTheming& operator=(const TPXTIdeTheming&) = delete;
  ~TPXTIdeTheming();

  // The theming object of `component` (a form or frame), owned by it and freed with it; the theme
  // is applied at once and after every change of the host's theme.
  static TPXTIdeTheming* ThemeComponent(ui::WinControl& component,
                                        TPXTIdeThemingChanged changed = nullptr,
                                        TPXTIdeThemingControlFilter filter = nullptr);
  static void RegisterFormClass(const ui::ClassInfo& form_class);

  // The hook table: registering for a class that has a hook replaces it, else the first free
  // entry is reused, else one is appended; unregistering frees the entry.
  static void RegisterClassHook(const ui::ClassInfo& control_class, TPXTIdeThemingHook hook);
  static void UnregisterClassHook(const ui::ClassInfo& control_class);
  // The entry of exactly that class, or -1.
  static int FindClassHook(const ui::ClassInfo& control_class);
  // Empties the table.
  static void ClearClassHooks();

  bool IsIDEThemed() const;
  bool IsDark() const;
  // The host's style services (borrowed); null without a theming service.
  ui::StyleServices* Style() const;
  ui::Color GetSystemColor(ui::Color color) const;
  ui::Color GetIconsColor() const;
  ui::Color GetDisabledIconsColor() const;
  // Colours `control` with the theme's colours for `back` and `font` (clNone: left alone). The
  // colours asked for are remembered, so that a later theme maps them again.
  void SetControlColor(ui::Control& control, ui::Color back, ui::Color font);
  // SetControlColor for every component of the themed form of that class or a descendant.
  void SetControlsColor(const ui::ClassInfo& control_class, ui::Color back, ui::Color font);
  // The control's own colour: the colour last given to SetControlColor while the control still
  // shows its mapping, else the colour it has.
  ui::Color OwnColor(const ui::Control& control) const;
  // Makes the control's native window again.
  static void RecreateWnd(ui::WinControl& control) { control.RecreateWnd(); }
  // A splitter's paint handler: the themed clWindow with a clBtnHighlight edge towards the
  // aligned neighbour; paints nothing while the host does not theme.
  ui::NotifyEvent GetDialogSplitterPaint();
  void ThemeChanged();

 private:
  class FreeNotifier;
  TPXTIdeTheming(ui::WinControl& component, TPXTIdeThemingChanged changed,
                 TPXTIdeThemingControlFilter filter);
  void ApplyClassHooks();
  void ApplyClassHook(ui::Control& control);

  // What SetControlColor asked for and what it set; the reference tells a control that went.
  struct Remembered {
    ui::ComponentRef<ui::Control> control;
    ui::Color asked_back = ui::clNone, set_back = ui::clNone;
  };

  ui::WinControl& component_;
  TPXTIdeThemingChanged changed_;
  TPXTIdeThemingControlFilter filter_;
  std::unique_ptr<IPXTIdeThemingService> service_;
  std::map<const ui::Control*, Remembered> remembered_;
};

// The hooks for panels, tab sheets, page controls, splitters, speed buttons and link labels,
// registered while the package is loaded.
QZ_EXPORT void InitializeIdeTheming();
QZ_EXPORT void FinalizeIdeTheming();

}  // namespace qz::design
