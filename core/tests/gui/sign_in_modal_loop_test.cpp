// The local redirect listener is served while a form is modal: the user interface's loops pump the
// thread's rtl::EventLoop, where the listener's sockets are registered.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "core/http/http_server.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/modal_watchdog.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "tests/support/raw_http.h"

namespace qz {
namespace {

TEST(SignInModalLoopTest, LoopbackClientReachesTheListenerWhileAFormIsModal) {
  ui::testing::EnsureGuiForTests();
  ui::Form form(nullptr);
  std::string seen_path;
  TQZHttpServer server([&](const std::string& path, std::string& answer, bool& handled) {
    seen_path = path;
    answer = "signed in";
    handled = true;
    form.SetModalResult(ui::mrOk);
  });
  server.Open();

  std::string reply;
  std::jthread client;
  ui::testing::ModalWatchdog watchdog;
  ui::testing::ScriptedModalDriver driver;
  driver.Then([&](ui::Form& shown) {
    watchdog.Watch(shown);
    client = std::jthread([&reply, port = server.Port()] {
      reply = qz::testing::RawExchange(port, {"GET /cb?code=1 HTTP/1.1\r\nHost: x\r\n\r\n"});
    });
  });
  EXPECT_EQ(form.ShowModal(), ui::mrOk);
  client.join();
  EXPECT_FALSE(watchdog.Fired());
  EXPECT_EQ(seen_path, "/cb?code=1");
  EXPECT_EQ(reply.substr(0, reply.find('\n')), "HTTP/1.1 200 OK");
  EXPECT_TRUE(reply.ends_with("signed in"));
}

}  // namespace
}  // namespace qz
