/*
 * Draws the design form and turns mouse and key input into drops, selections and deletions on the
 * DesignForm it refers to. The view keeps no component list or selection of its own: boxes come
 * from the form and the selection from the form's designer, so a handler changes those and then
 * calls Invalidate to have Paint show the result. The Delete key and the menu's Delete entry both
 * end in DeleteSelection, which asks first when something would be lost.
 */
#include "design/host/design_form_view.h"

#include <algorithm>

#include "design/host/component_verbs.h"
#include "platform/ide/palette_picture.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/message_box.h"
#include "platform/ui/popup_menu.h"

namespace qz::design {
namespace {

constexpr int kGrid = 8;

}  // namespace

DesignFormView::DesignFormView(ui::Component* owner, DesignForm& form,
                               const ide::Registry& registry)
    : ui::CustomControl(owner), form_(form), registry_(registry) {
  SetColor(ui::clBtnFace);
  // Without the focus the view would not get the Delete key that KeyDown handles; MouseDown takes
  // it on a click.
  SetTabStop(true);
}

void DesignFormView::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  ui::CustomControl::MouseDown(button, shift, x, y);
  if (CanFocus()) SetFocus();
  if (pending_ != nullptr && button == ui::MouseButton::mbLeft) {
    const rtl::ClassInfo& dropped = *pending_;
    // Cleared before the drop, so one pick places one component even if Drop throws; `dropped`
    // keeps the class for the call.
    pending_ = nullptr;
    const int half = DesignForm::kBoxSize / 2;
    // Centres the box on the click. Half of 28 is 14, so a click at (100, 10) puts the corner at
    // (86, 0), the clamp keeping it from going negative.
    form_.Drop(dropped, {std::max(0, x - half), std::max(0, y - half)});
    if (on_dropped) on_dropped();
    Invalidate();
    return;
  }
  // A right click comes here even with a class pending, and leaves it pending.
  rtl::Component* hit = form_.ComponentAt({x, y});
  // A click on no component passes an empty list, which clears the selection. A right click
  // selects too, so the menu's Delete entry acts on the component under the mouse.
  form_.Designer().Select(hit ? std::vector<rtl::Component*>{hit} : std::vector<rtl::Component*>{});
  Invalidate();
  if (hit != nullptr && button == ui::MouseButton::mbRight) ShowVerbs(*hit, ClientToScreen({x, y}));
}

void DesignFormView::ShowVerbs(rtl::Component& component, ui::Point at) {
  // The menu's handlers hold `verbs` by reference, so they must run before this method returns.
  ComponentVerbs verbs(registry_, form_.Designer(), component);
  const std::vector<std::string> names = verbs.Verbs();
  ui::PopupMenu menu(nullptr);
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    menu.AddItem(names[i], i)->OnClick = [&verbs, i](ui::Object*) { verbs.Run(i); };
  }
  menu.AddItem("Delete", -1)->OnClick = [this](ui::Object*) {
    // Deleting frees the component whose verbs are open: leave the menu first.
    ui::Application::PostTask([ref = LifeToken(), this] {
      // The view may be gone when the task runs, so the token is tested before `this` is used.
      if (!ref.expired()) DeleteSelection();
    });
  };
  try {
    menu.Popup(at.x, at.y);
  } catch (...) {
    ui::Application::HandleException(std::current_exception());
  }
  Invalidate();
}

void DesignFormView::DblClick() {
  ui::CustomControl::DblClick();
  const std::vector<rtl::Component*>& selection = form_.Designer().Selection();
  // Acts on the selection, not on the point clicked: with none or several selected, no editor
  // opens.
  if (selection.size() != 1) return;
  try {
    ComponentVerbs(registry_, form_.Designer(), *selection.front()).DoubleClick();
  } catch (...) {
    ui::Application::HandleException(std::current_exception());
  }
  Invalidate();
}

void DesignFormView::KeyDown(std::uint16_t& key, ui::ShiftState shift) {
  ui::CustomControl::KeyDown(key, shift);
  if (key == ui::vkDelete) DeleteSelection();
}

