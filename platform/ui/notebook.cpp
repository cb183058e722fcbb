/*
 * Lays all pages over the same rectangle and switches between them by visibility. The page index
 * is -1 until the first AddPage; after that SetPageIndex accepts only positions within the page
 * list.
 */
#include "platform/ui/notebook.h"

namespace qz::ui {

QZ_UI_DEFINE_COMPONENT_CLASS(NotebookPage, WinControl)

NotebookPage::NotebookPage(Component* owner) : WinControl(owner) {
  SetControlStyle(Style() | csAcceptsControls);
}

QZ_UI_DEFINE_COMPONENT_CLASS(Notebook, WinControl)

Notebook::Notebook(Component* owner) : WinControl(owner) {
  SetControlStyle(Style() | csAcceptsControls);
  SetBounds(0, 0, 150, 150);
}

NotebookPage* Notebook::AddPage(const std::string& name) {
  auto* page = new NotebookPage(this);
  page->SetCaption(name);
  // Tested before the page joins the list, so only the first page starts visible.
  page->SetVisible(pages_.empty());
  page->SetParent(this);
  page->SetBounds(0, 0, ClientWidth(), ClientHeight());
  pages_.push_back(page);
  // The first page becomes current without firing OnPageChanged.
  if (page_index_ < 0) page_index_ = 0;
  return page;
}

void Notebook::SetPageIndex(int index) {
  if (index < 0 || index >= PageCount() || index == page_index_) return;
  page_index_ = index;
  for (int i = 0; i < PageCount(); ++i) pages_[i]->SetVisible(i == index);
  if (OnPageChanged) OnPageChanged(this);
}

void Notebook::AlignControls() {
  for (NotebookPage* page : pages_) page->SetBounds(0, 0, ClientWidth(), ClientHeight());
  WinControl::AlignControls();
}

std::string Notebook::ActivePage() const {
  return page_index_ < 0 ? std::string() : pages_[page_index_]->Caption();
}

void Notebook::SetActivePage(const std::string& name) {
  for (int i = 0; i < PageCount(); ++i) {
    // The loop goes on after a match, so among pages of the same name the last one ends up
    // showing.
    if (pages_[i]->Caption() == name) SetPageIndex(i);
  }
}

}  // namespace qz::ui
