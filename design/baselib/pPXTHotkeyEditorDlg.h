// The hot-key dialog: one hot-key edit with Ok and Cancel.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/form.h"
#include "platform/ui/hot_key.h"
#include "platform/ui/standard_controls.h"

namespace qz::design {

class QZ_EXPORT TPXTfrmHotkeyEditor : public ui::Form {
  QZ_UI_CLASS(TPXTfrmHotkeyEditor)
  explicit TPXTfrmHotkeyEditor(ui::Component* owner);

  ui::Label* label = nullptr;
  ui::HotKey* edHotkey = nullptr;
  ui::Button* ok = nullptr;
  ui::Button* cancel = nullptr;
};

}  // namespace qz::design
