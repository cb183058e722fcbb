// PageControl: tab sheets under a row of tabs drawn by the layer; a click on a tab shows its
// sheet. A sheet whose tab is hidden is never shown.
#pragma once

#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/control.h"

namespace qz::ui {

class PageControl;

// A page of a page control; its caption is the tab's text ("&" marks the accelerator).
class QZ_EXPORT TabSheet : public WinControl {
  QZ_UI_CLASS(TabSheet)
  explicit TabSheet(Component* owner);
  bool TabVisible() const { return tab_visible_; }
  void SetTabVisible(bool visible);
  PageControl* GetPageControl() const;
  // Runs each time the sheet becomes the page control's active page.
  NotifyEvent OnShow;

 protected:
  void TextChanged() override;

 private:
  bool tab_visible_ = true;
};

class QZ_EXPORT PageControl : public CustomControl {
  QZ_UI_CLASS(PageControl)
  explicit PageControl(Component* owner);

  // Appends a sheet (owned by the page control); the first visible one shows.
  TabSheet* AddSheet(const std::string& caption);
  int PageCount() const { return static_cast<int>(sheets_.size()); }
  TabSheet* Pages(int index) const { return sheets_.at(index); }
  TabSheet* ActivePage() const { return active_; }
  // Shows the sheet when its tab is visible.
  void SetActivePage(TabSheet* sheet);
  // The tab's rectangle in the control, empty when the tab is hidden.
  Rect TabRect(const TabSheet* sheet) const;
  // Where the sheets lie.
  Rect DisplayRect() const;
  void AlignControls() override;
  void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;
  // As the platform's tab control: Left and Right show the neighbouring tab while the control
  // has the focus, and a tab's accelerator shows it from anywhere in the form.
  void KeyDown(std::uint16_t& key, ShiftState shift) override;
  bool DialogChar(char16_t ch, ShiftState shift) override;

  NotifyEvent OnChange;

 protected:
  void Paint() override;

 private:
  friend class TabSheet;
  void TabsChanged();
  // The visible tab `step` places after the active one (before it when negative), or null.
  TabSheet* NeighbourTab(int step) const;
  std::vector<TabSheet*> sheets_;
  TabSheet* active_ = nullptr;
};

}  // namespace qz::ui
