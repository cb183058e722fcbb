// The embedded-browser sign-in in a process run as root without the browser's sandbox switch,
// where Qt WebEngine would end the program: the sign-in fails with an error that says why and
// what to do, and with the switch set it works. Each case runs before any browser started.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>

#include "core/QZ.Connection.FmxAuth.h"
#include "core/QZ.Connection.VclAuth.h"
#include "core/datatypes/errors.h"
#include "core/tests/gui/fake_pages.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "tests/support/scoped_environment.h"

namespace qz {
namespace {

using qz::testing::FakePages;
using qz::testing::ScopedEnvironment;

constexpr char kRefused[] =
    "Cannot show the embedded sign-in window: the browser engine (Qt WebEngine) does not run as "
    "root with its sandbox on. Set QTWEBENGINE_DISABLE_SANDBOX=1 to run it without the sandbox, "
    "or sign in through the system web browser (QZ.Connection.VclSysAuth or "
    "QZ.Connection.FmxSysAuth).";

// The program ended with code 1 and no window, the engine's complaint on stderr its
// only trace.
TEST(EmbeddedSignInAsRootTest, FailsWithWhyAndWhatToDoAndWorksWithTheSwitch) {
  if (getuid() != 0) GTEST_SKIP() << "needs a process run as root";
  ui::testing::EnsureGuiForTests();
  const FakePages pages([](const std::map<std::string, std::string>&) {
    return FakePages::Html("<title>Success code=root-code</title>");
  });
  constexpr char kRedirect[] = "https://app.invalid/cb";
  ScopedEnvironment flags("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  {
    ScopedEnvironment sandbox("QTWEBENGINE_DISABLE_SANDBOX", std::nullopt);
    ui::testing::ScriptedModalDriver driver;
    EXPECT_THAT([&] { qz::testing::SignInAt(pages, kRedirect); },
                ::testing::ThrowsMessage<EQZRestError>(::testing::StrEq(kRefused)));
    TQZAuthFMX fmx;
    EXPECT_THAT([&] { fmx.ShowModal({}, pages.Url("/page")); },
                ::testing::ThrowsMessage<EQZRestError>(::testing::StrEq(kRefused)));
    EXPECT_EQ(driver.Shown(), 0);
  }
  ScopedEnvironment sandbox("QTWEBENGINE_DISABLE_SANDBOX", "1");
  EXPECT_EQ(qz::testing::SignInAt(pages, kRedirect).code, "root-code");
}

}  // namespace
}  // namespace qz
