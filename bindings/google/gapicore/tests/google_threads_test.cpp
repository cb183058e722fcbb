// Service components on many threads: components created and freed on 16 threads
// while others send requests, and components of one group sending on an expired token at once,
// which must cost one refresh and give one token. Bounded in count; run under ThreadSanitizer in
// CI.
#include <gtest/gtest.h>

#include <atomic>
#include <exception>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bindings/google/gapicore/tests/fake_google.h"
#include "platform/rtl/date_time.h"
#include "tests/support/sign_in/test_browser.h"

namespace qz {
namespace {

using qz::testing::fake_list_node;
using qz::testing::fake_service_node;
using qz::testing::FakeGoogle;
using qz::testing::kFakeGoogleHost;
using qz::testing::LoopbackServer;
using qz::testing::ScriptedResponse;

// Threads joined when the scope ends, also when an assertion returns early; the first exception
// a thread raised is kept for the test to report.
class Threads {
 public:
  ~Threads() { Join(); }
  template <class F>
  void Start(F body) {
    threads_.emplace_back([this, body = std::move(body)]() mutable {
      try {
        body();
      } catch (const std::exception& e) {
        const std::lock_guard lock(mutex_);
        if (error_.empty()) error_ = e.what();
      }
    });
  }
  void Join() {
    for (std::thread& thread : threads_) {
      if (thread.joinable()) thread.join();
    }
  }
  std::string Error() const { return error_; }

 private:
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::string error_;
};

std::unique_ptr<TQZGoogleService> NewService(int group, const LoopbackServer& api) {
  auto service = std::make_unique<TQZGoogleService>(fake_service_node, nullptr);
  service->SetGroup(group);
  service->SetClientId("client-1");
  service->Http().SetHostOverride(kFakeGoogleHost, api.Url(""));
  return service;
}

void SendList(TQZGoogleService& service) {
  QZRequest(&service, fake_list_node).Configure().Execute();
}

TEST(GoogleThreadsTest, ComponentsComeAndGoOnManyThreadsWhileOthersSendRequests) {
  constexpr int kGroup = 3;
  constexpr int kCreators = 16;
  constexpr int kSenders = 4;
  constexpr int kRounds = 40;          // components each creator makes and frees
  constexpr int kMaxRequests = 200;    // per sender
  LoopbackServer api;
  std::vector<std::unique_ptr<TQZGoogleService>> senders;
  for (int i = 0; i < kSenders; ++i) senders.push_back(NewService(kGroup, api));
  senders[0]->State().SetToken("token-1", "refresh-1", rtl::Now() + 1);

  std::atomic<int> creators_left{kCreators};
  std::atomic<int> sent{0};
  Threads threads;
  for (const auto& sender : senders) {
    threads.Start([&, service = sender.get()] {
      for (int n = 0; n < kMaxRequests && (n < 5 || creators_left > 0); ++n) {
        SendList(*service);
        ++sent;
      }
    });
  }
  for (int c = 0; c < kCreators; ++c) {
    threads.Start([&, c] {
      for (int round = 0; round < kRounds; ++round) {
        // Half join the senders' state, half have one of their own.
        TQZGoogleService service(fake_service_node, nullptr);
        if ((c + round) % 2 == 0) service.SetGroup(kGroup);
        service.SetDefaultScopes();
      }
      --creators_left;
    });
  }
  threads.Join();

  EXPECT_EQ(threads.Error(), "");
  EXPECT_EQ(api.RequestCount(), static_cast<std::size_t>(sent.load()));
  for (const auto& request : api.Requests()) {
    ASSERT_EQ(request.Header("Authorization"), "Bearer token-1");
  }
}

TEST(GoogleThreadsTest, ComponentsOfOneGroupShareOneRefreshOfAnExpiredToken) {
  constexpr int kGroup = 4;
  constexpr int kComponents = 8;
  qz::testing::TestBrowser::Reset();
  FakeGoogle provider;
  provider.SetRefreshAnswer(ScriptedResponse::Json(
      R"({"access_token":"fresh","token_type":"Bearer","expires_in":3600})"));
  LoopbackServer api;
  std::vector<std::unique_ptr<TQZGoogleService>> services;
  for (int i = 0; i < kComponents; ++i) services.push_back(NewService(kGroup, api));
  provider.Serve(*services[0]);
  services[0]->State().SetToken("stale", "refresh-1", rtl::Now() - 1);
  std::atomic<int> changes[kComponents] = {};
  for (int i = 0; i < kComponents; ++i) {
    services[i]->SetOnTokenChanged([&changes, i](TQZRestService&) { ++changes[i]; });
  }

  std::latch start(kComponents);
  Threads threads;
  for (const auto& service : services) {
    threads.Start([&, service = service.get()] {
      start.arrive_and_wait();
      SendList(*service);
    });
  }
  threads.Join();

  EXPECT_EQ(threads.Error(), "");
  EXPECT_EQ(provider.Refreshes(), 1);
  EXPECT_EQ(qz::testing::TestBrowser::shown, 0);
  for (int i = 0; i < kComponents; ++i) EXPECT_EQ(changes[i], 1) << "component " << i;
  ASSERT_EQ(api.RequestCount(), static_cast<std::size_t>(kComponents));
  for (const auto& request : api.Requests()) {
    EXPECT_EQ(request.Header("Authorization"), "Bearer fresh");
  }
}

}  // namespace
}  // namespace qz
