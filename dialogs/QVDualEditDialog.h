// The dual-input dialog: an input dialog asking for two texts at once through its frame of two
// labelled edits; both texts are kept when it closes.
#pragma once

#include <memory>
#include <string>

#include "dialogs/QVEditDialog.h"
#include "platform/qz_export.h"

namespace qz {

class QZ_EXPORT TQVDualEditProperties : public ui::Persistent {
  QZ_UI_CLASS(TQVDualEditProperties)
  TQVDualEditProperties() = default;
  QZ_QV_PLAIN_PROPERTY(TQVCaptionAlignment, CaptionAlignment, FCaptionAlignment)
  QZ_QV_PLAIN_PROPERTY(const std::string&, Value1, FValue1)
  QZ_QV_PLAIN_PROPERTY(const std::string&, Value1Caption, FValue1Caption)
  QZ_QV_PLAIN_PROPERTY(const std::string&, Value2, FValue2)
  QZ_QV_PLAIN_PROPERTY(const std::string&, Value2Caption, FValue2Caption)
  void Assign(const ui::Persistent& Source) override;

 private:
  TQVCaptionAlignment FCaptionAlignment = caRight;
  std::string FValue1;
  std::string FValue1Caption;
  std::string FValue2;
  std::string FValue2Caption;
};

class QZ_EXPORT TQVCustomDualEditDialog : public TQVEditDialog {
  QZ_UI_CLASS(TQVCustomDualEditDialog)
  // The edit type is etCustom.
  explicit TQVCustomDualEditDialog(ui::Component* AOwner);
  ~TQVCustomDualEditDialog() override;

  TQVDualEditProperties& DualEditProperties() { return *FDualEditProperties; }
  void SetDualEditProperties(const TQVDualEditProperties& value) {
    FDualEditProperties->Assign(value);
  }
  // The two texts at the last close; empty before.
  const std::string& EditValue1() const { return FEditValue1; }
  const std::string& EditValue2() const { return FEditValue2; }
  void Assign(const ui::Persistent& Source) override;

 protected:
  void DoDialogClose(ui::Object* Sender) override;
  // 54 pixels at 96 dpi, scaled; no event is asked.
  int DoGetControlHeight() override;
  // Always the frame; no event is asked.
  TControlClass DoGetEditControlClass() override;
  virtual void UpdateEditValues();

 private:
  std::unique_ptr<TQVDualEditProperties> FDualEditProperties;
  std::string FEditValue1;
  std::string FEditValue2;
};

// Publishes TQVCustomDualEditDialog.
class QZ_EXPORT TQVDualEditDialog : public TQVCustomDualEditDialog {
  QZ_UI_CLASS(TQVDualEditDialog)
  explicit TQVDualEditDialog(ui::Component* AOwner) : TQVCustomDualEditDialog(AOwner) {}
};

}  // namespace qz
