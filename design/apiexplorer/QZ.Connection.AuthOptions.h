// Unit QZ.Connection.AuthOptions: the page on which the developer sets the authentication options
// of one explorable service: an API key, or client id, secret and redirect URL for the OAuth
// sign-in, the scopes to ask for, and a reset of the stored token. Every change goes to the
// service's component at once and is reported to the service item, which saves it.
#pragma once

#include <memory>
#include <string>

#include "platform/qz_export.h"
#include "platform/ui/frame.h"
#include "platform/ui/scroll_box.h"
#include "platform/ui/standard_controls.h"

namespace qz {

class TQZIdeTheming;
class TQZServiceItem;
class TQZShellFrame;
class TQZShellPage;

// The class keeps the spelling its users know it by ("Optionst").
class QZ_EXPORT TQZAuthOptionstPage : public ui::Frame {
  QZ_UI_CLASS(TQZAuthOptionstPage)
  // The options page of `service`, captioned "Options". Throws what building the page throws;
  // nothing is left behind then.
  static std::unique_ptr<TQZShellPage> Make(TQZShellFrame& shell, TQZServiceItem& service);

  // What the API key display shows for a set key: a fixed mask that gives away neither the
  // key's characters nor its length.
  static constexpr char kMaskedApiKey[] = "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022";

  explicit TQZAuthOptionstPage(ui::Component* owner);
  ~TQZAuthOptionstPage() override;

  void UpdateView();
  void UpdateValidation();
  void IdeThemeChanged(TQZIdeTheming& t);
  void ApiKeyHeaderClick();
  void DefScopesButtonClick();
  void ResetButtonClick();

  // A wheel turn that no control took goes on to the scroll box.
  bool DoMouseWheel(ui::ShiftState shift, int wheel_delta, ui::Point mouse_pos) override;

  // The page's controls, owned by it.
  ui::ScrollBox* ScrollBox;
  ui::Label* HeaderLabel;
  ui::Label* Label1;
  ui::Panel* Panel2;
  ui::Label* ApiKeyHeader;
  ui::Label* ApiKeyLabel;
  ui::Label* ClientIdHeader;
  ui::Edit* ClientIdEdit;
  ui::Panel* ClientIdPanel;
  ui::Label* SecretHeader;
  ui::Edit* SecretEdit;
  ui::Panel* SecretPanel;
  ui::Label* RedirectUrlHeader;
  ui::Edit* RedirectUrlEdit;
  ui::Panel* RedirectUrlPanel;
  ui::Label* ScopesHeader;
  ui::Panel* ScopesPanel;
  ui::Panel* DefScopesPanel;
  ui::Button* DefScopesButton;
  ui::Label* ResetHeader;
  ui::Panel* Panel1;
  ui::Button* ResetButton;
  ui::Panel* SpacerPanel;

 private:
  void BuildForm();
  void InitScopeCheckBoxes();
  void EditChanged(ui::Edit* edit);
  void ScopeCheckBoxClick(ui::CheckBox& box);
  void Modified();

  TQZShellPage* FPage = nullptr;
  TQZShellFrame* FShell = nullptr;
  TQZServiceItem* FService = nullptr;
  bool FUpdating = false;
  TQZIdeTheming* FTheming = nullptr;  // owned by the page's theming
};

}  // namespace qz
