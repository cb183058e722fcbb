/*
 * Tests the base wrapper class through a minimal subclass built on a fake service. One group
 * covers lifetime: wrappers get growing ids and sit in a linked list, and a handle that outlives
 * its wrapper must fail rather than reach another one. A second group checks that settings, scopes
 * and token events pass between the wrapper and the service it owns. The last group throws errors
 * inside TTestWrapper::Operation, which runs them through Converting, and checks which ones change
 * type and which pass untouched.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/datatypes/errors.h"
#include "core/http/http_errors.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stream.h"
#include "wrappers/QZ.CWrappers.WrapperUtils.h"
#include "wrappers/tests/fake_service.h"

namespace qz {
namespace {

using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

class TTestWrapper : public TQZRestWrapper {
 public:
  // Static because the constructor calls it while the base class is still waiting for its
  // arguments.
  static TQZServiceClass GetServiceClass() { return &CreateServiceOf<testing::TFakeService>; }
  explicit TTestWrapper(rtl::Component* owner = nullptr)
      : TQZRestWrapper(owner, GetServiceClass()) {}

  // A wrapper operation: runs `work` inside the error conversion.
  template <class F>
  void Operation(F&& work) {
    // The call sits in a member so that tests can send any callable through the conversion from
    // outside the class. A result returned by `work` is dropped.
    Converting([&] { work(); });
  }
};

class TTestHandle : public TQZRestHandle, public IToSelfW<TTestHandle> {
 public:
  using TQZRestHandle::TQZRestHandle;
};

TEST(TQZRestWrapperTest, IdsGrowAndAreNeverReused) {
  auto first = std::make_unique<TTestWrapper>();
  auto second = std::make_unique<TTestWrapper>();
  // Ids are compared with each other, not with fixed numbers, because wrappers created by earlier
  // tests in the same process have already used some.
  EXPECT_EQ(second->Id(), first->Id() + 1);
  // The newest wrapper heads the list and Next() leads to the one created before it.
  EXPECT_EQ(TQZRestWrapper::First(), second.get());
  EXPECT_EQ(second->Next(), first.get());
  const int first_id = first->Id();
  first.reset();
  TTestWrapper third;
  // If `first` had id 1 and `second` 2, the new wrapper gets 3, although 1 is free again.
  EXPECT_EQ(third.Id(), first_id + 2);
}

TEST(TQZRestWrapperTest, HandleFailsOnlyAfterItsOwnWrapperIsDestroyed) {
  auto a = std::make_unique<TTestWrapper>();
  auto b = std::make_unique<TTestWrapper>();
  auto c = std::make_unique<TTestWrapper>();
  auto handle_a = std::make_shared<TTestHandle>(*a);
  auto handle_b = std::make_shared<TTestHandle>(*b);
  auto handle_c = std::make_shared<TTestHandle>(*c);
  const int b_id = b->Id();
  // The list runs c, b, a, so removing b has to join c to a; the checks on both outer handles
  // would show a broken link.
  b.reset();  // from the middle of the list
  EXPECT_EQ(&handle_a->GetWrapper(), a.get());
  EXPECT_EQ(&handle_c->GetWrapper(), c.get());
  EXPECT_EQ(TQZRestWrapper::Find(b_id), nullptr);
  EXPECT_THAT([&] { handle_b->GetWrapper(); },
              ThrowsMessage<EQZRestWrapperError>(StrEq("Service has been destroyed.")));
  // This wrapper may even occupy the memory that `b` had, so an address alone could not tell the
  // two apart.
  TTestWrapper later;  // a later wrapper of the same class does not revive the handle
  EXPECT_THROW(handle_b->GetWrapper(), EQZRestWrapperError);
}

TEST(TQZRestWrapperTest, WrapperOwnsItsServiceAndForwardsSettings) {
  TTestWrapper wrapper;
  auto& service = wrapper.Service();
  EXPECT_EQ(service.Owner(), &wrapper);
  wrapper.SetClientId("id");
  wrapper.SetSecret("secret");
  wrapper.SetRedirectUrl("http://localhost/cb");
  // The client id has to be checked here, before SetApiKey below clears it.
  EXPECT_EQ(service.GetClientId(), "id");
  EXPECT_EQ(wrapper.GetSecret(), "secret");
  EXPECT_TRUE(wrapper.IsRedirectUrlStored());
  wrapper.SetApiKey("key");
  EXPECT_EQ(service.GetApiKey(), "key");
  EXPECT_EQ(wrapper.GetClientId(), "");  // the service's own rule: a key clears the client id
  EXPECT_EQ(wrapper.GetGroup(), -1);
}

TEST(TQZRestWrapperTest, ScopesAreTheServicesLiveList) {
  TTestWrapper wrapper;
  // Held by reference on purpose: the later checks read through it and would miss the changes if
  // it were a copy.
  const auto& scopes = wrapper.GetScopes();
  EXPECT_THAT(scopes, ElementsAre("a"));
  // The list still equals the default, so there is nothing to store; adding "b" below makes it
  // differ.
  EXPECT_FALSE(wrapper.IsScopesStored());
  wrapper.SetScopes({"a", "b"});
  EXPECT_THAT(scopes, ElementsAre("a", "b"));
  EXPECT_EQ(&scopes, &wrapper.Service().Scopes());
  EXPECT_TRUE(wrapper.IsScopesStored());
  wrapper.SetDefaultScopes();
  EXPECT_THAT(scopes, ElementsAre("a"));
}

TEST(TQZRestWrapperTest, TokenChangeReportsTheWrapperAsSender) {
  TTestWrapper wrapper;
  TQZRestWrapper* sender = nullptr;
  wrapper.SetOnTokenChanged([&](TQZRestWrapper& w) { sender = &w; });
  // The token is set on the service's state, not through the wrapper, so the event has to travel
  // up to the wrapper's handler.
  wrapper.Service().State().SetToken("token", "refresh", 50000.0);
  EXPECT_EQ(sender, &wrapper);
  EXPECT_EQ(wrapper.GetToken(), "token");
  EXPECT_EQ(wrapper.GetRefresh(), "refresh");
  sender = nullptr;
  wrapper.ResetToken();
  EXPECT_EQ(wrapper.GetToken(), "");
}

TEST(TQZRestWrapperTest, ForwardingMembersDoNotConvertErrors) {
  TTestWrapper wrapper;
  rtl::MemoryStream stream(rtl::Bytes{9, 0, 0, 0});  // an unknown token-stream version
  // LoadToken is called without Operation around it, and the error is expected as the core's own
  // EQZRestError.
  EXPECT_THAT([&] { wrapper.LoadToken(stream); },
              ThrowsMessage<EQZRestError>(StrEq("Invalid data version")));
}

TEST(ConvertErrorTest, RuntimeErrorsBecomeWrapperErrors) {
  TTestWrapper wrapper;
  struct Row {
    const char* what;
    // An exception_ptr lets one table hold errors of different classes; each is rethrown with its
    // real type.
    std::exception_ptr error;
    int status;
    const char* text;
    const char* info;
    const char* message;
    const char* retry_after = "";  // the refused answer's field, which the caller waits by
  };
  // The message is the status text, followed by a line break and the answer's body if there is
  // one: 404 with "no such file" gives two lines, an empty body just "Not Found". An error without
  // a status reports 0 and uses its own message as the text.
  const Row rows[] = {
      {"rejected status", std::make_exception_ptr(EQZHttpError(404, "Not Found", "no such file")),
       404, "Not Found", "no such file", "Not Found\r\nno such file"},
      {"empty answer", std::make_exception_ptr(EQZHttpError(404, "Not Found", "")), 404,
       "Not Found", "", "Not Found"},
      {"body misuse", std::make_exception_ptr(EQZHttpClient("Body already set")), 0,
       "Body already set", "", "Body already set"},
      {"throttled",
       std::make_exception_ptr(
           EQZHttpError(429, "Too Many Requests", "", {{"Date", "x"}, {"Retry-After", "30"}})),
       429, "Too Many Requests", "", "Too Many Requests", "30"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    try {
      wrapper.Operation([&] { std::rethrow_exception(row.error); });
      ADD_FAILURE() << "nothing thrown";
    } catch (const EQZHttpWrapperError& e) {
      EXPECT_EQ(e.StatusCode(), row.status);
      EXPECT_EQ(e.StatusText(), row.text);
      EXPECT_EQ(e.ErrorInfo(), row.info);
      EXPECT_STREQ(e.what(), row.message);
      // The field was set as "Retry-After" and is asked for in lower case, so the lookup must
      // ignore case. Rows without the field expect an empty string.
      EXPECT_EQ(e.Header("retry-after"), row.retry_after);
    }
  }
  // An error that is not about HTTP has no status to carry and becomes the plain wrapper error
  // with its message kept.
  EXPECT_THAT([&] { wrapper.Operation([] { throw EQZRangeError("Index out of bounds"); }); },
              ThrowsMessage<EQZRestWrapperError>(StrEq("Index out of bounds")));
}

// A transfer cut after a 200 became EQZHttpWrapperError 200 "OK": a failure that read as success.
TEST(ConvertErrorTest, TransportFailuresAfterAnAcceptedStatusPassUnchanged) {
  TTestWrapper wrapper;
  // With a 2xx status the error can only mean that the transfer broke later, so it keeps its type
  // and the reason in its message.
  for (const int status : {200, 206}) {
    SCOPED_TRACE(status);
    EXPECT_THAT(
        [&] {
          wrapper.Operation([&] { throw EQZHttpError(status, "OK", "transfer closed early"); });
        },
        ThrowsMessage<EQZHttpError>(StrEq("OK\r\ntransfer closed early")));
  }
}

TEST(ConvertErrorTest, ShortFormatLeavesTheAnswerOut) {
  // The switch is static and affects later errors too, so it is set back before the checks. The
  // text stays short afterwards because it was composed when the error was constructed.
  EQZHttpWrapperError::SetShortFormat(true);
  const EQZHttpWrapperError error(500, "Internal Server Error", "details");
  EQZHttpWrapperError::SetShortFormat(false);
  EXPECT_STREQ(error.what(), "Internal Server Error");
  EXPECT_EQ(error.ErrorInfo(), "details");
}

TEST(ConvertErrorTest, ForeignExceptionsPassAsTheSameObject) {
  TTestWrapper wrapper;
  std::exception_ptr caller_error;
  try {
    wrapper.Operation([&] {
      try {
        throw std::runtime_error("caller's own");
      } catch (...) {
        // Kept so that the exception can be compared after it has passed through the conversion.
        caller_error = std::current_exception();
        throw;
      }
    });
    ADD_FAILURE() << "nothing thrown";
  } catch (const std::runtime_error& e) {
    try {
      std::rethrow_exception(caller_error);
    } catch (const std::runtime_error& original) {
      // Equal addresses show that the caller gets its own exception object back, not a copy or a
      // replacement.
      EXPECT_EQ(&e, &original);
    }
  }
  // The runtime library's own exception is not among the converted types either.
  EXPECT_THROW(wrapper.Operation([] { throw rtl::ConvertError("bad"); }), rtl::ConvertError);
}

}  // namespace
}  // namespace qz
