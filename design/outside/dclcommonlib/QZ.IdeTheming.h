// Design-time forms and frames that follow the host's light or dark theme. TQZIdeTheming uses the
// host's theming service when one is registered (qz::ide::IDEServices().theming) and passes
// everything through otherwise: system colours unchanged, a light theme, the change procedure
// called once.
#pragma once

#include <functional>

#include "platform/qz_export.h"
#include "platform/ui/color.h"
#include "platform/ui/control.h"
#include "platform/ui/persistent.h"
#include "platform/ui/types.h"

namespace qz {

namespace ide {
class IThemingServices;
}

class TQZIdeTheming;

// Paints `splitter` (a control being painted) as a themed dialog splitter: filled with `fill`,
// with one `edge` line along the side that faces its aligned neighbour.
QZ_EXPORT void PaintDialogSplitter(ui::Control& splitter, ui::Color fill, ui::Color edge);

// Runs when the theme is applied and again after each change of the host's theme.
using TQZIdeThemingChanged = std::function<void(TQZIdeTheming& theming)>;

class QZ_EXPORT TQZIdeTheming {
 public:
  TQZIdeTheming(const TQZIdeTheming&) = delete;
  TQZIdeTheming& operator=(const TQZIdeTheming&) = delete;
  ~TQZIdeTheming();

  // The theming object of `component` (a form or frame): the host's theme is applied to it and
  // `changed` runs now and after every theme change. The object is owned by the component and
  // freed with it; callers keep the pointer and never free it. A second call for the same
  // component returns the same object with `changed` replaced.
  static TQZIdeTheming* ThemeComponent(ui::WinControl& component, TQZIdeThemingChanged changed);

  // The theme's colour for a system colour (clWindow, clWindowText, clBtnFace, clHighlight,
  // clHighlightText...): resolved through the host's colour table while the host themes, the
  // colour itself otherwise.
  ui::Color GetSystemColor(ui::Color color) const;
  // True when the host uses its dark theme.
  bool IsDarkTheme() const;
  // The mix of `a` and `b` in which `b` has the share `percent` (0 to 100; 100 gives b).
  static ui::Color Blend(ui::Color a, ui::Color b, int percent);
  // A paint handler for a splitter: fills it with the themed clWindow and draws one
  // clBtnHighlight line along the edge facing its aligned neighbour; draws nothing while the
  // host does not theme.
  ui::NotifyEvent GetDialogSplitterPaint();
  // Every form of that class is shown in the host's theme.
  static void RegisterFormClass(const ui::ClassInfo& form_class);

 private:
  class Holder;
  TQZIdeTheming(ui::WinControl& component, TQZIdeThemingChanged changed);
  bool IsThemed() const;
  void ThemeChanged();
  void PaintSplitter(ui::Object* sender) const;

  ui::WinControl& component_;
  TQZIdeThemingChanged changed_;
  ide::IThemingServices* service_ = nullptr;  // the host's service this object registered with
  int notifier_ = -1;
};

}  // namespace qz
