#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>

#include "core/datatypes/auth_ui.h"
#include "core/datatypes/errors.h"
#include "core/datatypes/rest_service.h"
#include "core/datatypes/service_state.h"
#include "core/http/http_server.h"
#include "core/internal/pkce.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/socket_error.h"
#include "tests/support/raw_http.h"
#include "tests/support/sign_in/form_params.h"
#include "tests/support/sign_in/test_browser.h"

namespace qz {
namespace {

using testing::FormParam;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::StrEq;
using testing::TestBrowser;
using ::testing::ThrowsMessage;

// An embedded browser window: reports its navigations and title changes itself.
class TEmbeddedAuth : public TQZAuthUI {
 public:
  // This is the set that UrlFeatures returns for a redirect to a host other than the local
  // machine, so the class fits such redirects.
  static TAuthFeatures Supports() { return {TAuthFeature::afBrowseEvents}; }
  static TAuthUIClass ClassRef() { return AuthUIClassOf<TEmbeddedAuth>("TEmbeddedAuth"); }

  // Static because the window is made from a class reference: a test has no instance to configure
  // beforehand. Calling it unassigned would throw std::bad_function_call.
  static inline std::function<void(TEmbeddedAuth& window, const std::string& url)> browse;

  // Plays the whole visit synchronously. `browse` raises events on this window, and when one of
  // them completes the sign-in, closed_ is already true by the time `browse` returns.
  void ShowModal(TAuthFeatures, const std::string& url) override {
    browse(*this, url);
    // Without the check a completed sign-in would be reported as cancelled as well.
    if (!closed_) DoEvent(TAuthEvent::aeCanceled, "");  // the user closed the window
  }
  void Close() override { closed_ = true; }
  bool closed() const { return closed_; }

 private:
  // Never set back to false, so one instance serves one ShowModal.
  bool closed_ = false;
};

class TSignInService : public TQZRestService {
 public:
  static TQZTypeNode type_node;
  TSignInService() : TQZRestService(type_node, nullptr) {}
};
// The `@` marks in the descriptor below take these entries in order: `.stt` the state class,
// `.svr` the server address. The tests start no server there, since OAuth20 ends with the
// authorization code.
constexpr TQZRef kSignInRefs[] = {TQZRef(&TQZServiceState::ClassRef), "127.0.0.1:9"};
// constinit makes the compiler reject run-time initialisation, so no other static initialiser can
// meet this node half built.
constinit TQZTypeNode TSignInService::type_node{"QZ.Test.TSignInService", "R<.stt>@<.svr>@",
                                                kSignInRefs};

class OAuth20Test : public ::testing::Test {
 protected:
  void SetUp() override { TestBrowser::Reset(); }
  // The hook is global; left set, it would cancel the sign-ins of the tests that follow.
  void TearDown() override { QZBeforeOAuth = nullptr; }

  // Runs the sign-in with a loopback redirect; `browse` gets the listener's port and the
  // authorization URL.
  TQZAuthCode SignIn(std::function<void(int port, const std::string& url)> browse,
                     const std::string& redirect = "http://localhost:[port]/cb") {
    TestBrowser::browse = [&](const std::string& url) {
      browse(std::stoi(redirect_url_.substr(redirect_url_.rfind(':') + 1)), url);
    };
    // The empty feature set asks for no browse events, which is what UrlFeatures gives for a
    // localhost redirect.
    return service_.State().OAuth20({}, redirect, [&](const std::string& redirect_url) {
      // The URL arrives with "[port]" already replaced by the real port; otherwise the stoi above
      // would throw.
      redirect_url_ = redirect_url;
      // The URL already has a query, so the sign-in has to join its own parameters with "&".
      return "https://auth.example/authorize?client_id=c";
    });
  }

  // The target goes out exactly as written, so escapes and even a "#" reach the listener
  // unchanged.
  static std::string Get(int port, const std::string& target) {
    return qz::testing::RawExchange(port, {"GET " + target + " HTTP/1.1\r\nHost: x\r\n\r\n"});
  }

