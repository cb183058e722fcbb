// The service options page over the Drive binding's private component: the API key switches the
// OAuth fields off, the red bars mark what is missing, default scopes, the reset of the token,
// what reaches the registry (a tampered value reads as absent), and the page's rendering.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/datatypes/rest_service.h"
#include "design/apiexplorer/QZ.Connection.AuthOptions.h"
#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "design/apiexplorer/tests/drive_explorer_fixture.h"
#include "design/apiexplorer/tests/theme_host.h"
#include "platform/registry/registry_store.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/private_file.h"
#include "platform/ui/application.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/keyboard.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "platform/ui/testing/window_owner.h"

namespace qz {
namespace {

constexpr char kDrive[] = "TQZGDrive";
constexpr char kKey[] = "AIza-secret-key";

class AuthOptionsTest : public apiexplorer_testing::DriveExplorerTest {
 protected:
  TQZAuthOptionstPage& OpenOptions() {
    OpenExplorer();
    return Show<TQZAuthOptionstPage>(TQZAuthOptionstPage::Make(Shell(), Service(kDrive)));
  }

  // Answers the API key dialog with `text` (checking its caption, prompt, masking, and that it
  // is the explorer window's dialog).
  void AnswerApiKey(ui::testing::ScriptedModalDriver& driver, const std::string& text) {
    driver.Then([this, text](ui::Form& form) {
      EXPECT_EQ(form.Caption(), "API Key");
      EXPECT_TRUE(ui::testing::WindowOwnedBy(form, Form()));
      ui::Edit* edit = nullptr;
      bool prompt = false;
      form.ForEachDescendant([&](ui::Control& c) {
        if (auto* e = dynamic_cast<ui::Edit*>(&c)) edit = e;
        if (dynamic_cast<ui::Label*>(&c) && c.Caption() == "Please specify API Key") prompt = true;
        return false;
      });
      EXPECT_TRUE(prompt);
      ASSERT_NE(edit, nullptr);
      EXPECT_NE(edit->PasswordChar(), 0);
      edit->SetText(text);
      EXPECT_TRUE(ui::testing::PressButton(form, "OK"));
    });
  }

  static std::vector<ui::CheckBox*> ScopeBoxes(const TQZAuthOptionstPage& page) {
    std::vector<ui::CheckBox*> boxes;
    for (int i = 0; i < page.ScopesPanel->ControlCount(); ++i) {
      if (auto* box = dynamic_cast<ui::CheckBox*>(page.ScopesPanel->Controls(i)))
        boxes.push_back(box);
    }
    return boxes;
  }

  static bool IsRed(const ui::Panel* bar) {
    return !bar->ParentColor() && bar->GetColor() == ui::clRed;
  }
};

TEST_F(AuthOptionsTest, ApiKeyDisablesTheOAuthFieldsAndHidesTheRedBars) {
  TQZAuthOptionstPage& page = OpenOptions();
  TQZRestService& drive = Service(kDrive).Component();
  EXPECT_EQ(page.ApiKeyHeader->Caption(), "Use API Key...");
  EXPECT_EQ(page.ApiKeyLabel->Caption(), "");
  // Nothing set but the default redirect URL: the bars under client id and secret are red.
  EXPECT_TRUE(IsRed(page.ClientIdPanel));
  EXPECT_TRUE(IsRed(page.SecretPanel));
  EXPECT_FALSE(IsRed(page.RedirectUrlPanel));
  EXPECT_NE(page.SecretEdit->PasswordChar(), 0);

  ui::testing::ScriptedModalDriver driver;
  AnswerApiKey(driver, kKey);
  page.ApiKeyHeaderClick();
  EXPECT_EQ(drive.GetApiKey(), kKey);
  EXPECT_EQ(page.ApiKeyHeader->Caption(), "API Key:");
  // Fully masked: neither a character of the key nor its length shows.
  EXPECT_EQ(page.ApiKeyLabel->Caption(), TQZAuthOptionstPage::kMaskedApiKey);
  std::vector<ui::Control*> oauth_fields{page.ClientIdEdit, page.SecretEdit, page.RedirectUrlEdit,
                                         page.DefScopesButton, page.ResetButton};
  for (ui::CheckBox* box : ScopeBoxes(page)) oauth_fields.push_back(box);
  for (ui::Control* c : oauth_fields) EXPECT_FALSE(c->Enabled()) << c->Name();
  for (const ui::Panel* bar : {page.ClientIdPanel, page.SecretPanel, page.RedirectUrlPanel})
    EXPECT_FALSE(IsRed(bar)) << bar->Name();
  // Saved for the next session, but never as plain text.
  const auto stored = StoredOptions(kDrive);
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->ReadBinary("ApiKey").has_value());
  const rtl::Bytes file = rtl::ReadWholeFile(registry::Store::CurrentUser().File().string());
  EXPECT_EQ(std::string(file.begin(), file.end()).find(kKey), std::string::npos);

