/*
 * Builds a modal window from the dialog's settings on every Execute and takes it down when the
 * call ends. FillContent lays out the icon and texts and yields the height below which AddButtons
 * places the bar. A click runs through ButtonPressed, where the event may refuse to close;
 * otherwise the result is stored and passed to the form, which ends ShowModal. Impl's form and
 * button map are filled only during Execute, so outside it Close and ButtonStateChanged have
 * nothing to act on.
 */
#include "platform/ui/task_dialog.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/form.h"
#include "platform/ui/internal/text_column.h"
#include "platform/ui/standard_controls.h"

namespace qz::ui {
namespace {

constexpr int kClientWidth = 440;
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonHeight = 26;
constexpr int kButtonBarHeight = 46;
constexpr Color kTitleColor = RGB(0x00, 0x33, 0x99);

// The main icon, drawn in place of the system's icon resources.
class MainIconControl : public CustomControl {
 public:
  MainIconControl(Component* owner, TaskDialogIcon icon) : CustomControl(owner), icon_(icon) {
    SetBounds(0, 0, kIconSize, kIconSize);
  }

 protected:
  void Paint() override {
    Canvas& c = *GetCanvas();
    c.GetBrush().style = BrushStyle::bsSolid;
    if (icon_ == TaskDialogIcon::tdiShield) {
      PaintShield(c);
      return;
    }
    // Blue is the fallback and serves tdiInformation; tdiNone does not get this far, as
    // FillContent then makes no control.
    const Color color = icon_ == TaskDialogIcon::tdiError     ? RGB(0xC4, 0x2B, 0x1C)
                        : icon_ == TaskDialogIcon::tdiWarning ? RGB(0xE8, 0xA2, 0x02)
                                                              : RGB(0x1E, 0x6F, 0xC8);
    c.GetPen().color = color;
    c.GetBrush().color = color;
    c.Ellipse({0, 0, kIconSize, kIconSize});
  }

 private:
  // A shield split into four fields, blue and gold, as the platform marks an elevated action.
  static void PaintShield(Canvas& c) {
    // With kIconSize 32 these are 16, 29 and 31, so the sides at 3 and 29 lie 13 either side of
    // the middle. The literal coordinates assume that size and must change with it.
    const int mid = kIconSize / 2, right = kIconSize - 3, bottom = kIconSize - 1;
    const std::vector<Point> outline = {{3, 4},      {mid, 0},      {right, 4},
                                        {right, 17}, {mid, bottom}, {3, 17}};
    c.GetPen().color = RGB(0x1F, 0x3F, 0x7F);
    c.GetBrush().color = RGB(0x2F, 0x6F, 0xCF);
    c.Polygon(outline);
    c.GetPen().color = RGB(0xF2, 0xC2, 0x2A);
    c.GetBrush().color = RGB(0xF2, 0xC2, 0x2A);
    // Gold goes over the blue in the upper right and lower left, inset a little so that the dark
    // outline still shows.
    c.Polygon({{mid, 2}, {right - 1, 5}, {right - 1, mid}, {mid, mid}});
    c.Polygon({{4, mid}, {mid, mid}, {mid, bottom - 2}, {5, 18}});
  }

