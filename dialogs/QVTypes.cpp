#include "dialogs/QVTypes.h"

namespace qz {

bool PXTRunningInsideIDE = false;

QZ_UI_DEFINE_CLASS(TQVChangePersistent, ui::Persistent)
QZ_UI_DEFINE_CLASS(TQVGradient, TQVChangePersistent)
QZ_UI_DEFINE_CLASS(TQVBackground, TQVChangePersistent)

void TQVChangePersistent::DoChange() {
  if (!FIgnoreChange && OnChange) OnChange(this);
}

void TQVGradient::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  DoChange();
}

void TQVGradient::SetDirection(TGradientDirection value) {
  if (value == FDirection) return;
  FDirection = value;
  DoChange();
}

void TQVGradient::SetEndColor(TColor value) {
  if (value == FEndColor) return;
  FEndColor = value;
  DoChange();
}

void TQVGradient::SetStartColor(TColor value) {
  if (value == FStartColor) return;
  FStartColor = value;
  DoChange();
}

void TQVGradient::Assign(const ui::Persistent& source) {
  if (auto* other = dynamic_cast<const TQVGradient*>(&source)) {
    FEnabled = other->FEnabled;
    FDirection = other->FDirection;
    FEndColor = other->FEndColor;
    FStartColor = other->FStartColor;
    return;
  }
  TQVChangePersistent::Assign(source);
}

TQVBackground::TQVBackground(TColor color, const TQVGradient* gradient, TRect copy_rect,
                             bool buffered, bool auto_free)
    : FColor(color), FAutoFree(auto_free), FCopyRect(copy_rect), FBuffered(buffered) {
  if (gradient != nullptr)
    FGradient.Assign(*gradient);
  else
    FGradient.SetEnabled(false);
}

void TQVBackground::Assign(const ui::Persistent& source) {
  if (auto* other = dynamic_cast<const TQVBackground*>(&source)) {
    FColor = other->FColor;
    FGradient.Assign(other->FGradient);
    FAutoFree = other->FAutoFree;
    FCopyRect = other->FCopyRect;
    FBuffered = other->FBuffered;
    return;
  }
  TQVChangePersistent::Assign(source);
}

ui::StyleServices& VclStyleServices() {
  return PXTRunningInsideIDE ? ui::StyleServices::System() : ui::StyleServices::Application();
}

bool VclIsCustomStyleActive() {
  return !PXTRunningInsideIDE && ui::StyleServices::CustomStyleActive();
}

}  // namespace qz
