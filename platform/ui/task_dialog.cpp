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
    const int mid = kIconSize / 2, right = kIconSize - 3, bottom = kIconSize - 1;
    const std::vector<Point> outline = {{3, 4},      {mid, 0},      {right, 4},
                                        {right, 17}, {mid, bottom}, {3, 17}};
    c.GetPen().color = RGB(0x1F, 0x3F, 0x7F);
    c.GetBrush().color = RGB(0x2F, 0x6F, 0xCF);
    c.Polygon(outline);
    c.GetPen().color = RGB(0xF2, 0xC2, 0x2A);
    c.GetBrush().color = RGB(0xF2, 0xC2, 0x2A);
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
constexpr CommonButton kCommonButtons[] = {
    {tcbOk, "OK", mrOk},           {tcbYes, "&Yes", mrYes},         {tcbNo, "&No", mrNo},
    {tcbRetry, "&Retry", mrRetry}, {tcbCancel, "Cancel", mrCancel}, {tcbClose, "&Close", mrClose},
};

}  // namespace

struct TaskDialog::Impl {
  std::unique_ptr<Form> form;
  std::map<ModalResult, Button*> buttons;
};

void TaskDialogButtonItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  dialog_.ButtonStateChanged(*this);
}

QZ_UI_DEFINE_COMPONENT_CLASS(TaskDialog, Component)

TaskDialog::TaskDialog(Component* owner) : Component(owner), impl_(std::make_unique<Impl>()) {}

TaskDialog::~TaskDialog() { Destroying(); }

TaskDialogButtonItem& TaskDialog::AddButton(const std::string& caption) {
  const ModalResult result = kTaskDialogFirstButtonResult + ButtonCount();
  buttons_.push_back(std::make_unique<TaskDialogButtonItem>(*this, result));
  buttons_.back()->SetCaption(caption);
  return *buttons_.back();
}

Form* TaskDialog::Window() const { return impl_->form.get(); }

void TaskDialog::ButtonPressed(ModalResult result) {
  bool can_close = true;
  if (OnButtonClicked) OnButtonClicked(this, result, can_close);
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
  if (modal_result_ == mrNone) modal_result_ = mrCancel;
  impl_->form->SetModalResult(modal_result_);
}

bool TaskDialog::Execute() {
  Application::Initialize();
  modal_result_ = mrNone;
  auto form = std::make_unique<Form>(nullptr);
  form->SetBorderStyle(FormBorderStyle::bsDialog);
  form->SetBorderIcons(biSystemMenu);
  form->SetPosition(FormPosition::poMainFormCenter);
  form->SetCaption(caption_.empty() ? Application::Title() : caption_);
  // The active window owns the dialog, so the dialog stays in front of it.
  form->SetPopupParent(Screen::ActiveForm());
  form->SetFont(Screen::MessageFont());

  auto* content = new Panel(form.get());
  content->SetParent(form.get());
  content->SetBevelOuter(BevelStyle::bvNone);
  content->SetParentColor(false);
  content->SetColor(clWindow);
  int text_left = kMargin;
  int content_height = kMargin;
  if (main_icon_ != TaskDialogIcon::tdiNone) {
    auto* icon = new MainIconControl(form.get(), main_icon_);
    icon->SetParent(content);
    icon->SetBounds(kMargin, kMargin, kIconSize, kIconSize);
    text_left = 2 * kMargin + kIconSize;
    content_height = 2 * kMargin + kIconSize;
  }
  std::vector<Label*> labels;
  auto add_label = [&](const std::string& text, bool title) {
    auto* label = new Label(form.get());
    label->SetParentFont(false);
    label->SetFont(Screen::MessageFont());
    if (title) {
      label->GetFont().SetSize(12);
      label->GetFont().SetColor(kTitleColor);
    }
    label->SetWordWrap(true);
    label->SetHeight(17);
    label->SetCaption(text);
    labels.push_back(label);
  };
  if (!title_.empty()) add_label(title_, true);
  if (!text_.empty()) add_label(text_, false);
  if (!labels.empty()) {
    // The texts and the bar stay in the work area: a text too long for it scrolls.
    const int most = ui_internal::MostClientHeight(*form) - kButtonBarHeight - 2 * kMargin;
    const int column = ui_internal::StackLabels(*form, *content, labels,
                                                {text_left, kMargin, kClientWidth - kMargin, 0},
                                                kMargin, std::max(most, kIconSize));
    content_height = std::max(content_height, column + 2 * kMargin);
  } else {
    content_height = std::max(content_height, kMargin);
  }
  content->SetBounds(0, 0, kClientWidth, content_height);

  impl_->buttons.clear();
  int right = kClientWidth - kMargin;
  const int button_top = content_height + (kButtonBarHeight - kButtonHeight) / 2;
  auto add_button = [&](const std::string& caption, ModalResult result, bool enabled) {
    auto* button = new Button(form.get());
    button->SetParent(form.get());
    button->SetCaption(caption);
    Canvas& measure = Screen::MeasureCanvas();
    measure.SetFont(Screen::MessageFont());
    const int width = std::max(88, measure.TextWidth(caption) + 24);
    right -= width;
    button->SetBounds(right, button_top, width, kButtonHeight);
    right -= 8;
    button->SetEnabled(enabled);
    if (result == mrCancel) button->SetCancel(true);
    button->OnClick = [this, result](Object*) { ButtonPressed(result); };
    impl_->buttons[result] = button;
  };
  // Right to left: the common buttons at the right edge, the custom ones before them.
  for (auto it = std::rbegin(kCommonButtons); it != std::rend(kCommonButtons); ++it) {
    if (common_buttons_ & it->flag) add_button(it->caption, it->result, true);
  }
  for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
    add_button((*it)->Caption(), (*it)->GetModalResult(), (*it)->Enabled());
  }
  // A dialog with one button closes on Escape as on Enter.
  if (impl_->buttons.size() == 1) impl_->buttons.begin()->second->SetCancel(true);
  form->SetClientSize(kClientWidth, content_height + kButtonBarHeight);

  impl_->form = std::move(form);
  struct Reset {
    Impl& impl;
    ~Reset() {
      impl.buttons.clear();
      impl.form.reset();
    }
  } reset{*impl_};
  const ModalResult result = impl_->form->ShowModal();
  if (modal_result_ == mrNone) modal_result_ = result == mrNone ? mrCancel : result;
  return true;
}

}  // namespace qz::ui