  TSignInService service_;
  // Holds the redirect of the latest sign-in, also after it has ended, so tests can compare it.
  std::string redirect_url_;
};

TEST_F(OAuth20Test, ListenerReceivesCodeAndAnswersWithTheResponsePage) {
  std::string answer, url;
  const TQZAuthCode result = SignIn([&](int port, const std::string& auth_url) {
    url = auth_url;
    // The code must come back as "4/abc": "%2F" is decoded and the trailing "#" dropped. The state
    // is read from the authorization URL because the listener accepts no other.
    answer = Get(port, "/cb?code=4%2Fabc#&state=" + FormParam(auth_url, "state"));
  });
  EXPECT_EQ(result.code, "4/abc");
  EXPECT_THAT(redirect_url_, StartsWith("http://localhost:"));
  EXPECT_THAT(redirect_url_, ::testing::EndsWith("/cb"));
  EXPECT_THAT(url, StartsWith("https://auth.example/authorize?client_id=c&state="));
  EXPECT_EQ(FormParam(url, "code_challenge_method"), "S256");
  // Ties the returned verifier to the challenge the provider saw. With PKCE the provider compares
  // the two when the code is exchanged, so a mismatched pair would make the code useless.
  EXPECT_EQ(FormParam(url, "code_challenge"), core_internal::S256Challenge(result.code_verifier));
  EXPECT_THAT(answer, StartsWith("HTTP/1.1 200 OK\n"));
  EXPECT_THAT(answer, HasSubstr("Application authorized"));
}

TEST_F(OAuth20Test, RedirectWithErrorRaisesItAndShowsEscapedErrorPage) {
  std::string answer;
  EXPECT_THAT(
      [&] {
        // The description decodes to "<b>no</b>". The exception carries it as plain text, while
        // the page shown in the browser must carry it HTML-escaped.
        SignIn([&](int port, const std::string& url) {
          answer =
              Get(port, "/cb?error=access_denied&error_description=%3Cb%3Eno%3C%2Fb%3E&state=" +
                            FormParam(url, "state"));
        });
      },
      ThrowsMessage<EQZRestError>(StrEq("<b>no</b>")));
  EXPECT_THAT(answer, HasSubstr("Error: &lt;b&gt;no&lt;/b&gt;<br>Redirect URL: /cb?error="));

  // The code stays reachable when the description is the message.
  EXPECT_THAT(
      [&] {
        SignIn([&](int port, const std::string& url) {
          Get(port, "/cb?error=access_denied&error_description=Denied&state=" +
                        FormParam(url, "state"));
        });
      },
      ::testing::Throws<EQZRestError>(::testing::AllOf(
          ::testing::Property(&EQZRestError::Message, "Denied"),
          ::testing::Property(&EQZRestError::ErrorInfo, "access_denied"))));

  // Without a description the error code itself becomes the message.
  EXPECT_THAT(
      [&] {
        SignIn([&](int port, const std::string& url) {
          Get(port, "/cb?error=access_denied&state=" + FormParam(url, "state"));
        });
      },
      ThrowsMessage<EQZRestError>(StrEq("access_denied")));

  // The provider's line breaks and escapes went into the message as they came.
  EXPECT_THAT(
      [&] {
        // Control characters stay percent-encoded while other escapes are decoded: "%5B" turns
        // into "[", but "%0D%0A%1B" is kept. The message therefore stays on one line and cannot
        // send escape sequences to a terminal. The same holds for ErrorInfo.
        SignIn([&](int port, const std::string& url) {
          Get(port, "/cb?error=denied%0D%0AX%1B&error_description=No%0D%0A%1B%5B2J&state=" +
                        FormParam(url, "state"));
        });
      },
      ::testing::Throws<EQZRestError>(
          ::testing::AllOf(::testing::Property(&EQZRestError::Message, "No%0D%0A%1B[2J"),
                           ::testing::Property(&EQZRestError::ErrorInfo, "denied%0D%0AX%1B"))));
}

TEST_F(OAuth20Test, ForeignStateAndOtherPathsAreRefusedWhileTheSignInWaits) {
  std::string foreign, favicon;
  // The genuine redirect comes last because it ends the wait. The two requests before it must be
  // answered without ending the sign-in, or the result would not be "real".
  const TQZAuthCode result = SignIn([&](int port, const std::string& url) {
    foreign = Get(port, "/cb?code=forged&state=wrong");
    favicon = Get(port, "/favicon.ico");
    Get(port, "/cb?code=real&state=" + FormParam(url, "state"));
  });
  EXPECT_EQ(result.code, "real");
  EXPECT_EQ(foreign, TQZHttpServer::kBadRequestAnswer);
  EXPECT_EQ(favicon, TQZHttpServer::kNotFoundAnswer);
}

// A callback without any state is as foreign as one with a wrong state; only this
// sign-in's own redirect without code or error ends it.
TEST_F(OAuth20Test, OnlyOurRedirectWithoutCodeOrErrorEndsTheSignIn) {
  std::string stateless;
  const TQZAuthCode result = SignIn([&](int port, const std::string& url) {
    stateless = Get(port, "/cb?x=1");
    Get(port, "/cb?code=real&state=" + FormParam(url, "state"));
  });
  EXPECT_EQ(stateless, TQZHttpServer::kBadRequestAnswer);
  EXPECT_EQ(result.code, "real");

  // With the right state but neither code nor error there is nothing left to wait for, so the
  // sign-in fails with a message instead of waiting on.
  EXPECT_THAT(
      [&] {
        SignIn([&](int port, const std::string& url) {
          Get(port, "/cb?x=1&state=" + FormParam(url, "state"));
        });
      },
      ThrowsMessage<EQZRestError>(StrEq("Auth code not detected.")));
}

TEST_F(OAuth20Test, CancelledSignInAbortsSilently) {
  // The browser never comes back: the window is closed without a code.
  EXPECT_THROW(SignIn([](int, const std::string&) {}), rtl::Abort);
  // The base for the next check: the browser was opened once, by the sign-in above.
  EXPECT_EQ(TestBrowser::shown, 1);

  // The hook runs before the browser opens, so the counter must not move.
  QZBeforeOAuth = [](bool& cancel, std::string&) { cancel = true; };
  EXPECT_THROW(SignIn([](int, const std::string&) {}), rtl::Abort);
  EXPECT_EQ(TestBrowser::shown, 1);  // nothing was shown

  // A text set along with `cancel` turns the silent abort into an EQZRestError with that text as
  // its message.
  QZBeforeOAuth = [](bool& cancel, std::string& error) {
    cancel = true;
    error = "not now";
  };
  EXPECT_THAT([&] { SignIn([](int, const std::string&) {}); },
              ThrowsMessage<EQZRestError>(StrEq("not now")));
}

TEST_F(OAuth20Test, FixedPortOfTheRedirectUrlIsListenedOn) {
  // The probe opens without a port being requested and reports the one it got. It is destroyed
  // when the lambda returns, which frees the number for the sign-in to listen on.
  const int port = [] {
    TQZHttpServer probe(nullptr);
    probe.Open();
    return probe.Port();
  }();
  const std::string redirect = "http://127.0.0.1:" + std::to_string(port) + "/";
  const TQZAuthCode result = SignIn(
      [&](int, const std::string& url) { Get(port, "/?code=c&state=" + FormParam(url, "state")); },
      redirect);
  EXPECT_EQ(result.code, "c");
  // Without a "[port]" placeholder the redirect goes to the provider unchanged.
  EXPECT_EQ(redirect_url_, redirect);
}

// A socket of the test, closed with it.
struct TestSocket {
  // Negative when socket() failed, which the test checks before using it.
  int fd;
  explicit TestSocket(int family) : fd(::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  // A copy would close the descriptor twice, so instances are built in place with
  // optional::emplace.
  ~TestSocket() {
    if (fd >= 0) ::close(fd);
  }
};

// A browser may take "localhost" to ::1 first; while another process answers there, a
// fixed-port sign-in for localhost does not start (for 127.0.0.1 that address does not matter).
TEST_F(OAuth20Test, FixedLocalhostPortMustBeOursOnBothLoopbackAddresses) {
  // The port is bound on 127.0.0.1 too (reusable, never listening), so that no other socket on
  // the machine takes it there before the sign-in listens on it.
  const int on = 1;
  // Both sockets live until the test ends, which keeps the port held on both addresses through the
  // two sign-ins.
  std::optional<TestSocket> kept;
  std::optional<TestSocket> other;
  std::string port;
  for (int attempt = 0; attempt < 16 && port.empty(); ++attempt) {
    // emplace first destroys the previous socket, so a failed attempt gives its port back.
    kept.emplace(AF_INET);
    other.emplace(AF_INET6);
    ASSERT_GE(kept->fd, 0);
    ASSERT_GE(other->fd, 0);
    ::setsockopt(kept->fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t v4_size = sizeof v4;
    // The port is still zero here, which asks the system for a free one; getsockname then writes
    // the chosen number back into `v4`.
    ASSERT_EQ(::bind(kept->fd, reinterpret_cast<sockaddr*>(&v4), sizeof v4), 0);
    ASSERT_EQ(::getsockname(kept->fd, reinterpret_cast<sockaddr*>(&v4), &v4_size), 0);
    ::setsockopt(other->fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_addr = in6addr_loopback;
    // Both fields are in network byte order, so the value is copied as it is; only the text form
    // below needs ntohs.
    v6.sin6_port = v4.sin_port;
    if (::bind(other->fd, reinterpret_cast<sockaddr*>(&v6), sizeof v6) == 0) {
      port = std::to_string(ntohs(v4.sin_port));
    } else if (errno != EADDRINUSE) {
      // Only a port in use is worth another attempt. Other bind errors are taken to mean that ::1
      // is unavailable, and the test has nothing to check.
      GTEST_SKIP() << "no IPv6 loopback on this machine";
    }
  }
  ASSERT_FALSE(port.empty()) << "no port was free on both loopback addresses";
  // Only the ::1 socket listens. Linux lets sockets that all set SO_REUSEADDR share an address and
  // port while none of them listens, so `kept` does not stop the sign-in from listening on
  // 127.0.0.1.
  ASSERT_EQ(::listen(other->fd, 1), 0);

  EXPECT_THAT([&] { SignIn([](int, const std::string&) {}, "http://localhost:" + port + "/cb"); },
              ThrowsMessage<rtl::SocketError>(HasSubstr("Cannot listen on [::1]")));
  EXPECT_EQ(TestBrowser::shown, 0);

  const TQZAuthCode result = SignIn(
      [&](int listened, const std::string& url) {
        Get(listened, "/cb?code=v4&state=" + FormParam(url, "state"));
      },
      "http://127.0.0.1:" + port + "/cb");
  EXPECT_EQ(result.code, "v4");
}

// With "http://127.0.0.1:99999/cb" the sign-in sent that redirect and listened on port 80, so the
// redirect never came and only Cancel ended it; a system browser's sign-in with a redirect to
// another host waited the same way. Such a URL is refused before the browser opens, and the port
// also where a program sets it.
TEST_F(OAuth20Test, RedirectUrlsThatNoListenerServesAreRefused) {
  const std::string bad_port = "its port is not a number from 1 to 65535";
  const std::string other_host =
      "a sign-in in the system browser needs an http URL on localhost, 127.0.0.1 or [::1]";
  // `shown` is the URL as the message prints it, which differs from `url` when that holds control
  // characters. `set_in_code_refused` tells whether SetRedirectUrl refuses the URL too.
  struct Row {
    std::string url, shown, why;
    bool set_in_code_refused;
  };
  // "80a" and "[port]x" show that the whole port text must be valid, not just its start.
  // "localhost.example:99999" has a bad port as well but is refused for its host, so the host is
  // judged first. The last row fails on its scheme alone.
  const Row rows[] = {
      {"http://127.0.0.1:99999/cb", "http://127.0.0.1:99999/cb", bad_port, true},
      {"http://localhost:0/cb", "http://localhost:0/cb", bad_port, true},
      {"http://[::1]:80a/", "http://[::1]:80a/", bad_port, true},
      {"http://localhost:[port]x/cb", "http://localhost:[port]x/cb", bad_port, true},
      {"http://localhost:8\r\n0/", "http://localhost:8%0D%0A0/", bad_port, true},
      {"https://app.example/cb", "https://app.example/cb", other_host, false},
      {"http://localhost.example:99999/", "http://localhost.example:99999/", other_host, false},
      {"https://127.0.0.1:8080/cb", "https://127.0.0.1:8080/cb", other_host, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.url);
    const std::string refusal = "Redirect URL " + row.shown + " refused: " + row.why;
    EXPECT_THAT([&] { SignIn([](int, const std::string&) {}, row.url); },
                ThrowsMessage<EQZRestError>(StrEq(refusal)));
    if (row.set_in_code_refused) {
      EXPECT_THAT([&] { service_.SetRedirectUrl(row.url); },
                  ThrowsMessage<EQZRestError>(StrEq(refusal)));
    } else {
      // A redirect to another host is still usable with an embedded browser, so setting it must
      // succeed; it is refused only when a system-browser sign-in starts.
      service_.SetRedirectUrl(row.url);
      EXPECT_EQ(service_.GetRedirectUrl(), row.url);
    }
  }
  EXPECT_EQ(TestBrowser::shown, 0);
  // Accepted forms: the placeholder in any case, no port, a colon with nothing after it, and the
  // highest port. Each is stored as given, without normalising.
  for (const char* kept : {"http://localhost:[PORT]/cb", "http://127.0.0.1/cb",
                           "http://localhost:/cb", "http://[::1]:65535/"}) {
    SCOPED_TRACE(kept);
    service_.SetRedirectUrl(kept);
    EXPECT_EQ(service_.GetRedirectUrl(), kept);
  }
}

TEST_F(OAuth20Test, WithoutFittingSignInClassNamesTheUnitsToInclude) {
  EXPECT_EQ(TQZServiceState::UrlFeatures("https://example.com/cb"),
            TAuthFeatures{TAuthFeature::afBrowseEvents});
  EXPECT_TRUE(TQZServiceState::UrlFeatures("http://localhost:[port]/cb").Empty());
  EXPECT_THAT(
      [&] { service_.State().GetDialogClass({TAuthFeature::afBrowseEvents}); },
      ThrowsMessage<EQZRestError>(StrEq(
          "No registered Auth-UI found. Please include one of the following units into your "
          "project:\r\n- QZ.Connection.VclSysAuth (for localhost redirects)\r\n"
          "- QZ.Connection.VclAuth\r\n- QZ.Connection.FmxSysAuth (for localhost redirects)\r\n"
          "- QZ.Connection.FmxAuth")));
  // The service's own handler supplies the class, so nothing has to be registered.
  service_.SetOnGetAuthUIClass(
      [](TQZRestService&, TAuthUIClass& ui_class) { ui_class = TEmbeddedAuth::ClassRef(); });
  EXPECT_EQ(service_.State().GetDialogClass({TAuthFeature::afBrowseEvents}),
            TEmbeddedAuth::ClassRef());
  // A class that offers more than was asked for still fits: a request for no features accepts the
  // embedded window.
  EXPECT_EQ(service_.State().GetDialogClass({}), TEmbeddedAuth::ClassRef());
}

TEST_F(OAuth20Test, EmbeddedBrowserEndsOnTheRedirectOrTheTitle) {
  service_.SetOnGetAuthUIClass(
      [](TQZRestService&, TAuthUIClass& ui_class) { ui_class = TEmbeddedAuth::ClassRef(); });
  const std::string redirect = "https://app.example/cb";
  const auto sign_in = [&] {
    return service_.State().OAuth20(TQZServiceState::UrlFeatures(redirect), redirect,
                                    [](const std::string&) { return "https://auth.example/a"; });
  };

  TEmbeddedAuth::browse = [&](TEmbeddedAuth& window, const std::string& url) {
    // Neither of these addresses is the redirect, so both must leave the window open.
    window.DoEvent(TAuthEvent::aeNavigateToURL, url);  // the authorization page itself
    window.DoEvent(TAuthEvent::aeNavigateToURL, "https://auth.example/consent?step=2");
    EXPECT_FALSE(window.closed());
    // This address starts with the redirect and carries the right state, so the sign-in takes the
    // code and closes the window.
    window.DoEvent(TAuthEvent::aeNavigateToURL,
                   redirect + "?code=xyz&state=" + FormParam(url, "state"));
  };
  EXPECT_EQ(sign_in().code, "xyz");

  // A title can deliver the code too, and no state is needed there. "Loading" holds no code and is
  // passed over.
  TEmbeddedAuth::browse = [](TEmbeddedAuth& window, const std::string&) {
    window.DoEvent(TAuthEvent::aeTitleChanged, "Loading");
    window.DoEvent(TAuthEvent::aeTitleChanged, "Success code=abc");
  };
  EXPECT_EQ(sign_in().code, "abc");

  // No event is raised, so ShowModal reports aeCanceled and OAuth20 aborts.
  TEmbeddedAuth::browse = [](TEmbeddedAuth&, const std::string&) {};  // closed by the user
  EXPECT_THROW(sign_in(), rtl::Abort);
}

}  // namespace
}  // namespace qz
