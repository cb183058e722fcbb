// A token file over its life, shared by forked processes and by threads, for each kind of
// provider: Drive and Box refresh under the file's lock, Dropbox signs in and exchanges the code.
// The provider hands out each refresh token once. In every row each process ends within its time
// limit, none signs in where the provider did not force it, the file holds a live refresh token
// at the end, and a renewal whose token could not be saved raises.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "bindings/box/QZ.Connection.BoxNet.h"
#include "bindings/dropbox/QZ.Connection.DropBox.h"
#include "bindings/google/gapis08/QZ.Connection.GoogleDrive.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/event_loop.h"
#include "platform/rtl/synchronize.h"
#include "tests/support/folder_modes_hold.h"
#include "tests/support/in_child.h"
#include "tests/support/sign_in/test_browser.h"
#include "tests/support/temp_dir.h"
#include "tests/token_files/token_provider.h"

namespace qz {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using testing::TestBrowser;
using testing::TokenProvider;
using Clock = std::chrono::steady_clock;

// The limits of the rows: one that the process waiting in the row must keep, one that no
// process reaches unless the row fails, and the forked processes' own (seconds, a hang's end).
constexpr milliseconds kLimit{1000};
constexpr milliseconds kLongLimit{5000};
constexpr unsigned kProcessSeconds = 12;

// A provider's component, made in `group` (-1: with a state of its own) and sending to the test's
// provider.
struct Kind {
  const char* name;
  std::function<std::unique_ptr<TQZRestService>(const TokenProvider&, int group)> make;
  bool refreshes;  // else every renewal signs in (a Dropbox token has no refresh here)
};

std::unique_ptr<TQZRestService> Drive(const TokenProvider& provider, int group) {
  auto drive = std::make_unique<google::drive::TQZGDrive>();
  drive->SetGroup(group);
  drive->SetClientId("client-1");
  static_cast<TQZGoogleState&>(drive->State())
      .SetEndpoints(provider.Url("/auth"), provider.Url("/token"));
  return drive;
}

std::unique_ptr<TQZRestService> Box(const TokenProvider& provider, int group) {
  auto box = std::make_unique<boxnet::TQZBoxNet>();
  box->SetGroup(group);
  box->SetClientId("client-1");
  box->SetSecret("secret");
  static_cast<boxnet::TQZBoxNetState&>(box->State())
      .SetEndpoints(provider.Url("/auth"), provider.Url("/token"));
  return box;
}

std::unique_ptr<TQZRestService> Dropbox(const TokenProvider& provider, int group) {
  auto dropbox = std::make_unique<TQZDropBox>();
  dropbox->SetGroup(group);
  dropbox->SetClientId("app-key");
  dropbox->SetSecret("secret");
  dropbox->SetRedirectUrl("http://localhost:[port]");
  dropbox->Http().SetHostOverride("api.dropboxapi.com", provider.Url(""));
  return dropbox;
}

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

const Kind kKinds[] = {{"Drive", Drive, true}, {"Box", Box, true}, {"Dropbox", Dropbox, false}};

// Whether `elapsed` ended a wait of `limit`: at its end, not long after. A busy machine may hold
// the process back for a while past it, though never as long as the other limits of the rows.
bool EndedAtItsLimit(Clock::duration elapsed, milliseconds limit) {
  return elapsed >= limit - milliseconds(100) && elapsed < limit + milliseconds(3000);
}

class TokenFileLifeTest : public ::testing::TestWithParam<Kind> {
 protected:
  TokenFileLifeTest() {
    TestBrowser::Reset();
    TestBrowser::host_overrides["www.dropbox.com"] = provider_.Url("");
    Seed(file_, rtl::Now() - 1.0 / (24 * 60));
  }

  const Kind& kind() const { return GetParam(); }
  // The sign-ins of a process that renews an expired token itself.
  int OwnSignIns() const { return kind().refreshes ? 0 : 1; }
  static std::string Renewed(int sign_ins) {
    return "renewed, sign-ins: " + std::to_string(sign_ins);
  }

  // `file` holds token "a0" with the live refresh token `refresh`, expiring at `expires`.
  void Seed(const std::string& file, double expires, const std::string& refresh = "r0") {
    provider_.Grant(refresh);
    const std::unique_ptr<TQZRestService> seeding = kind().make(provider_, -1);
    seeding->State().SetToken("a0", refresh, expires);
    seeding->SaveToken(file);
  }

