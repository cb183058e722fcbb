// The input dialog: a task dialog with one input control above the button bar (an edit, memo,
// combo or list box, check list box, rich edit, the program's web browser control, or a control
// class the application names), optionally with a caption label to its left or above it. It
// sets the control's initial value, lets the application hook every step, validates on closing
// and keeps the entered value as text. The web browser (etHTML) is the class registered as the
// layer's browser control; without one, running such a dialog throws rtl::Exception.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/QVDialog.h"
#include "dialogs/QVEditDialogIntf.h"
#include "dialogs/QVTypes.h"
#include "platform/qz_export.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/strings.h"

namespace qz {

enum TQVEditType {
  etNone,
  etEdit,
  etMaskEdit,
  etMemo,
  etComboBox,
  etListBox,
  etDate,
  etTime,
  etCalendar,
  etCustom,
  etCheckListBox,
  etRTF,
  etHTML,
  etEditComboBox
};
enum TQVCaptionPosition { cpLeft, cpTop };
enum TQVCaptionAlignment { caLeft, caRight };
enum TCoverageType { ctPercent, ctPixels };

// What the input control is and holds. The setters marked "notifies" fire OnChange on a change;
// nothing in the dialog listens, they serve the application.
class QZ_EXPORT TQVEditProperties : public TQVChangePersistent {
  QZ_UI_CLASS(TQVEditProperties)
  TQVEditProperties();
  ~TQVEditProperties() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value);  // notifies
  const std::string& Mask() const { return FMask; }
  void SetMask(const std::string& value);  // notifies
  const std::string& Value() const { return FValue; }
  void SetValue(const std::string& value);  // notifies
  TQVEditType EditType() const { return FEditType; }
  void SetEditType(TQVEditType value) { FEditType = value; }
  int Height() const { return FHeight; }
  void SetHeight(int value);  // notifies
  ui::Strings& Items() { return FItems; }
  const ui::Strings& Items() const { return FItems; }
  void SetItems(const ui::Strings& value) { FItems.Assign(value); }
  QZ_QV_PLAIN_PROPERTY(int, MaxLength, FMaxLength)
  QZ_QV_PLAIN_PROPERTY(bool, AllowDoubleClickToClose, FAllowDoubleClickToClose)
  TQVCaptionPosition CaptionPosition() const { return FCaptionPosition; }
  void SetCaptionPosition(TQVCaptionPosition value);  // notifies
  QZ_QV_PLAIN_PROPERTY(int, Coverage, FCoverage)
  QZ_QV_PLAIN_PROPERTY(TCoverageType, CoverageType, FCoverageType)
  QZ_QV_PLAIN_PROPERTY(bool, AllowActiveControl, FAllowActiveControl)
  // The caption is not blank.
  bool CaptionVisible() const;

  // From another TQVEditProperties everything but Value and MaxLength, notifying once; other
  // sources raise the platform's conversion error.
  void Assign(const ui::Persistent& Source) override;

 private:
  std::string FCaption;
  std::string FMask;
  std::string FValue;
  TQVEditType FEditType = etEdit;
  int FHeight = 100;
  ui::Strings FItems;
  int FMaxLength = 0;
  bool FAllowDoubleClickToClose = true;
  TQVCaptionPosition FCaptionPosition = cpLeft;
  int FCoverage = 100;
  TCoverageType FCoverageType = ctPercent;
  bool FAllowActiveControl = true;
};

// Index is always 0 for the single input, except for OnSetEditValue (-1).
using TQVGetControlClassEvent =
    std::function<void(ui::Object* Sender, int Index, TControlClass& ControlClass)>;
using TQVGetEditValueEvent = std::function<void(ui::Object* Sender, ui::Control* AControl,
                                                int Index, std::string& Value)>;
using TQVSetDefaultValueEvent = std::function<void(ui::Object* Sender, ui::Control* AControl,
                                                   int Index, const std::string& Value)>;
using TQVGetControlHeightEvent =
    std::function<void(ui::Object* Sender, ui::Control* AControl, int Index, int& Height)>;
using TQVInitialiseEditEvent =
    std::function<void(ui::Object* Sender, ui::Control* AControl, int Index)>;
using TQVValidateEvent =
    std::function<void(ui::Object* Sender, ui::Control* Control, bool& Valid)>;
using TQVAdjustTopValueEvent = std::function<void(ui::Object* Sender, int& ATop)>;

class QZ_EXPORT TQVCustomEditDialog : public TQVDialog {
  QZ_UI_CLASS(TQVCustomEditDialog)
  explicit TQVCustomEditDialog(ui::Component* AOwner);
  ~TQVCustomEditDialog() override;

