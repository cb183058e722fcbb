/*
 * Checks how sign-in UI classes are chosen and how an instance behaves. FakeAuth stamps out
 * classes that differ in priority and in their one supported feature, and AuthUIClassOf turns them
 * into the class references a registry stores and searches. The registry tests each build their
 * own AuthUIRegistry, so no registration carries over between them. The later tests drive a
 * SysAuth4 object directly: its event handler and the page that DoGetResponse builds from global
 * texts, which must be put back after a change.
 */
#include "core/datatypes/auth_ui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/internal/auth_ui_registry.h"

namespace qz {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// `kVariant` makes otherwise equal classes distinct.
template <int kPriority, TAuthFeature kFeature, int kVariant = 0>
class FakeAuth : public TQZAuthUI {
 public:
  static int Priority() { return kPriority; }
  static TAuthFeatures Supports() { return {kFeature}; }
  void ShowModal(TAuthFeatures, const std::string&) override {}
  void Close() override {}
};

using SysAuth4 = FakeAuth<4, TAuthFeature::afSystemBrowser>;
using BrowserAuth3 = FakeAuth<3, TAuthFeature::afBrowseEvents>;
using SysAuth2 = FakeAuth<2, TAuthFeature::afSystemBrowser>;
using BrowserAuth1 = FakeAuth<1, TAuthFeature::afBrowseEvents>;
using OtherBrowserAuth3 = FakeAuth<3, TAuthFeature::afBrowseEvents, 1>;

// An empty request is met even by a class that does not list it, so Find(kNone) is settled by
// priority alone.
const TAuthFeatures kNone{};
const TAuthFeatures kBrowseEvents{TAuthFeature::afBrowseEvents};

TEST(TQZAuthUIRegistryTest, FindsHighestPriorityThatSupportsTheFeatures) {
  core_internal::AuthUIRegistry registry;
  EXPECT_EQ(registry.Find(kNone), nullptr);
  const TAuthUIClass sys4 = AuthUIClassOf<SysAuth4>("SysAuth4");
  const TAuthUIClass browser3 = AuthUIClassOf<BrowserAuth3>("BrowserAuth3");
  const TAuthUIClass sys2 = AuthUIClassOf<SysAuth2>("SysAuth2");
  const TAuthUIClass browser1 = AuthUIClassOf<BrowserAuth1>("BrowserAuth1");

  registry.Register(sys2);
  registry.Register(sys4);
  EXPECT_EQ(registry.Find(kNone), sys4);
  EXPECT_EQ(registry.Find(kBrowseEvents), nullptr);  // only system-browser classes

  // The lower priority goes in first again. As sys4 still wins for kNone after two later
  // registrations, the order of registration cannot be what decides.
  registry.Register(browser1);
  registry.Register(browser3);
  EXPECT_EQ(registry.Find(kNone), sys4);
  EXPECT_EQ(registry.Find(kBrowseEvents), browser3);
}

TEST(TQZAuthUIRegistryTest, IgnoresSecondRegistrationAndKeepsFirstOfEqualPriority) {
  core_internal::AuthUIRegistry registry;
  const TAuthUIClass first = AuthUIClassOf<BrowserAuth3>("BrowserAuth3");
  const TAuthUIClass second = AuthUIClassOf<OtherBrowserAuth3>("OtherBrowserAuth3");
  registry.Register(first);
  registry.Register(second);
  // Registering a known class again must neither add an entry nor move the old one: a move would
  // give (second, first) and change which of the two priority 3 classes Find returns.
  registry.Register(first);
  EXPECT_THAT(registry.Classes(), ElementsAre(first, second));
  EXPECT_EQ(registry.Find(kBrowseEvents), first);
}

TEST(TQZAuthUIRegistryTest, ClassReferenceCreatesInstancesOfItsClass) {
  const TAuthUIClass sys4 = AuthUIClassOf<SysAuth4>("SysAuth4");
  EXPECT_EQ(sys4, AuthUIClassOf<SysAuth4>("SysAuth4"));
  EXPECT_EQ(sys4->Priority(), 4);
  EXPECT_TRUE(sys4->Supports(kNone));
  EXPECT_FALSE(sys4->Supports(kBrowseEvents));
  // The created object is a temporary that lives until this statement ends, so the cast pointer is
  // only compared with null and not kept.
  EXPECT_NE(dynamic_cast<SysAuth4*>(sys4->Create().get()), nullptr);
  EXPECT_EQ(TQZAuthUI::Priority(), 0);
  EXPECT_TRUE(TQZAuthUI::Supports().Empty());
}

TEST(TQZAuthUITest, DoEventCallsTheHandlerWhenSet) {
  SysAuth4 ui;
  ui.DoEvent(TAuthEvent::aeCanceled, "ignored without handler");
  std::vector<std::string> seen;
  ui.SetOnEvent([&](TAuthEvent event, const std::string& value) {
    // Recording the event by its number makes the expected "1:t" also pin aeTitleChanged to 1.
    seen.push_back(std::to_string(static_cast<int>(event)) + ":" + value);
  });
  ui.DoEvent(TAuthEvent::aeTitleChanged, "t");
  EXPECT_THAT(seen, ElementsAre("1:t"));
}

TEST(TQZAuthUITest, BuiltInPageCarriesTitleAndTexts) {
  SysAuth4 ui;
  const std::string page = ui.DoGetResponse();
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // check.
  EXPECT_EQ(page.rfind("<!doctype html><html lang=\"en\"><head> <style>", 0), 0u);
  EXPECT_THAT(page, HasSubstr("<title>Authorization</title>"));
  EXPECT_THAT(page, HasSubstr("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 48 48\""));
  EXPECT_THAT(page, HasSubstr("<div class=\"txt\">Application authorized</div>"
                              "The page can be closed</div></div></body></html>"));
  EXPECT_EQ(page.find('\n'), std::string::npos);
  EXPECT_EQ(page.find('['), std::string::npos);
}

TEST(TQZAuthUITest, TranslatedTextsAndCustomPage) {
  SysAuth4 ui;
  // The title is a global that outlives this test, and the test of the built-in page expects
  // "Authorization". The check below is an EXPECT, which carries on after a failure, so the
  // restoring line is still reached.
  const std::string saved_title = S_AUTH_RESPONCE_TITLE;
  S_AUTH_RESPONCE_TITLE = "Autorisierung";
  EXPECT_THAT(ui.DoGetResponse(), HasSubstr("<title>Autorisierung</title>"));
  S_AUTH_RESPONCE_TITLE = saved_title;

  S_AUTH_CUSTOM_RESPONCE = "<html>[TITLE]</html>";
  EXPECT_EQ(ui.DoGetResponse(), "<html>[TITLE]</html>");  // used as it is
  S_AUTH_CUSTOM_RESPONCE.clear();
}

}  // namespace
}  // namespace qz