  // A process's component: loaded from `file`, saving there on every change unless not
  // `saving`, sending with `limit`; in `group` (-1: a state of its own).
  std::unique_ptr<TQZRestService> Open(milliseconds limit, const std::string& file, int group = -1,
                                       bool saving = true) const {
    std::unique_ptr<TQZRestService> component = kind().make(provider_, group);
    component->Http().SetTransferTimeout(limit);
    component->LoadToken(file);
    if (saving) {
      component->SetOnTokenChanged([file](TQZRestService& sender) { sender.SaveToken(file); });
    }
    return component;
  }
  std::unique_ptr<TQZRestService> Open(milliseconds limit) const { return Open(limit, file_); }

  // Makes sure `component` holds a usable token: "renewed, <n> sign-ins", or what it threw.
  static std::string Renew(TQZRestService& component) {
    const int shown = TestBrowser::shown;
    try {
      component.RefreshAccess();
    } catch (const std::exception& e) {
      return std::string("threw: ") + e.what();
    }
    if (component.GetTokenState() != TQZServiceTokenState::tsValid) return "not renewed";
    return Renewed(TestBrowser::shown - shown);
  }

  // A renewal in a process while another holds the lock: it ends at its limit, saying so; then
  // `release` lets the holder finish, and it goes on with what the holder saved.
  std::string RenewWhileHeld(const std::string& release) const {
    const Clock::time_point start = Clock::now();
    const std::string first = Renew(*Open(kLimit));
    const bool at_limit = EndedAtItsLimit(Clock::now() - start, kLimit);
    provider_.Open(release);
    return first + (at_limit ? "" : " (not at its limit)") + "; then " + Renew(*Open(kLongLimit));
  }

  // Marks the token expired, as a program does after a 401 (the README's way).
  static void MarkExpired(TQZRestService& component) {
    component.State().SetToken(component.Token(), component.Refresh(), 0);
  }

  // Whether `file` holds a refresh token that the provider takes.
  ::testing::AssertionResult HoldsALiveRefreshToken(const std::string& file) const {
    const std::unique_ptr<TQZRestService> reader = kind().make(provider_, -1);
    reader->LoadToken(file);
    if (provider_.IsLive(reader->Refresh())) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << file << " holds '" << reader->Refresh() << "'";
  }

  // What the provider renewed: refreshes, or code exchanges where every renewal signs in.
  int Renewals() const { return kind().refreshes ? provider_.Refreshes() : provider_.Exchanges(); }

  std::string TimedOut(const std::string& file, milliseconds limit) const {
    return "threw: Timed out after " + std::to_string(limit.count()) +
           " ms waiting for the lock of the token file \"" + file + "\"";
  }