namespace {

// What a delete of `doomed` would lose that a person gave, as a question; empty when nothing.
std::string DeleteQuestion(const std::vector<rtl::Component*>& doomed) {
  const std::string what = doomed.size() == 1 ? doomed.front()->Name()
                                              : "the " + std::to_string(doomed.size()) +
                                                    " selected components";
  // Items come before typed values. Two components holding three items give "Delete the 2 selected
  // components and their 3 items?", and what was typed is not mentioned.
  int items = 0;
  for (rtl::Component* c : doomed) items += DesignForm::ItemCount(*c);
  if (items > 0) {
    return "Delete " + what + (doomed.size() == 1 ? " and its " : " and their ") +
           std::to_string(items) + (items == 1 ? " item?" : " items?") +
           " Deleted items cannot be brought back.";
  }
  std::string typed;
  for (rtl::Component* c : doomed) {
    for (const std::string& name : DesignForm::TypedValues(*c)) {
      if (typed.find(name) == std::string::npos) typed += (typed.empty() ? "" : ", ") + name;
    }
  }
  // An empty selection ends here too, having neither items nor names.
  if (typed.empty()) return {};
  return "Delete " + what + " with what was set in " + typed +
         "? A deleted component cannot be brought back.";
}

}  // namespace

void DesignFormView::DeleteSelection() {
  const std::string question = DeleteQuestion(form_.SelectedHere());
  // An empty question means nothing is lost, so the delete goes ahead unasked. Any answer but Yes
  // keeps the selection.
  if (!question.empty() &&
      ui::MessageBox("", question, ui::MessageBoxIcon::mbiWarning, ui::tcbYes | ui::tcbNo) !=
          ui::mrYes) {
    return;
  }
  if (form_.DeleteSelection()) Invalidate();
}

void DesignFormView::Paint() {
  ui::Canvas& canvas = *GetCanvas();
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  canvas.GetBrush().color = GetColor();
  canvas.FillRect(ClientRect());
  for (int y = kGrid; y < Height(); y += kGrid) {
    for (int x = kGrid; x < Width(); x += kGrid) canvas.SetPixel(x, y, ui::clBtnShadow);
  }
  const std::vector<rtl::Component*>& selection = form_.Designer().Selection();
  ui::Font font = GetFont();
  font.SetColor(ui::clWindowText);
  canvas.SetFont(font);
  // Boxes are drawn in creation order, so where two overlap the later one lies on top, matching
  // ComponentAt, which picks the last-placed one.
  for (const DesignForm::Placed& placed : form_.Components()) {
    const ui::Rect box = placed.box;
    canvas.GetBrush().style = ui::BrushStyle::bsSolid;
    canvas.GetBrush().color = ui::clBtnFace;
    canvas.FillRect(box);
    canvas.DrawBevel(box, ui::clBtnHighlight, ui::clBtnShadow);
    const int inset = (DesignForm::kBoxSize - ide::kPalettePictureSize) / 2;
    pictures_.Draw(canvas, {box.left + inset, box.top + inset}, placed.component->ClassName());
    const int text_width = canvas.TextWidth(placed.component->Name());
    canvas.GetBrush().style = ui::BrushStyle::bsClear;
    // Centres the name under the box. A name wider than the box gives a negative offset and sticks
    // out evenly: 40 pixels under a 28-pixel box start 6 to its left.
    canvas.TextOut(box.left + (box.Width() - text_width) / 2, box.bottom + 2,
                   placed.component->Name());
    if (std::ranges::find(selection, placed.component) != selection.end()) {
      // Grab handles at the corners.
      canvas.GetBrush().style = ui::BrushStyle::bsSolid;
      canvas.GetBrush().color = ui::clHighlight;
      for (ui::Point corner : {ui::Point{box.left, box.top}, ui::Point{box.right, box.top},
                               ui::Point{box.left, box.bottom}, ui::Point{box.right, box.bottom}})
        canvas.FillRect({corner.x - 2, corner.y - 2, corner.x + 3, corner.y + 3});
    }
  }
}

}  // namespace qz::design
