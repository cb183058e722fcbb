#include "core/internal/address_dialog.h"

#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/url_opener.h"

namespace qz::core_internal {
namespace {

constexpr int kClientWidth = 480;
constexpr int kMargin = 12;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 26;
constexpr char kText[] =
    "The web browser could not be opened. To sign in, open this address in a web browser; the "
    "sign-in waits for it.";

}  // namespace

AddressDialog::AddressDialog() = default;
AddressDialog::~AddressDialog() = default;

bool AddressDialog::OpenInBrowser(const std::string& url) {
  if (ui::OpenUrl(url)) return true;
  if (form_) return false;  // already showing
  auto form = std::make_unique<ui::Form>(nullptr);
  form->SetBorderStyle(ui::FormBorderStyle::bsDialog);
  form->SetBorderIcons(ui::biSystemMenu);
  form->SetPosition(ui::FormPosition::poMainFormCenter);
  form->SetCaption(ui::Application::Title());
  form->SetFont(ui::Screen::MessageFont());

  auto* label = ui::NewOwned<ui::Label>(*form);
  label->SetParent(form.get());
  label->SetWordWrap(true);
  label->SetBounds(kMargin, kMargin, kClientWidth - 2 * kMargin, 17);
  label->SetCaption(kText);
  label->AdjustSize();

  auto* address = ui::NewOwned<ui::Edit>(*form);
  address->SetName("AddressEdit");
  address->SetParent(form.get());
  address->SetReadOnly(true);
  address->SetText(url);
  const int edit_top = label->Top() + label->Height() + kMargin;
  address->SetBounds(kMargin, edit_top, kClientWidth - 2 * kMargin, 23);

  const int button_top = edit_top + address->Height() + kMargin;
  auto* copy = ui::NewOwned<ui::Button>(*form);
  copy->SetParent(form.get());
  copy->SetCaption("Copy address");
  copy->SetBounds(kClientWidth - 2 * (kButtonWidth + kMargin) + kMargin / 2, button_top,
                  kButtonWidth, kButtonHeight);
  copy->OnClick = [url](ui::Object*) { ui::Clipboard::SetText(url); };
  auto* close = ui::NewOwned<ui::Button>(*form);
  close->SetParent(form.get());
  close->SetCaption("Close");
  close->SetCancel(true);
  close->SetModalResult(ui::mrCancel);
  close->SetBounds(kClientWidth - kButtonWidth - kMargin, button_top, kButtonWidth, kButtonHeight);
  form->SetClientSize(kClientWidth, button_top + kButtonHeight + kMargin);
  // The address is selected, ready to be copied with the keyboard.
  form->OnShow = [address](ui::Object*) {
    address->SetFocus();
    address->SelectAll();
  };

  form_ = std::move(form);
  struct Reset {
    std::unique_ptr<ui::Form>& form;
    ~Reset() { form.reset(); }
  } reset{form_};
  form_->ShowModal();
  return false;
}

void AddressDialog::Close() {
  if (form_ && form_->Modal()) form_->SetModalResult(ui::mrCancel);
}

}  // namespace qz::core_internal