  TokenProvider provider_;
  const testing::TempDir dir_{testing::MemoryBackedBase()};
  const std::string file_ = (dir_.path() / "token").string();
};

// A process stopped (Ctrl-Z) while it refreshed held the lock, and another waited for ever; a
// thread of the same process whose refresh hung kept the process's other threads waiting as
// long. Each waits its own limit at most, then says what it waited for; once the holder is done
// the waiter goes on with what the holder saved.
TEST_P(TokenFileLifeTest, AHolderThatStopsKeepsTheOthersWaitingTheirLimitAtMost) {
  const std::string pid_file = (dir_.path() / "holder.pid").string();
  provider_.HoldNextTokenRequest("stopped", "waited", pid_file);
  const std::vector<std::string> outcomes = testing::InChildren(
      2,
      [&](int process) {
        if (process == 0) {
          std::ofstream(pid_file) << ::getpid();
          return Renew(*Open(kLongLimit));
        }
        provider_.WaitFor("stopped");
        return RenewWhileHeld("waited");
      },
      kProcessSeconds);
  EXPECT_EQ(outcomes[0], Renewed(OwnSignIns()));
  EXPECT_EQ(outcomes[1], TimedOut(file_, kLimit) + "; then " + Renewed(0));
  EXPECT_EQ(Renewals(), 1);
  EXPECT_TRUE(HoldsALiveRefreshToken(file_));

  // A thread of one process holds it: the process's other threads wait as long.
  MarkExpired(*Open(kLimit));
  provider_.HoldNextTokenRequest("parked", "released");
  const std::string outcome = testing::InChild(
      [&] {
        const std::unique_ptr<TQZRestService> holding = Open(kLongLimit);
        std::string held_outcome;
        std::thread holder([&] { held_outcome = Renew(*holding); });
        provider_.WaitFor("parked");
        const std::string waited = RenewWhileHeld("released");
        holder.join();
        return held_outcome + "; " + waited;
      },
      kProcessSeconds);
  EXPECT_EQ(outcome,
            Renewed(OwnSignIns()) + "; " + TimedOut(file_, kLimit) + "; then " + Renewed(0));
  EXPECT_EQ(Renewals(), 2);
  EXPECT_TRUE(HoldsALiveRefreshToken(file_));
}

// A sign-in ran under the lock: every other process waited for as long as the user left the
// sign-in window open. The window holds no lock; only the code exchange and the save take it.
TEST_P(TokenFileLifeTest, ASignInWindowLeftOpenKeepsNoOtherProcessWaiting) {
  const std::vector<std::string> outcomes = testing::InChildren(
      2,
      [&](int process) {
        if (process == 0) {  // asks for a scope more, so the user signs in; leaves it open
          const std::unique_ptr<TQZRestService> signing_in = Open(kLongLimit);
          std::vector<std::string> scopes = signing_in->Scopes();
          scopes.push_back("https://example.invalid/more");
          signing_in->SetScopes(scopes);
          TestBrowser::browse = [this](const std::string& url) {
            provider_.Open("window-open");
            provider_.WaitFor("renewed-meanwhile");
            TestBrowser::Follow(url);
          };
          return Renew(*signing_in);
        }
        provider_.WaitFor("window-open");
        const std::unique_ptr<TQZRestService> renewing = Open(kLimit);
        const Clock::time_point start = Clock::now();
        const std::string outcome = Renew(*renewing);
        const bool in_time = Clock::now() - start < kLimit;
        provider_.Open("renewed-meanwhile");
        return outcome + (in_time ? "" : " (past its limit)");
      },
      kProcessSeconds);
  EXPECT_EQ(outcomes[0], Renewed(1));
  EXPECT_EQ(outcomes[1], Renewed(OwnSignIns()));
  EXPECT_TRUE(HoldsALiveRefreshToken(file_));
}

// An OnTokenChanged that saves through the main thread (as a GUI program does) while a worker
// renewed: the worker held the lock and waited for the main thread, whose save waited for the
// lock, and the main loop froze for good. The components hear of the token once the locks are
// gone, and the renewal saved it itself under them: a second process that renews while the main
// thread is still busy elsewhere takes the saved token, not the spent one.
TEST_P(TokenFileLifeTest, ASaveThroughTheMainThreadWhileAWorkerRenewsIsNeitherStuckNorLost) {
  const std::vector<std::string> outcomes = testing::InChildren(
      2,
      [&](int process) {
        if (process == 1) {
          provider_.WaitFor("worker-renewed");
          const std::string outcome = Renew(*Open(kLimit));
          provider_.Open("second-renewed");
          return outcome;
        }
        const rtl::MainLoop main_loop;
        const std::unique_ptr<TQZRestService> component = Open(kLimit);
        int saved_on_main = 0;
        component->SetOnTokenChanged([&](TQZRestService& sender) {
          provider_.Open("worker-renewed");
          rtl::Synchronize([&] {
            sender.SaveToken(file_);
            ++saved_on_main;
          });
        });
        std::atomic<bool> done{false};
        std::string renewed;
        std::thread worker([&] {
          renewed = Renew(*component);
          done = true;
        });
        provider_.WaitFor("second-renewed");  // the main thread is busy till then
        const Clock::time_point deadline = Clock::now() + kLongLimit;
        while (!done && Clock::now() < deadline) {
          rtl::EventLoop::Current().ProcessEvents(milliseconds(10));
        }
        if (!done) {
          worker.detach();  // stuck for good; the process ends with it
          return std::string("the main loop waited for the worker");
        }
        worker.join();
        return renewed + ", saved on the main thread " + std::to_string(saved_on_main) + "x";
      },
      kProcessSeconds);
  EXPECT_EQ(outcomes[0], Renewed(OwnSignIns()) + ", saved on the main thread 1x");
  EXPECT_EQ(outcomes[1], Renewed(0));
  EXPECT_EQ(Renewals(), 1);
  EXPECT_TRUE(HoldsALiveRefreshToken(file_));
}

// Locks were taken in the order of their paths' texts, so two processes that named the same two
// files differently (one through a folder link) took them in two orders and waited for each
// other. They are taken in the order of the files' identity, which every process sees alike: a
// process waiting for the first of its files holds none of the others meanwhile.
TEST_P(TokenFileLifeTest, TwoFilesNamedInTwoOrdersAreLockedInOne) {
  const fs::path folder = dir_.path() / "dir", link = dir_.path() / "link";
  fs::create_directory(folder);
  fs::create_directory_symlink(folder, link);
  const std::string first = (folder / "a").string(), second = (folder / "b").string();
  const double expired = rtl::Now() - 1.0 / (24 * 60);
  Seed(first, expired);
  Seed(second, expired);
  constexpr int kRounds = 10;
  const std::vector<std::string> outcomes = testing::InChildren(
      2,
      [&](int process) {
        // By their texts the first process takes a before b, the second b before link/a.
        const std::string a = process == 0 ? first : (link / "a").string();
        const std::unique_ptr<TQZRestService> one = Open(kLongLimit, a, 1);
        const std::unique_ptr<TQZRestService> other = Open(kLongLimit, second, 1);
        for (int round = 0; round < kRounds; ++round) {
          MarkExpired(*one);
          const std::string outcome = Renew(*one);
          // Where every renewal signs in, a process may instead take what the other saved.
          if (outcome != Renewed(0) && outcome != Renewed(OwnSignIns())) {
            return "round " + std::to_string(round) + ": " + outcome;
          }
        }
        return std::to_string(kRounds) + " rounds renewed";
      },
      kProcessSeconds);
  const std::string expected = std::to_string(kRounds) + " rounds renewed";
  EXPECT_EQ(outcomes[0], expected);
  EXPECT_EQ(outcomes[1], expected);
  EXPECT_TRUE(HoldsALiveRefreshToken(first));
  EXPECT_TRUE(HoldsALiveRefreshToken(second));

  // The meeting made sure: while a process renews the file whose lock comes first, one that
  // names both the other way round waits for that lock holding neither, and a third renews the
  // other file meanwhile.
  struct stat a_lock {};
  struct stat b_lock {};
  ASSERT_EQ(::stat((first + ".lock").c_str(), &a_lock), 0);
  ASSERT_EQ(::stat((second + ".lock").c_str(), &b_lock), 0);
  const bool a_first = a_lock.st_ino < b_lock.st_ino;
  const std::string low = a_first ? "a" : "b", high = a_first ? "b" : "a";
  Seed((folder / low).string(), expired, "low");
  Seed((folder / high).string(), expired, "high");
  provider_.HoldNextTokenRequest("first-held", "other-renewed");  // the first file's alone
  const std::vector<std::string> met = testing::InChildren(
      3,
      [&](int process) {
        if (process == 0) return Renew(*Open(kLongLimit, (folder / low).string()));
        provider_.WaitFor("first-held");
        if (process == 1) {  // by its texts: dir/<high> before link/<low>
          // Its renewal saves both files; a handler would save the second load's token to the
          // first file at once, waiting for the lock.
          const std::unique_ptr<TQZRestService> one =
              Open(kLongLimit, (link / low).string(), 2, false);
          const std::unique_ptr<TQZRestService> other =
              Open(kLongLimit, (folder / high).string(), 2, false);
          provider_.Open("both-waiting");
          return Renew(*one);
        }
        provider_.WaitFor("both-waiting");
        const std::string outcome = Renew(*Open(kLimit, (folder / high).string()));
        provider_.Open("other-renewed");
        return outcome;
      },
      kProcessSeconds);
  EXPECT_EQ(met[0], Renewed(OwnSignIns()));
  EXPECT_EQ(met[1], Renewed(0));
  EXPECT_EQ(met[2], Renewed(OwnSignIns()));
  EXPECT_TRUE(HoldsALiveRefreshToken(first));
  EXPECT_TRUE(HoldsALiveRefreshToken(second));
}

// In a folder that others may write, another user put at "<file>.lock" a file of their own, a
// link or a FIFO: the renewal went on without the lock, the provider rotated, the save failed,
// and RefreshAccess returned as if all was well. Such a lock stops the renewal before the
// provider is asked, naming the lock's owner or kind; a lock of ours left by an earlier run is
// taken as it is. A folder that takes no file fails the same way, naming the token file, and a
// renewal whose token could not be saved where it came from raises, naming the file.
TEST_P(TokenFileLifeTest, ALockThatIsNotOursStopsTheRenewalBeforeTheProviderIsAsked) {
  constexpr uid_t kOtherUser = 65534;
  const passwd* other = ::getpwuid(kOtherUser);
  const std::string other_name =
      other != nullptr ? other->pw_name : "uid " + std::to_string(kOtherUser);
  const std::string lock = file_ + ".lock";
  const auto other_users = [&](mode_t mode) {
    return [&, mode] {
      std::ofstream{lock};
      ASSERT_EQ(::chown(lock.c_str(), kOtherUser, kOtherUser), 0);
      ASSERT_EQ(::chmod(lock.c_str(), mode), 0);
    };
  };
  const auto read_only_folder = [&] { fs::permissions(dir_.path(), fs::perms(0555)); };
  const std::string refused = "threw: Cannot open file \"" + lock + "\". ";
  struct Row {
    const char* name;
    bool needs_root;
    std::function<void()> plant;
    std::string outcome;
    bool asks_the_provider;
    bool saved = true;  // else the renewal could not save its token
  };
  const Row rows[] = {
      {"a lock of ours from an earlier run", false, [&] { std::ofstream{lock}; },
       Renewed(OwnSignIns()), true},
      {"another user's file, mode 0666", true, other_users(0666),
       refused + "Owned by another user (" + other_name + ")", false},
      {"another user's file, mode 0644", true, other_users(0644),
       refused + "Owned by another user (" + other_name + ")", false},
      {"a link", false, [&] { fs::create_symlink(dir_.path() / "made", lock); },
       refused + "Not a regular file (a symbolic link)", false},
      {"a FIFO", false, [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); },
       refused + "Not a regular file (a FIFO)", false},
      {"a folder that takes no file", false, read_only_folder,
       "threw: Cannot open file \"" + file_ + "\". Permission denied", false},
      {"a folder that takes no file, the lock made before", false,
       [&] {
         std::ofstream{lock};
         read_only_folder();
       },
       "threw: Cannot open file \"" + file_ + "\". Permission denied", true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.needs_root && ::geteuid() != 0) continue;
    fs::permissions(dir_.path(), fs::perms(0700));
    fs::remove(lock);
    Seed(file_, rtl::Now() - 1.0 / (24 * 60));
    fs::remove(lock);
    row.plant();
    const int renewals = Renewals();
    const std::string outcome = testing::InChild(
        [&] {
          const testing::ScopedFolderModesHold modes_hold;
          // No handler saves: what is saved, or raises, is the renewal's own.
          const std::unique_ptr<TQZRestService> component = Open(kLongLimit, file_, -1, false);
          std::string renewed = Renew(*component);
          if (renewed.starts_with("threw") &&
              component->GetTokenState() == TQZServiceTokenState::tsValid) {
            // Unsaved, the token lives on in the process that the renewal raised to.
            renewed += "; holds " + component->Refresh();
          }
          return renewed;
        },
        kProcessSeconds);
    const std::size_t held = outcome.find("; holds ");
    EXPECT_EQ(outcome.substr(0, held), row.outcome);
    if (!row.saved) {
      ASSERT_NE(held, std::string::npos);
      EXPECT_TRUE(provider_.IsLive(outcome.substr(held + 8)));
    }
    EXPECT_EQ(Renewals(), renewals + (row.asks_the_provider ? 1 : 0));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_.path() / "made")));
    fs::permissions(dir_.path(), fs::perms(0700));
    if (row.saved) {
      EXPECT_TRUE(HoldsALiveRefreshToken(file_));
    }
  }
}

