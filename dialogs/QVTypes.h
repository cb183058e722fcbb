// How the dialog library describes the filling of an area (a change-notifying gradient and
// background) and the query through which every drawing routine asks for the visual-style
// services.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/canvas.h"
#include "platform/ui/color.h"
#include "platform/ui/persistent.h"
#include "platform/ui/style_services.h"
#include "platform/ui/types.h"

namespace qz {

using TColor = ui::Color;
using TRect = ui::Rect;
using TPoint = ui::Point;
using TGradientDirection = ui::GradientDirection;
inline constexpr TGradientDirection gdHorizontal = ui::GradientDirection::gdHorizontal;
inline constexpr TGradientDirection gdVertical = ui::GradientDirection::gdVertical;

// A persistent object whose setters report real changes through OnChange.
class QZ_EXPORT TQVChangePersistent : public ui::Persistent {
  QZ_UI_CLASS(TQVChangePersistent)
  TQVChangePersistent() = default;

  ui::NotifyEvent OnChange;

 protected:
  // Fires OnChange(this) unless changes are being ignored.
  void DoChange();
  bool FIgnoreChange = false;
};

class QZ_EXPORT TQVGradient : public TQVChangePersistent {
  QZ_UI_CLASS(TQVGradient)
  TQVGradient() = default;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  TGradientDirection Direction() const { return FDirection; }
  void SetDirection(TGradientDirection value);
  TColor EndColor() const { return FEndColor; }
  void SetEndColor(TColor value);
  TColor StartColor() const { return FStartColor; }
  void SetStartColor(TColor value);
  // Copies the four settings from another gradient without reporting a change.
  void Assign(const ui::Persistent& source) override;

 private:
  bool FEnabled = false;
  TGradientDirection FDirection = gdHorizontal;
  TColor FEndColor = ui::clNone;
  TColor FStartColor = ui::clNone;
};

class QZ_EXPORT TQVBackground : public TQVChangePersistent {
  QZ_UI_CLASS(TQVBackground)
  // Copies `gradient` when given; otherwise the background's own gradient is disabled.
  TQVBackground(TColor color, const TQVGradient* gradient, TRect copy_rect, bool buffered,
                bool auto_free);

  TColor Color() const { return FColor; }
  void SetColor(TColor value) { FColor = value; }
  TQVGradient& Gradient() { return FGradient; }
  const TQVGradient& Gradient() const { return FGradient; }
  // When set, the routine that receives the background frees it after use.
  bool AutoFree() const { return FAutoFree; }
  TRect CopyRect() const { return FCopyRect; }
  void SetCopyRect(TRect value) { FCopyRect = value; }
  bool Buffered() const { return FBuffered; }
  void SetBuffered(bool value) { FBuffered = value; }
  void Assign(const ui::Persistent& source) override;

 private:
  TColor FColor;
  TQVGradient FGradient;
  bool FAutoFree;
  TRect FCopyRect;
  bool FBuffered;
};

// Set by a host that runs the library inside the IDE; nothing in the library sets it.
QZ_EXPORT extern bool PXTRunningInsideIDE;

// The style services to draw with: the system style inside the IDE, else the application's.
QZ_EXPORT ui::StyleServices& VclStyleServices();
QZ_EXPORT bool VclIsCustomStyleActive();

}  // namespace qz