  // An empty key removes it: the fields come back, with a red bar under every empty one.
  AnswerApiKey(driver, "");
  page.ApiKeyHeaderClick();
  EXPECT_EQ(drive.GetApiKey(), "");
  EXPECT_EQ(page.ApiKeyHeader->Caption(), "Use API Key...");
  EXPECT_TRUE(page.ClientIdEdit->Enabled());
  EXPECT_TRUE(page.ResetButton->Enabled());
  apiexplorer_testing::TypeInto(*page.RedirectUrlEdit, "");
  EXPECT_EQ(drive.GetRedirectUrl(), "");
  for (const ui::Panel* bar : {page.ClientIdPanel, page.SecretPanel, page.RedirectUrlPanel})
    EXPECT_TRUE(IsRed(bar)) << bar->Name();

  // Typing a value applies it at once and clears its bar.
  apiexplorer_testing::TypeInto(*page.ClientIdEdit, "client-1");
  EXPECT_EQ(drive.GetClientId(), "client-1");
  EXPECT_FALSE(IsRed(page.ClientIdPanel));
  EXPECT_EQ(StoredOptions(kDrive)->ReadString("ClientId"), "client-1");
  EXPECT_EQ(driver.Unscripted(), 0);
}

// The component refuses a loopback redirect URL whose port no listener can open. Typed into the
// page key by key, such a text (also one on its way to "[port]") shows a red bar saying why and
// leaves the component without a redirect URL, as an empty text does: the service is not
// configured, so no sign-in starts with a URL typed on the way (":9999" of ":99999"). No error
// box comes up at any key.
// "Use API Key..." is a tab stop: Enter on it asks for the key, so a key needs no mouse.
TEST_F(AuthOptionsTest, ApiKeyLinkIsReachedByTab) {
  TQZAuthOptionstPage& page = OpenOptions();
  ASSERT_TRUE(ui::testing::ActivateForm(Form()));
  page.ClientIdEdit->SetFocus();
  bool reached = false;
  for (int i = 0; i < 60 && !reached; ++i) {
    ui::testing::PressKey(ui::vkTab);
    reached = ui::Screen::ActiveControl() == page.ApiKeyHeader;
  }
  ASSERT_TRUE(reached);
  ui::testing::ScriptedModalDriver driver;
  AnswerApiKey(driver, kKey);
  ui::testing::PressKey(ui::vkReturn);
  EXPECT_EQ(driver.Shown(), 1);
  EXPECT_EQ(Service(kDrive).Component().GetApiKey(), kKey);
}

TEST_F(AuthOptionsTest, ARedirectUrlThatNoListenerServesShowsARedBar) {
  TQZAuthOptionstPage& page = OpenOptions();
  TQZServiceItem& item = Service(kDrive);
  TQZRestService& drive = item.Component();
  ui::testing::ScriptedModalDriver driver;
  apiexplorer_testing::TypeInto(*page.ClientIdEdit, "client-1");
  apiexplorer_testing::TypeInto(*page.SecretEdit, "secret-1");
  ASSERT_TRUE(ui::testing::ActivateForm(Form()));
  page.RedirectUrlEdit->SetFocus();
  for (const char* typed : {"http://localhost:[po", "http://127.0.0.1:99999/cb"}) {
    SCOPED_TRACE(typed);
    page.RedirectUrlEdit->SelectAll();
    ui::testing::TypeText(typed);
    EXPECT_EQ(page.RedirectUrlEdit->Text(), typed);
    EXPECT_TRUE(IsRed(page.RedirectUrlPanel));
    EXPECT_EQ(page.RedirectUrlEdit->Hint(), "Redirect URL " + std::string(typed) +
                                                " refused: its port is not a number from 1 to "
                                                "65535");
    EXPECT_EQ(drive.GetRedirectUrl(), "");
    EXPECT_FALSE(item.IsConfigured());
  }
  apiexplorer_testing::TypeInto(*page.RedirectUrlEdit, "http://localhost:[port]/cb");
  EXPECT_FALSE(IsRed(page.RedirectUrlPanel));
  EXPECT_EQ(page.RedirectUrlEdit->Hint(), "");
  EXPECT_EQ(drive.GetRedirectUrl(), "http://localhost:[port]/cb");
  EXPECT_TRUE(item.IsConfigured());
  EXPECT_EQ(driver.Unscripted(), 0);
}

TEST_F(AuthOptionsTest, ScopeBoxesFollowTheComponentAndDefaultsComeBack) {
  TQZAuthOptionstPage& page = OpenOptions();
  TQZRestService& drive = Service(kDrive).Component();
  const auto scopes = Service(kDrive).TypeInfo().Scopes();
  std::vector<ui::CheckBox*> boxes;
  for (int i = 0; i < page.ScopesPanel->ControlCount(); ++i) {
    if (auto* box = dynamic_cast<ui::CheckBox*>(page.ScopesPanel->Controls(i)))
      boxes.push_back(box);
  }
  ASSERT_EQ(boxes.size(), scopes.size());
  ASSERT_GT(boxes.size(), 2u);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i]->Caption(),
              "  " + scopes[i].scope + (scopes[i].is_default ? " (default)" : ""));
    EXPECT_EQ(boxes[i]->Checked(), scopes[i].is_default);
    EXPECT_LT(boxes[i]->Top(), page.DefScopesPanel->Top());
  }

  // Ticking every box asks for every scope, in the order ticked; the defaults come back.
  for (ui::CheckBox* box : boxes) box->SetChecked(true);
  EXPECT_EQ(drive.Scopes().size(), scopes.size());
  const registry::Hive hive = registry::Store::CurrentUser().Load();
  const registry::Key* stored = hive.Find(TQZServiceItem::RegistryKey(kDrive) + "\\Scopes");
  ASSERT_NE(stored, nullptr);  // saved at once
  EXPECT_EQ(stored->Values().size(), scopes.size());
  page.DefScopesButtonClick();
  std::vector<std::string> defaults;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i]->Checked(), scopes[i].is_default) << scopes[i].scope;
    if (scopes[i].is_default) defaults.push_back(scopes[i].scope);
  }
  EXPECT_EQ(drive.Scopes(), defaults);
  EXPECT_TRUE(drive.IsDefaultScopes());
}

