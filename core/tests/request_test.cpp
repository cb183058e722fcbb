/*
 * Checks how a request record becomes an HTTP call, using a hand-written operation and service
 * whose type nodes pair a descriptor string with a table of references. Configure refreshes the
 * service's access, then fills the URL template from the record's fields and adds the bearer
 * token. ExecRequest goes through the operation's ExecProc, which configures, sends and decodes
 * the answer into a holder. Most tests only inspect the configured request; the last one sends it
 * to a loopback server.
 */
#include "core/datatypes/request.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.Http.h"
#include "core/datatypes/rest_service.h"
#include "core/tests/test_record.h"
#include "tests/support/loopback_server.h"

namespace qz {
namespace {

using testing::LoopbackServer;
using testing::ScriptedResponse;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

using TAnswer = test::TTestRecord;

// An operation record: one request field, like the generated ones.
struct TGetAnswer {
  static TQZTypeNode type_node;
  // The cast from void* checks nothing, so record must point to the start of a TGetAnswer. The
  // decoded answer is moved into holder, which owns it from then on.
  static void ExecProc(void* record, TQZValueHolder& holder) {
    auto& self = *static_cast<TGetAnswer*>(record);
    std::unique_ptr<TAnswer> answer;
    self.request.Configure().ExecuteDecode(answer);
    holder.Set<TAnswer>(std::move(answer));
  }
  QZRequest request;
};
// The numbers in angle brackets are field indexes: with field 0 "a b" and field 1 "*", the first
// entry yields /v1/answers/a%20b?fields=*.
constexpr TQZRef kGetRefs[] = {R"(RG"/v1/answers/<00>"Q<01>)", R"(RP"/v1/upload"BS"one")",
                               R"(RU"/v1/upload"BS"two")", TQZRef(&TGetAnswer::ExecProc)};
// Each @ takes the next entry of kGetRefs, so the descriptor and the table must keep the same
// order and count. [D] marks the GET as the default, which leaves POST as index 0 and PUT as index
// 1 for Configure(index, request).
constinit TQZTypeNode TGetAnswer::type_node{
    "RequestTest.TGetAnswer", "O<.conf>@[D]<.conf>@<.conf>@<.exec>@<id>S<fields>S", kGetRefs};

constexpr TQZRef kBareRefs[] = {R"(RG"/x")"};
// Has a configuration but no <.exec> entry, so ExecRequest has nothing to run.
constinit TQZTypeNode bare_node{"RequestTest.TBare", "O<.conf>@[D]<a>S", kBareRefs};

// A service whose access refresh hands out a new token each time.
class TAnswerService : public TQZRestService {
 public:
  static TQZTypeNode type_node;
  TAnswerService() : TQZRestService(type_node, nullptr) {}
  void RefreshAccess() override {
    // Counted before the token is built, so the first refresh gives "token1".
    ++refreshes;
    State().SetToken("token" + std::to_string(refreshes), "", 1e6);
  }
  // The request keeps a pointer to this service, which must therefore outlive the returned
  // operation.
  TGetAnswer GetAnswer() { return TGetAnswer{QZRequest(this, TGetAnswer::type_node)}; }
  int refreshes = 0;
};
// kServiceRefs is constexpr and can't hold a type looked up at run time, so it stores this
// function's address instead.
const TQZTypeInfo* GetAnswerType() { return TQZTypeInfo::GetRef(TGetAnswer::type_node); }
constexpr TQZRef kServiceRefs[] = {TQZRef(&TQZServiceState::ClassRef), "answers.example",
                                   TQZRef(&GetAnswerType), TypeRef<TAnswer>()};
// <GetAnswer> takes two references, the operation's type and then the type of its result.
constinit TQZTypeNode TAnswerService::type_node{"RequestTest.TAnswerService",
                                                "R<.stt>@<.svr>@<GetAnswer>@@", kServiceRefs};

TEST(QZRequestTest, ConfigureRefreshesAccessFirst) {
  TAnswerService service;
  TGetAnswer op = service.GetAnswer();
  QZObject::TData::SetS(op.request.Data(), 0, "a b");
  QZObject::TData::SetS(op.request.Data(), 1, "*");
  const TQZHttpRequest request = op.request.Configure();
  EXPECT_EQ(service.refreshes, 1);
  EXPECT_EQ(request.Get()->Url, "https://answers.example/v1/answers/a%20b?fields=*");
  EXPECT_EQ(request.Get()->Body->Headers(), "Authorization: Bearer token1");
  EXPECT_EQ(op.request.Service(), &service);
  EXPECT_EQ(op.request.ToString(), op.request.Data()->ToString());
}

// A route that takes no authentication refused the Authorization header it was sent.
TEST(QZRequestTest, ConfigureWithoutCredentialsNeitherRefreshesNorSignsTheRequest) {
  TAnswerService service;
  TGetAnswer op = service.GetAnswer();
  QZObject::TData::SetS(op.request.Data(), 0, "a");
  // Headers and URL must come out the same with and without an API key. Field 1 stays unset here,
  // so the URL has no query part.
  for (const char* api_key : {"", "key"}) {
    SCOPED_TRACE(api_key);
    service.SetApiKey(api_key);
    const TQZHttpRequest request = op.request.ConfigureWithoutCredentials();
    EXPECT_EQ(service.refreshes, 0);
    EXPECT_EQ(request.Get()->Url, "https://answers.example/v1/answers/a");
    EXPECT_EQ(request.Get()->Body->Headers(), "");
  }
  EXPECT_THAT([&] { QZRequest().ConfigureWithoutCredentials(); },
              ThrowsMessage<EQZNullError>(StrEq("Value is null")));
}

TEST(QZRequestTest, FurtherConfigurationsByIndex) {
  TAnswerService service;
  TGetAnswer op = service.GetAnswer();
  TQZHttpRequest request;
  op.request.Configure(1, request);
  EXPECT_EQ(request.Get()->Method, hmPut);
  op.request.Configure(0, request);
  EXPECT_EQ(request.Get()->Method, hmPost);
  // Just outside the valid range 0 to 1 on either side; the default GET isn't counted.
  for (int bad : {-1, 2}) {
    EXPECT_THAT([&] { op.request.Configure(bad, request); },
                ThrowsMessage<EQZRangeError>(StrEq("Index out of bounds")));
  }
}

TEST(QZRequestTest, EmptyRecordsAndWrongTypes) {
  const QZRequest empty;
  EXPECT_EQ(empty.ToString(), "{}");
  EXPECT_EQ(empty.Type(), nullptr);
  EXPECT_EQ(empty.Data(), nullptr);
  // A primitive string type describes no record, so the constructor rejects it.
  EXPECT_THROW(QZRequest(nullptr, TQZTypeInfo::GetPrimitive(vkString)), rtl::InvalidCast);
  const QZRequest bare(nullptr, bare_node);
  EXPECT_THAT([&] { bare.ExecRequest(); },
              ThrowsMessage<EQZCannotExec>(StrEq("Cannot execute: ExecProc is not specified.")));
}

TEST(QZRequestTest, TypedRequestAgainstTheLoopbackServer) {
  LoopbackServer server;
  server.Enqueue(ScriptedResponse::Json(R"({"name": "42"})"));
  TAnswerService service;
  // The template host is answers.example; without this override the call would leave the test
  // machine.
  service.Http().SetHostOverride("answers.example", server.Url(""));
  TGetAnswer op = service.GetAnswer();
  QZObject::TData::SetS(op.request.Data(), 0, "42");

  TQZValueHolder holder(TQZTypeInfo::GetRef(TAnswer::type_node), true);
  op.request.ExecRequest(&holder);
  EXPECT_EQ(holder.ToString(), TQZValueHolder(holder, false).ToString());
  TQZValData* cell = nullptr;
  ASSERT_TRUE(holder.GetValue(cell));
  EXPECT_EQ(QZObject::TData::GetS(static_cast<QZObject*>(cell->p), 0).Value(), "42");
  EXPECT_EQ(server.LastRequest().target, "/v1/answers/42");
  EXPECT_EQ(server.LastRequest().Header("Authorization"), "Bearer token1");

  // Without a holder the result is received and freed.
  server.Enqueue(ScriptedResponse::Json(R"({"name": "43"})"));
  op.request.ExecRequest();
  EXPECT_EQ(server.RequestCount(), 2u);
  // A second execution refreshes again although the first token's expiry lies far ahead, so tokens
  // aren't reused between calls.
  EXPECT_EQ(server.LastRequest().Header("Authorization"), "Bearer token2");
}

}  // namespace
}  // namespace qz