  TaskDialogIcon icon_;
};

struct CommonButton {
  TaskDialogCommonButtons flag;
  const char* caption;
  ModalResult result;
};
// Table order is the order on screen from left to right, because AddButtons walks it backwards
// from the right edge; the flags' values play no part.
constexpr CommonButton kCommonButtons[] = {
    {tcbOk, "OK", mrOk},           {tcbYes, "&Yes", mrYes},         {tcbNo, "&No", mrNo},
    {tcbRetry, "&Retry", mrRetry}, {tcbCancel, "Cancel", mrCancel}, {tcbClose, "&Close", mrClose},
};

// The dialog's window, owned by the active window so that it stays in front of it.
std::unique_ptr<Form> NewDialogForm(const std::string& caption) {
  auto form = std::make_unique<Form>(nullptr);
  form->SetBorderStyle(FormBorderStyle::bsDialog);
  form->SetBorderIcons(biSystemMenu);
  form->SetPosition(FormPosition::poMainFormCenter);
  form->SetCaption(caption.empty() ? Application::Title() : caption);
  form->SetPopupParent(Screen::ActiveForm());
  form->SetFont(Screen::MessageFont());
  return form;
}

// One text of the content, the title larger and in its colour; stacking the texts places it.
Label* NewTextLabel(Form& form, const std::string& text, bool title) {
  auto* label = new Label(&form);
  // Keeps the label on its own font; following the parent's would lose the title's size and
  // colour.
  label->SetParentFont(false);
  label->SetFont(Screen::MessageFont());
  if (title) {
    label->GetFont().SetSize(12);
    label->GetFont().SetColor(kTitleColor);
  }
  label->SetWordWrap(true);
  label->SetHeight(17);
  label->SetCaption(text);
  return label;
}

// The main icon and the texts beside it on the content panel; returns the panel's height.
int FillContent(Form& form, Panel& content, TaskDialogIcon main_icon, const std::string& title,
                const std::string& text) {
  int text_left = kMargin;
  int content_height = kMargin;
  if (main_icon != TaskDialogIcon::tdiNone) {
    auto* icon = new MainIconControl(&form, main_icon);
    icon->SetParent(&content);
    icon->SetBounds(kMargin, kMargin, kIconSize, kIconSize);
    text_left = 2 * kMargin + kIconSize;
    // The least height with an icon: 12 + 32 + 12 = 56, even beside a single short line.
    content_height = 2 * kMargin + kIconSize;
  }
  std::vector<Label*> labels;
  if (!title.empty()) labels.push_back(NewTextLabel(form, title, true));
  if (!text.empty()) labels.push_back(NewTextLabel(form, text, false));
  if (labels.empty()) return std::max(content_height, kMargin);
  // The texts and the bar stay in the work area: a text too long for it scrolls.
  const int most = ui_internal::MostClientHeight(form) - kButtonBarHeight - 2 * kMargin;
  const int column = ui_internal::StackLabels(form, content, labels,
                                              {text_left, kMargin, kClientWidth - kMargin, 0},
                                              kMargin, std::max(most, kIconSize));
  return std::max(content_height, column + 2 * kMargin);
}

}  // namespace

struct TaskDialog::Impl {
  std::unique_ptr<Form> form;
  std::map<ModalResult, Button*> buttons;

  // The button bar at `top`, right to left: the common buttons at the right edge, the custom
  // ones before them.
  void AddButtons(TaskDialog& dialog, Form& owner, int top);
  // One button ending at `right`, which moves on past it and the gap before it.
  void AddButton(TaskDialog& dialog, Form& owner, const std::string& caption, ModalResult result,
                 bool enabled, int top, int& right);
};

void TaskDialog::Impl::AddButtons(TaskDialog& dialog, Form& owner, int top) {
  buttons.clear();
  // The running right edge: from 428, a button 88 wide takes 340 to 428, and the next one ends at
  // 332.
  int right = kClientWidth - kMargin;
  for (auto it = std::rbegin(kCommonButtons); it != std::rend(kCommonButtons); ++it) {
    if (dialog.common_buttons_ & it->flag) {
      AddButton(dialog, owner, it->caption, it->result, true, top, right);
    }
  }
  for (auto it = dialog.buttons_.rbegin(); it != dialog.buttons_.rend(); ++it) {
    AddButton(dialog, owner, (*it)->Caption(), (*it)->GetModalResult(), (*it)->Enabled(), top,
              right);
  }
  // A dialog with one button closes on Escape as on Enter.
  if (buttons.size() == 1) buttons.begin()->second->SetCancel(true);
}

void TaskDialog::Impl::AddButton(TaskDialog& dialog, Form& owner, const std::string& caption,
                                 ModalResult result, bool enabled, int top, int& right) {
  auto* button = new Button(&owner);
  button->SetParent(&owner);
  button->SetCaption(caption);
  Canvas& measure = Screen::MeasureCanvas();
  measure.SetFont(Screen::MessageFont());
  // Measured in the same font the form was given, with 24 pixels to spare around the caption and
  // never narrower than 88.
  const int width = std::max(88, measure.TextWidth(caption) + 24);
  right -= width;
  button->SetBounds(right, top, width, kButtonHeight);
  right -= 8;
  button->SetEnabled(enabled);
  if (result == mrCancel) button->SetCancel(true);
  // The button is given no modal result of its own, so a press closes the dialog only by way of
  // ButtonPressed, and the event's refusal counts.
  button->OnClick = [&dialog, result](Object*) { dialog.ButtonPressed(result); };
  buttons[result] = button;
}

// Works before and during the show: AddButtons reads the stored flag when the window is built, and
// a window already up is updated through ButtonStateChanged.
void TaskDialogButtonItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  dialog_.ButtonStateChanged(*this);
}