  // The value stored when the dialog last closed. Writing puts the text into the control (and
  // tells OnSetEditValue) without changing the stored value.
  const std::string& EditValue() const { return FEditValue; }
  void SetEditValue(const std::string& value);
  TQVEditProperties& EditProperties() { return *FEditProperties; }
  void SetEditProperties(const TQVEditProperties& value) { FEditProperties->Assign(value); }

  // Only for etEdit: the edit's text, optionally focused and selected.
  void UpdateValue(const std::string& AValue, bool AFocus, bool ASelect);
  // Check marks of a check list box (a plain list box has none).
  bool ItemChecked(int AIndex);
  bool ItemChecked(const std::string& AValue);
  // Items of the list or check list box; 0 otherwise.
  int ItemCount();
  // Clears AItems, then adds every checked item's text; true when any was added.
  bool GetCheckedItems(ui::Strings& AItems);
  ui::Control* GetEditControl(int) const { return FEditControl.get(); }

  int Execute(ui::Component* aOwner) override;
  using TQVCustomDialog::Execute;
  void PositionControls() override;
  void Assign(const ui::Persistent& Source) override;

  TQVGetControlClassEvent OnGetEditControlClass;
  TQVSetDefaultValueEvent OnSetDefaultValue;
  TQVGetControlHeightEvent OnGetControlHeight;
  TQVGetEditValueEvent OnGetEditValue;
  TQVInitialiseEditEvent OnInitialiseEdit;
  TQVValidateEvent OnValidate;
  TQVAdjustTopValueEvent OnAdjustTopValue;
  TQVSetDefaultValueEvent OnSetEditValue;

 protected:
  void DoDialogCloseQuery(ui::Object* Sender, bool& CanClose) override;
  bool CheckMinimumHeight() override { return false; }
  int HeightAdjustment() override;
  int WidthAdjustment() override;
  std::vector<int> ScrollingSlotHeights() override;
  void CleanUpDialog() override;
  void CreateEditControls() override;
  ui::WinControl* GetActiveControl() override;
  void DoDialogClose(ui::Object* Sender) override;
  void DoDestroyed() override;
  void DoDialogConstructed() override;

  virtual std::unique_ptr<TQVEditProperties> CreateEditProperties();
  virtual int GetHeightForEditType();
  virtual void DoGetEditValue(std::string& Value);
  virtual void DoSetDefaultValue();
  // Puts `Text` (or the non-empty `Items`) into the control, by edit type.
  virtual void DoUpdateEditControl(const std::string& Text, const ui::Strings* Items);
  virtual TControlClass DoGetEditControlClass();
  virtual int DoGetControlHeight();
  virtual void InitialiseEditControl(ui::Control* Control);
  virtual int GetEditControlWidth();
  virtual bool DoValidation();
  virtual int GetLeftPosition();
  virtual void DoAdjustTopValue(int& ATop);

  // The value the control holds now.
  std::string GetEditValue();
  // The control as a composite, or null.
  IQVEditDialogControl* Composite() const;
  // What the prompt's accelerator focuses: a composite's first control, else the windowed
  // control; null for neither.
  ui::WinControl* PromptTarget() const;
  // The composite's own label whose focus control is `target`, or null.
  ui::Label* CompositeCaptionOf(const ui::WinControl* target) const;
  // The single-line height: "Fg" on the window's canvas plus 8.
  int DefaultControlHeight();

  ui::ComponentRef<ui::Control> FEditControl;
  ui::ComponentRef<ui::Label> FCaptionLabel;

 private:
  // The double click of a list or calendar closes the dialog with mrOk.
  void DoubleClickClose();
  // The caption label's width: the row's above the control; beside it its text's on one line, in
  // at most half the row. The height the caption takes wrapped to `Width`.
  int CaptionWidth();
  int CaptionHeightAt(int Width);

  // The caption scrolls in its slot while it needs more height than the window leaves it.
  dialogs_internal::SlotScroller FCaptionScroller{dialogs_internal::SlotScroller::Keys::kBox};

  std::unique_ptr<TQVEditProperties> FEditProperties;
  std::string FEditValue;
  bool FEditInitialised = false;
};

// Publishes TQVCustomEditDialog.
class QZ_EXPORT TQVEditDialog : public TQVCustomEditDialog {
  QZ_UI_CLASS(TQVEditDialog)
  explicit TQVEditDialog(ui::Component* AOwner) : TQVCustomEditDialog(AOwner) {}
};
using TQVEditDialogClass = const ui::ClassInfo*;

}  // namespace qz
