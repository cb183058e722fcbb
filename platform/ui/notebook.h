// Notebook: named pages lying on top of each other, one of them showing; no tabs.
#pragma once

#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/control.h"

namespace qz::ui {

// A page of a notebook; its caption is its name.
class QZ_EXPORT NotebookPage : public WinControl {
  QZ_UI_CLASS(NotebookPage)
  explicit NotebookPage(Component* owner);
};

class QZ_EXPORT Notebook : public WinControl {
  QZ_UI_CLASS(Notebook)
  explicit Notebook(Component* owner);

  // Appends a page (owned by the notebook) filling the notebook; the first page shows.
  NotebookPage* AddPage(const std::string& name);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  NotebookPage* Pages(int index) const { return pages_.at(index); }
  int PageIndex() const { return page_index_; }
  // Shows the page; an index out of range is ignored.
  void SetPageIndex(int index);
  // The name of the showing page; setting an unknown name is ignored.
  std::string ActivePage() const;
  void SetActivePage(const std::string& name);
  // Every page fills the notebook, the hidden ones too.
  void AlignControls() override;

  NotifyEvent OnPageChanged;

 private:
  std::vector<NotebookPage*> pages_;
  int page_index_ = -1;
};

}  // namespace qz::ui