QZ_UI_DEFINE_COMPONENT_CLASS(TaskDialog, Component)

TaskDialog::TaskDialog(Component* owner) : Component(owner), impl_(std::make_unique<Impl>()) {}

TaskDialog::~TaskDialog() { Destroying(); }

TaskDialogButtonItem& TaskDialog::AddButton(const std::string& caption) {
  // Counted before the item is added, so the first gets 100 and the second 101. Items sit behind
  // unique_ptr, which keeps the returned reference valid as the vector grows.
  const ModalResult result = kTaskDialogFirstButtonResult + ButtonCount();
  buttons_.push_back(std::make_unique<TaskDialogButtonItem>(*this, result));
  buttons_.back()->SetCaption(caption);
  return *buttons_.back();
}

Form* TaskDialog::Window() const { return impl_->form.get(); }

void TaskDialog::ButtonPressed(ModalResult result) {
  bool can_close = true;
  if (OnButtonClicked) OnButtonClicked(this, result, can_close);
  // A refused press leaves modal_result_ untouched.
  if (!can_close || !impl_->form) return;
  modal_result_ = result;
  impl_->form->SetModalResult(result);
}

void TaskDialog::ButtonStateChanged(const TaskDialogButtonItem& button) {
  auto found = impl_->buttons.find(button.GetModalResult());
  if (found != impl_->buttons.end()) found->second->SetEnabled(button.Enabled());
}

void TaskDialog::Close() {
  if (!impl_->form || !impl_->form->Modal()) return;
  // A result set beforehand through SetModalResult is kept: setting 101 and then calling Close
  // ends the dialog with 101.
  if (modal_result_ == mrNone) modal_result_ = mrCancel;
  impl_->form->SetModalResult(modal_result_);
}

bool TaskDialog::Execute() {
  Application::Initialize();
  // Clears the last run's result; the test after ShowModal relies on mrNone meaning that no
  // button, handler or Close has set one.
  modal_result_ = mrNone;
  auto form = NewDialogForm(caption_);
  auto* content = new Panel(form.get());
  content->SetParent(form.get());
  content->SetBevelOuter(BevelStyle::bvNone);
  content->SetParentColor(false);
  content->SetColor(clWindow);
  const int content_height = FillContent(*form, *content, main_icon_, title_, text_);
  content->SetBounds(0, 0, kClientWidth, content_height);
  // Centres the buttons in the bar: (46 - 26) / 2 puts them 10 below the content.
  impl_->AddButtons(*this, *form, content_height + (kButtonBarHeight - kButtonHeight) / 2);
  form->SetClientSize(kClientWidth, content_height + kButtonBarHeight);

  // Handed over only once complete, so Window stays null while the form is being built.
  impl_->form = std::move(form);
  // A destructor does the clean-up so that it also happens when an exception leaves ShowModal; the
  // map goes first because its bare pointers refer to the form's buttons.
  struct Reset {
    Impl& impl;
    ~Reset() {
      impl.buttons.clear();
      impl.form.reset();
    }
  } reset{*impl_};
  const ModalResult result = impl_->form->ShowModal();
  // Still mrNone when the window was closed without a button or Close; the form's result is taken
  // then, or mrCancel if that is mrNone too.
  if (modal_result_ == mrNone) modal_result_ = result == mrNone ? mrCancel : result;
  return true;
}

}  // namespace qz::ui
