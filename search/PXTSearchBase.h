// What the search components share: the content-search options TPXTSearchOptions, the builder
// dialog's options and the base component TPXTSearchBaseDlgComponent, and the seam through which
// the visual search builder (a user-interface library) is installed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/baselib/pxt_component.h"
#include "platform/qz_export.h"
#include "platform/rtl/enum_set.h"

namespace qz {

// The user-interface layer's form; searchrt only passes it on.
namespace ui {
class Form;
}  // namespace ui
using TCustomForm = ui::Form;
class TPXTRefine;

enum class TPXTSPDialogOption {
  vboShowEvaluateButton,
  vboShowCancelButton,
  vboShowHelpButton,
  vboShowGlyphs,  // no effect in these components
  vboShowOptionsPage,
  vboAutoSelect,
  vboCenterDialog,
  vboCenterOwnerForm,
  vboSimpleInterface,
};
using TPXTSPDialogOptions = rtl::EnumSet<TPXTSPDialogOption>;
// 339: evaluate and cancel buttons, options page, centred, simple interface.
inline constexpr TPXTSPDialogOptions kPXTSPDefaultDialogOptions = {
    TPXTSPDialogOption::vboShowEvaluateButton, TPXTSPDialogOption::vboShowCancelButton,
    TPXTSPDialogOption::vboShowOptionsPage, TPXTSPDialogOption::vboCenterDialog,
    TPXTSPDialogOption::vboSimpleInterface};

// A search expression (REFINE).
using TPXTSearchTemplate = std::u16string;

// A dialog event; the sender is the builder form (or its control).
using TPXTDialogEvent = std::function<void(TCustomForm* sender)>;

class QZ_EXPORT TPXTSearchOptions {
 public:
  TPXTSearchOptions() = default;
  TPXTSearchOptions(const TPXTSearchOptions&) = delete;
  TPXTSearchOptions& operator=(const TPXTSearchOptions&) = delete;

  int NearestLength() const { return FNearestLength; }
  void SetNearestLength(int value);
  bool MatchCase() const { return FMatchCase; }
  void SetMatchCase(bool value);
  bool WholeWordsOnly() const { return FWholeWordsOnly; }
  void SetWholeWordsOnly(bool value);
  // Copies the three values of `other`.
  void Assign(const TPXTSearchOptions& other);

  void BeginUpdate() { FUpdate = 1; }
  // Clears the update lock; with `Update` calls Change.
  void EndUpdate(bool Update);
  // Calls OnChange unless the update lock is set.
  void Change();

  std::function<void(TPXTSearchOptions& sender)> OnChange;

 private:
  int FNearestLength = 50;
  bool FMatchCase = false;
  bool FWholeWordsOnly = false;
  uint8_t FUpdate = 0;
};

class QZ_EXPORT TPXTSearchBaseDlgComponent : public TPXTCustomComponent {
 public:
  TPXTSearchBaseDlgComponent();
  ~TPXTSearchBaseDlgComponent() override;

  // The search library's entry in the base library's package table.
  int getPXTPackage() const override;
  // The search expression of a descendant; the base stores nothing.
  virtual void SetTemplate(const TPXTSearchTemplate& Value);
  virtual TPXTSearchTemplate GetTemplate() const;

  TPXTSearchOptions& SearchOptions() { return *FSearchOptions; }

  TPXTSPDialogOptions DlgBuilderOptions = kPXTSPDefaultDialogOptions;
  TPXTDialogEvent OnDlgCustomize;
  TPXTDialogEvent OnDlgHelpClick;
  char16_t AnySingleCharacter = u'?';
  char16_t AnySequenceCharacter = u'*';

 protected:
  // The options' change handler; the base does nothing.
  virtual void GetChange(TPXTSearchOptions& Sender);

 private:
  std::unique_ptr<TPXTSearchOptions> FSearchOptions;
};

// How the user-interface library shows the visual search builder for a TPXTRefine: place the form,
// call OnDlgCustomize, run it modally and on OK write the values back; true when confirmed.
using TPXTBuilderDialogRunner =
    std::function<bool(TPXTRefine& refine, TCustomForm* owner, int x, int y)>;
// How it shows the error box "Invalid search expression" (one Yes button).
using TPXTInvalidTemplateNotice = std::function<void(const std::u16string& text)>;

// Installed by the library that holds the builder form; without it ShowDialog returns false and
// the invalid-template box is not shown.
QZ_EXPORT void SetPXTBuilderDialogRunner(TPXTBuilderDialogRunner runner);
QZ_EXPORT void SetPXTInvalidTemplateNotice(TPXTInvalidTemplateNotice notice);
QZ_EXPORT bool RunPXTBuilderDialog(TPXTRefine& refine, TCustomForm* owner, int x, int y);
QZ_EXPORT void ShowPXTInvalidTemplateNotice(const std::u16string& text);

}  // namespace qz