// Issue #38: a click counts even when the list already is as the box now shows it (the scopes
// changed elsewhere since the page was filled): the options are saved as they are.
TEST_F(AuthOptionsTest, EveryScopeClickSavesTheOptions) {
  TQZAuthOptionstPage& page = OpenOptions();
  TQZRestService& drive = Service(kDrive).Component();
  const auto scopes = Service(kDrive).TypeInfo().Scopes();
  const auto boxes = ScopeBoxes(page);
  const auto extra = std::ranges::find_if(scopes, [](const auto& s) { return !s.is_default; });
  ASSERT_NE(extra, scopes.end());
  ui::CheckBox& box = *boxes[static_cast<std::size_t>(extra - scopes.begin())];
  ASSERT_FALSE(box.Checked());
  std::vector<std::string> behind = drive.Scopes();
  behind.push_back(extra->scope);
  drive.SetScopes(behind);

  box.SetChecked(true);
  EXPECT_EQ(drive.Scopes(), behind);
  const registry::Hive hive = registry::Store::CurrentUser().Load();
  const registry::Key* stored = hive.Find(TQZServiceItem::RegistryKey(kDrive) + "\\Scopes");
  ASSERT_NE(stored, nullptr);
  std::vector<std::string> saved;
  for (std::size_t i = 0; i < behind.size(); ++i)
    saved.push_back(stored->ReadString(std::to_string(i)));
  EXPECT_EQ(saved, behind);
}