// A program that marked its token expired (the README's way after a 401) saved its old refresh
// token over the one another program had saved since, was refused, and needed a sign-in; the file
// ended without a refresh token. A save puts back nothing that another writer replaced since it
// was read, and the renewal takes the saved token.
TEST_P(TokenFileLifeTest, ATokenMarkedExpiredInASecondProcessTakesTheSavedOne) {
  Seed(file_, rtl::Now() + 1.0 / 24);
  const std::vector<std::string> outcomes = testing::InChildren(
      2,
      [&](int process) {
        const std::unique_ptr<TQZRestService> component = Open(kLimit);
        if (process == 0) {
          provider_.WaitFor("second-loaded");
          MarkExpired(*component);
          const std::string outcome = Renew(*component);
          provider_.Open("first-renewed");
          return outcome;
        }
        provider_.Open("second-loaded");
        provider_.WaitFor("first-renewed");
        MarkExpired(*component);
        return Renew(*component);
      },
      kProcessSeconds);
  EXPECT_EQ(outcomes[0], Renewed(OwnSignIns()));
  EXPECT_EQ(outcomes[1], Renewed(0));
  EXPECT_EQ(Renewals(), 1);
  EXPECT_TRUE(HoldsALiveRefreshToken(file_));
}

// A renewal whose answer it read late (the process busy or stopped) after the provider had
// closed the connection behind it failed, and the refresh token just issued was lost: a provider
// that hands out each refresh token once then asked for a sign-in. A whole answer is kept and
// saved whatever the connection does after it, read late or at once.
TEST_P(TokenFileLifeTest, ARenewalWhoseAnswerIsReadLateKeepsAndSavesIt) {
  const std::string pid_file = (dir_.path() / "renewing.pid").string();
  const std::string outcome = testing::InChild(
      [&] {
        std::ofstream(pid_file) << ::getpid();
        const std::unique_ptr<TQZRestService> component = Open(kLongLimit);
        provider_.CloseAfterNextTokenAnswer(pid_file);
        const std::string late = Renew(*component);
        MarkExpired(*component);
        provider_.CloseAfterNextTokenAnswer("");
        return late + "; at once: " + Renew(*component);
      },
      kProcessSeconds);
  EXPECT_EQ(outcome, Renewed(OwnSignIns()) + "; at once: " + Renewed(OwnSignIns()));
  EXPECT_EQ(Renewals(), 2);
  EXPECT_TRUE(HoldsALiveRefreshToken(file_));
}

