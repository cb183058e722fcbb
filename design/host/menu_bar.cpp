#include "design/host/menu_bar.h"

#include <string>

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/popup_menu.h"

namespace qz::design {
namespace {

constexpr int kPadding = 8;

std::string WithoutAccelerator(const std::string& caption) {
  std::string text;
  for (char c : caption) {
    if (c != '&') text += c;
  }
  return text;
}

const ide::MenuItem* FindItem(const std::vector<ide::MenuItem>& items, const std::string& name) {
  for (const ide::MenuItem& item : items) {
    if (item.name == name) return &item;
    if (const ide::MenuItem* found = FindItem(item.items, name)) return found;
  }
  return nullptr;
}

}  // namespace

MenuBar::MenuBar(ui::Component* owner, std::vector<ide::MenuItem>& items)
    : ui::CustomControl(owner), items_(items) {
  SetHeight(22);
  SetColor(ui::clMenuBar);
}

ui::Rect MenuBar::ItemRect(int index) {
  ui::Canvas& measure = ui::Screen::MeasureCanvas();
  measure.SetFont(GetFont());
  int left = 0;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const int width = measure.TextWidth(WithoutAccelerator(items_[i].caption)) + 2 * kPadding;
    if (i == index) return {left, 0, left + width, Height()};
    left += width;
  }
  return {};
}

int MenuBar::ItemAt(ui::Point point) {
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (ItemRect(i).Contains(point)) return i;
  }
  return -1;
}

template <class Menu>
void MenuBar::AddEntries(Menu& menu, const std::vector<ide::MenuItem>& entries) {
  for (const ide::MenuItem& entry : entries) {
    ui::MenuItem* shown = menu.AddItem(WithoutAccelerator(entry.caption), entry.tag);
    if (!entry.items.empty()) {
      AddEntries(*shown, entry.items);
      continue;
    }
    // Looked up again by name when chosen: an action may have changed the menu meanwhile.
    shown->OnClick = [this, name = entry.name](ui::Object*) {
      const ide::MenuItem* found = FindItem(items_, name);
      if (found != nullptr && found->on_click) found->on_click();
    };
  }
}

void MenuBar::Open(const ide::MenuItem& item, ui::Point at) {
  if (item.items.empty()) {
    if (item.on_click) item.on_click();
    return;
  }
  ui::PopupMenu menu(nullptr);
  AddEntries(menu, item.items);
  menu.Popup(at.x, at.y);
}

void MenuBar::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  ui::CustomControl::MouseDown(button, shift, x, y);
  const int index = ItemAt({x, y});
  if (button != ui::MouseButton::mbLeft || index < 0) return;
  const ui::Rect r = ItemRect(index);
  Open(items_[index], ClientToScreen({r.left, r.bottom}));
}

void MenuBar::Paint() {
  ui::Canvas& canvas = *GetCanvas();
  canvas.GetBrush().color = GetColor();
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  canvas.FillRect(ClientRect());
  ui::Font font = GetFont();
  font.SetColor(ui::clMenuText);
  canvas.SetFont(font);
  canvas.GetBrush().style = ui::BrushStyle::bsClear;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    ui::Rect r = ItemRect(i);
    canvas.DrawText(WithoutAccelerator(items_[i].caption), r,
                    ui::tfCenter | ui::tfVCenter | ui::tfSingleLine);
  }
}

}  // namespace qz::design
