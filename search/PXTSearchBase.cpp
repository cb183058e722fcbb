/*
 * Holds the search options with their change notification, the component base that listens to
 * them, and the process-wide hooks for the builder dialog and the invalid-template notice. A
 * setter that really changes a value calls Change, which reaches the component's virtual GetChange
 * through OnChange unless updates are locked. The hooks share one mutex, and callers copy a hook
 * under it before running it.
 */
#include "search/PXTSearchBase.h"

#include <mutex>
#include <utility>

namespace qz {
namespace {

// The search library's entry in the base library's package table.
constexpr int kSearchPackage = 21;

struct UiHooks {
  std::mutex mutex;
  TPXTBuilderDialogRunner builder;
  TPXTInvalidTemplateNotice invalid_template;
};

UiHooks& Hooks() {
  static UiHooks hooks;
  return hooks;
}

}  // namespace

void TPXTSearchOptions::SetNearestLength(int value) {
  if (value == FNearestLength) return;
  FNearestLength = value;
  Change();
}

void TPXTSearchOptions::SetMatchCase(bool value) {
  if (value == FMatchCase) return;
  FMatchCase = value;
  Change();
}

void TPXTSearchOptions::SetWholeWordsOnly(bool value) {
  if (value == FWholeWordsOnly) return;
  FWholeWordsOnly = value;
  Change();
}

void TPXTSearchOptions::Assign(const TPXTSearchOptions& other) {
  // Each setter notifies by itself: if only the length and match case differ, OnChange runs twice
  // unless BeginUpdate was called first.
  SetNearestLength(other.FNearestLength);
  SetMatchCase(other.FMatchCase);
  SetWholeWordsOnly(other.FWholeWordsOnly);
}

void TPXTSearchOptions::EndUpdate(bool Update) {
  // The lock is a flag, not a counter, so one EndUpdate ends any number of BeginUpdate calls.
  FUpdate = 0;
  if (Update) Change();
}

void TPXTSearchOptions::Change() {
  if (OnChange && FUpdate == 0) OnChange(*this);
}

TPXTSearchBaseDlgComponent::TPXTSearchBaseDlgComponent()
    : FSearchOptions(std::make_unique<TPXTSearchOptions>()) {
  FSearchOptions->OnChange = [this](TPXTSearchOptions& sender) { GetChange(sender); };
}

TPXTSearchBaseDlgComponent::~TPXTSearchBaseDlgComponent() { FSearchOptions->OnChange = nullptr; }

int TPXTSearchBaseDlgComponent::getPXTPackage() const { return kSearchPackage; }

void TPXTSearchBaseDlgComponent::SetTemplate(const TPXTSearchTemplate&) {}

TPXTSearchTemplate TPXTSearchBaseDlgComponent::GetTemplate() const { return {}; }

void TPXTSearchBaseDlgComponent::GetChange(TPXTSearchOptions&) {}

void SetPXTBuilderDialogRunner(TPXTBuilderDialogRunner runner) {
  std::lock_guard lock(Hooks().mutex);
  Hooks().builder = std::move(runner);
}

void SetPXTInvalidTemplateNotice(TPXTInvalidTemplateNotice notice) {
  std::lock_guard lock(Hooks().mutex);
  Hooks().invalid_template = std::move(notice);
}

bool RunPXTBuilderDialog(TPXTRefine& refine, TCustomForm* owner, int x, int y) {
  TPXTBuilderDialogRunner runner;
  {
    std::lock_guard lock(Hooks().mutex);
    // Running the copy after the lock is released lets a modal dialog install or call hooks
    // itself; the mutex is not recursive.
    runner = Hooks().builder;
  }
  return runner ? runner(refine, owner, x, y) : false;
}

void ShowPXTInvalidTemplateNotice(const std::u16string& text) {
  TPXTInvalidTemplateNotice notice;
  {
    std::lock_guard lock(Hooks().mutex);
    notice = Hooks().invalid_template;
  }
  if (notice) notice(text);
}

}  // namespace qz