TEST_F(AuthOptionsTest, ResetTokenAlsoRemovesTheStoredToken) {
  OpenOptions();
  TQZServiceItem& item = Service(kDrive);
  TQZRestService& drive = item.Component();
  drive.SetClientId("client-1");
  drive.State().SetToken("stored-token", "refresh", rtl::Now() + 1);
  item.SaveToken();
  ASSERT_TRUE(StoredOptions(kDrive)->ReadBinary("Token").has_value());

  auto& page = Show<TQZAuthOptionstPage>(TQZAuthOptionstPage::Make(Shell(), item));
  EXPECT_EQ(page.ClientIdEdit->Text(), "client-1");
  page.ResetButtonClick();
  EXPECT_EQ(drive.Token(), "");
  EXPECT_FALSE(StoredOptions(kDrive)->ReadBinary("Token").has_value());
  EXPECT_EQ(StoredOptions(kDrive)->ReadString("ClientId"), "client-1");
}

// A stored protected value changed by anyone else reads as absent: the service starts without it.
TEST_F(AuthOptionsTest, TamperedApiKeyReadsAsAbsent) {
  TQZAuthOptionstPage& page = OpenOptions();
  ui::testing::ScriptedModalDriver driver;
  AnswerApiKey(driver, kKey);
  page.ApiKeyHeaderClick();
  CloseExplorer();

  OpenExplorer();
  EXPECT_EQ(Service(kDrive).Component().GetApiKey(), kKey);
  CloseExplorer();

  registry::Store::CurrentUser().Update([](registry::Hive& hive) {
    registry::Key* key = hive.Find(TQZServiceItem::RegistryKey(kDrive));
    ASSERT_NE(key, nullptr);
    registry::Binary data = key->ReadBinary("ApiKey").value();
    data.back() ^= 0x01;
    key->Write("ApiKey", data);
  });
  OpenExplorer();
  EXPECT_EQ(Service(kDrive).Component().GetApiKey(), "");
  EXPECT_FALSE(Service(kDrive).IsConfigured());
}

TEST_F(AuthOptionsTest, RendersInBothThemes) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    apiexplorer_testing::ThemeHost host(dark);
    TQZAuthOptionstPage& page = OpenOptions();
    EXPECT_EQ(page.ApiKeyHeader->GetFont().GetColor(), TQZShellFrame::LINK_COLORS[dark ? 1 : 0]);
    // Rows top to bottom, inside the page's width less the margins.
    const ui::Control* rows[] = {page.HeaderLabel,     page.Label1,        page.Panel2,
                                 page.ClientIdEdit,    page.ClientIdPanel, page.SecretEdit,
                                 page.RedirectUrlEdit, page.ScopesPanel,   page.Panel1};
    for (std::size_t i = 1; i < std::size(rows); ++i) {
      EXPECT_GE(rows[i]->Top(), rows[i - 1]->Top() + rows[i - 1]->Height()) << rows[i]->Name();
      EXPECT_EQ(rows[i]->Left(), 32) << rows[i]->Name();
    }
    EXPECT_EQ(page.ClientIdPanel->Height(), 2);
    EXPECT_EQ(page.ResetButton->Width(), 152);
    const std::string file = dark ? "/auth_options_dark.png" : "/auth_options_light.png";
    EXPECT_TRUE(ui::SaveControlToPng(Form(), ui::testing::ArtefactDir() + file));
    CloseExplorer();
  }
}

}  // namespace
}  // namespace qz
