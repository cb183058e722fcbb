// Event handlers per edit type for the one-call input functions: each class configures, fills
// and reads one kind of input control, and a registry maps every edit type to its class.
#pragma once

#include <string>

#include "dialogs/QVEditDialog.h"
#include "platform/qz_export.h"

namespace qz {

class QZ_EXPORT TQVEditEvents : public ui::Persistent {
  QZ_UI_CLASS(TQVEditEvents)
  TQVEditEvents() = default;
  // Leaves the class to the dialog (null); the others do nothing.
  virtual void GetEditControlClass(ui::Object* Sender, int Index, TControlClass& ControlClass);
  virtual void GetEditValueHandler(ui::Object* Sender, ui::Control* AControl, int Index,
                                   std::string& Value);
  virtual void InitialiseEditHandler(ui::Object* Sender, ui::Control* AControl, int Index);
  virtual void SetDefaultValueHandler(ui::Object* Sender, ui::Control* AControl, int Index,
                                      const std::string& Value);
  virtual void GetControlHeightHandler(ui::Object* Sender, ui::Control* AControl, int Index,
                                       int& Height);
};

class QZ_EXPORT TQVMemoEvents : public TQVEditEvents {
  QZ_UI_CLASS(TQVMemoEvents)
  // 125 pixels.
  void GetControlHeightHandler(ui::Object* Sender, ui::Control* AControl, int Index,
                               int& Height) override;
};

class QZ_EXPORT TQVComboEvents : public TQVEditEvents {
  QZ_UI_CLASS(TQVComboEvents)
  TQVComboEvents(bool AFixedList, int ASelectedIndex);
  int SelectedIndex() const { return FSelectedIndex; }
  // Keeps the box's item index.
  void GetEditValueHandler(ui::Object* Sender, ui::Control* AControl, int Index,
                           std::string& Value) override;
  // A fixed list is a drop-down list, else an editable box.
  void InitialiseEditHandler(ui::Object* Sender, ui::Control* AControl, int Index) override;
  // Selects the initial index.
  void SetDefaultValueHandler(ui::Object* Sender, ui::Control* AControl, int Index,
                              const std::string& Value) override;

 private:
  bool FFixedList;
  int FSelectedIndex;
};

class QZ_EXPORT TQVListEvents : public TQVEditEvents {
  QZ_UI_CLASS(TQVListEvents)
  // -2: the list is read and preselected by text, not by index.
  explicit TQVListEvents(int ASelectedIndex);
  int SelectedIndex() const { return FSelectedIndex; }
  void GetEditValueHandler(ui::Object* Sender, ui::Control* AControl, int Index,
                           std::string& Value) override;
  void SetDefaultValueHandler(ui::Object* Sender, ui::Control* AControl, int Index,
                              const std::string& Value) override;
  void GetControlHeightHandler(ui::Object* Sender, ui::Control* AControl, int Index,
                               int& Height) override;

 private:
  int FSelectedIndex;
  bool FIgnoreIndex;
};

// The picker's date as date text; a date text that does not parse opens on now.
class QZ_EXPORT TQVDateEvents : public TQVEditEvents {
  QZ_UI_CLASS(TQVDateEvents)
  void GetEditValueHandler(ui::Object* Sender, ui::Control* AControl, int Index,
                           std::string& Value) override;
  void SetDefaultValueHandler(ui::Object* Sender, ui::Control* AControl, int Index,
                              const std::string& Value) override;
};

// The picker's time as time text; a time text that does not parse opens on now.
class QZ_EXPORT TQVTimeEvents : public TQVEditEvents {
  QZ_UI_CLASS(TQVTimeEvents)
  void GetEditValueHandler(ui::Object* Sender, ui::Control* AControl, int Index,
                           std::string& Value) override;
  void SetDefaultValueHandler(ui::Object* Sender, ui::Control* AControl, int Index,
                              const std::string& Value) override;
};

// The calendar's date as date text; a date text that does not parse opens on now.
class QZ_EXPORT TQVCalendarEvents : public TQVEditEvents {
  QZ_UI_CLASS(TQVCalendarEvents)
  void GetEditValueHandler(ui::Object* Sender, ui::Control* AControl, int Index,
                           std::string& Value) override;
  void SetDefaultValueHandler(ui::Object* Sender, ui::Control* AControl, int Index,
                              const std::string& Value) override;
};

// A class reference of TQVEditEvents or a descendant.
using TQVEditEventClass = const ui::ClassInfo*;

// The registered class of an edit type (null for a type without one; an ordinal beyond the
// list gives TQVEditEvents), and replacing it.
QZ_EXPORT TQVEditEventClass GetEventClass(TQVEditType AEditType);
QZ_EXPORT void RegisterEventClass(TQVEditType AEditType, TQVEditEventClass AEventClass);

}  // namespace qz