// A refresh answer refused for its access token threw away the refresh token it handed out,
// though the provider had taken back the one sent, and the next start needed a sign-in. The
// renewal still raises, and the answer's refresh token is kept and saved where it came from.
TEST_P(TokenFileLifeTest, ARefreshAnswerRefusedForItsAccessTokenKeepsItsRefreshToken) {
  if (!kind().refreshes) GTEST_SKIP() << "every renewal of a Dropbox token signs in";
  struct Row {
    const char* name;
    const char* access_and_type;  // "": the provider's own
    std::string outcome;
  };
  const Row rows[] = {
      {"a whole answer", "", Renewed(0)},
      {"no access token", R"("token_type":"bearer",)",
       "threw: The token answer holds no access token"},
      {"a token of another type", R"("access_token":"a","token_type":"mac",)",
       "threw: Unsupported token type: mac"},
      {"control characters", R"("access_token":"a\r\nX: 1","token_type":"bearer",)",
       "threw: The token answer's access token holds control characters"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Seed(file_, rtl::Now() - 1.0 / (24 * 60));
    const int renewals = Renewals();
    provider_.SpoilNextTokenAnswer(row.access_and_type);
    // No handler saves: what is saved is the renewal's own.
    EXPECT_EQ(testing::InChild([&] { return Renew(*Open(kLongLimit, file_, -1, false)); },
                               kProcessSeconds),
              row.outcome);
    EXPECT_TRUE(HoldsALiveRefreshToken(file_));
    EXPECT_EQ(testing::InChild([&] { return Renew(*Open(kLongLimit)); }, kProcessSeconds),
              Renewed(0));
    EXPECT_EQ(Renewals(), renewals + (row.outcome == Renewed(0) ? 1 : 2));
  }
}

INSTANTIATE_TEST_SUITE_P(Providers, TokenFileLifeTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qz
