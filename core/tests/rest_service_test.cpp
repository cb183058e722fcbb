#include "core/datatypes/rest_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/datatypes/auth_token.h"
#include "core/datatypes/errors.h"
#include "core/internal/token_stream.h"
#include "platform/rtl/binary_stream.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/private_file.h"
#include "tests/support/folder_modes_hold.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace qz {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

constexpr double kMinute = 1.0 / (24 * 60);

// A state class of its own, with a tail in the token stream.
class TTestState : public TQZServiceState {
 public:
  static const TQZStateClass* ClassRef() {
    return StateClassOf<TTestState>("TTestState", TQZServiceState::ClassRef());
  }
  std::string DefaultRedirectUrl() const override { return "http://localhost:[port]/cb"; }
  void DoSaveState(rtl::BinaryWriter& writer) override { writer.WriteString(tail); }
  void DoLoadState(rtl::BinaryReader& reader) override { tail = reader.ReadString(); }
  std::string tail;
};

// Scopes a, b and c of which a and c are requested by default; shares TTestState.
class TSharedService : public TQZRestService {
 public:
  static TQZTypeNode type_node;
  explicit TSharedService(rtl::Component* owner = nullptr) : TQZRestService(type_node, owner) {}
  TTestState& TestState() const { return static_cast<TTestState&>(State()); }
};
constexpr TQZRef kSharedRefs[] = {TQZRef(&TTestState::ClassRef), "127.0.0.1:9", "a", "b", "c"};
constinit TQZTypeNode TSharedService::type_node{
    "QZ.Test.TSharedService", "R<.stt>@<.svr>@<.scp>@[D]<.scp>@<.scp>@[D]", kSharedRefs};

// The plain state class, which never shares; no scopes.
class TPlainService : public TQZRestService {
 public:
  static TQZTypeNode type_node;
  explicit TPlainService(rtl::Component* owner = nullptr) : TQZRestService(type_node, owner) {}
};
constexpr TQZRef kPlainRefs[] = {TQZRef(&TQZServiceState::ClassRef), "127.0.0.1:9"};
constinit TQZTypeNode TPlainService::type_node{"QZ.Test.TPlainService", "R<.stt>@<.svr>@",
                                               kPlainRefs};

// Counts OnTokenChanged of a component.
void CountTokenChanges(TQZRestService& service, int& count) {
  service.SetOnTokenChanged([&count](TQZRestService&) { ++count; });
}

TEST(TQZRestServiceTest, IdsGrowAndLiveListIsNewestFirst) {
  auto first = std::make_unique<TPlainService>();
  auto second = std::make_unique<TPlainService>();
  EXPECT_EQ(second->Id(), first->Id() + 1);
  EXPECT_EQ(TQZRestService::First(), second.get());
  EXPECT_EQ(second->Next(), first.get());
  const int second_id = second->Id();
  second.reset();
  EXPECT_EQ(TQZRestService::First(), first.get());
  TPlainService third;
  EXPECT_EQ(third.Id(), second_id + 1);  // ids are never reused
}

TEST(TQZRestServiceTest, OwnerFreesItsComponents) {
  rtl::Component form;
  TSharedService* owned = rtl::Component::CreateOwned<TSharedService>(form);
  EXPECT_EQ(TQZRestService::First(), owned);
  EXPECT_EQ(owned->Owner(), &form);
}

TEST(TQZServiceStateTest, SameClassAndGroupShareOneStateAndAllAreNotified) {
  TSharedService a, b, c, d;
  a.SetGroup(3);
  b.SetGroup(3);
  d.SetGroup(4);
  EXPECT_EQ(&a.State(), &b.State());
  EXPECT_NE(&a.State(), &c.State());  // group -1: private
  EXPECT_NE(&a.State(), &d.State());
  int a_changes = 0, b_changes = 0, c_changes = 0;
  CountTokenChanges(a, a_changes);
  CountTokenChanges(b, b_changes);
  CountTokenChanges(c, c_changes);
  a.State().SetToken("t", "r", rtl::Now() + 1);
  a.State().SetToken("t", "r", a.Expires());  // unchanged: no notification
  EXPECT_EQ(b.Token(), "t");
  EXPECT_EQ(a_changes, 1);
  EXPECT_EQ(b_changes, 1);
  EXPECT_EQ(c_changes, 0);
  EXPECT_EQ(a.State().ClassType(), TTestState::ClassRef());
}

TEST(TQZServiceStateTest, BaseStateClassNeverShares) {
  TPlainService a, b;
  a.SetGroup(3);
  b.SetGroup(3);
  EXPECT_NE(&a.State(), &b.State());
}

TEST(TQZServiceStateTest, SetGroupKeepsTheCredentialsOfAnExistingState) {
  TSharedService in_group, moving, alone;
  in_group.SetGroup(5);
  in_group.SetClientId("group-client");
  moving.SetClientId("own-client");
  moving.SetSecret("own-secret");
  moving.SetGroup(5);
  EXPECT_EQ(moving.GetClientId(), "group-client");
  EXPECT_EQ(moving.GetSecret(), "");

  alone.SetClientId("alone-client");
  alone.SetRedirectUrl("http://localhost:1/x");
  alone.SetGroup(6);  // a new, empty state takes the credentials over
  EXPECT_EQ(alone.GetGroup(), 6);
  EXPECT_EQ(alone.GetClientId(), "alone-client");
  EXPECT_EQ(alone.GetRedirectUrl(), "http://localhost:1/x");
}

TEST(TQZRestServiceTest, CredentialSettersClearEachOtherAndResetTheToken) {
  TSharedService service;
  EXPECT_EQ(service.GetRedirectUrl(), "http://localhost:[port]/cb");
  EXPECT_TRUE(service.IsDefaultRedirectUrl());
  service.SetClientId("id");
  service.SetSecret("secret");
  service.State().SetToken("t", "r", 1);
  int changes = 0;
  CountTokenChanges(service, changes);

  service.SetClientId("id");  // unchanged: nothing happens
  EXPECT_EQ(service.Token(), "t");
  service.SetApiKey("key");
  EXPECT_EQ(service.GetClientId(), "");
  EXPECT_EQ(service.GetSecret(), "");
  EXPECT_EQ(service.Token(), "");
  EXPECT_EQ(changes, 1);
  service.SetSecret("s2");
  EXPECT_EQ(service.GetApiKey(), "");
  service.SetRedirectUrl("http://127.0.0.1/");
  EXPECT_FALSE(service.IsDefaultRedirectUrl());
}

TEST(TQZRestServiceTest, LoadingBuffersSettingsUntilLoaded) {
  TSharedService in_group;
  in_group.SetGroup(8);
  TSharedService service;
  service.State().SetToken("t", "", 1);
  service.BeginLoading();
  service.SetApiKey("key");
  service.SetClientId("id");
  service.SetSecret("secret");
  service.SetGroup(8);
  EXPECT_EQ(service.GetClientId(), "id");  // the buffered value
  EXPECT_EQ(service.GetGroup(), 8);
  EXPECT_EQ(service.State().ClientId(), "");  // the state is untouched
  EXPECT_EQ(service.Token(), "t");

  service.Loaded();
  EXPECT_EQ(&service.State(), &in_group.State());
  EXPECT_EQ(in_group.GetClientId(), "id");
  EXPECT_EQ(in_group.GetSecret(), "secret");
  EXPECT_EQ(service.GetApiKey(), "");  // the client id came after the API key
}

TEST(TQZRestServiceTest, DefaultScopesComeFromTheDescriptor) {
  TSharedService service;
  EXPECT_THAT(service.Scopes(), ElementsAre("a", "c"));
  EXPECT_TRUE(service.IsDefaultScopes());
  service.SetScopes({" a ", "c\t"});
  EXPECT_TRUE(service.IsDefaultScopes());
  service.SetScopes({"c", "a"});
  EXPECT_FALSE(service.IsDefaultScopes());
  service.SetScopes({"a"});
  EXPECT_FALSE(service.IsDefaultScopes());
  service.SetDefaultScopes();
  EXPECT_THAT(service.Scopes(), ElementsAre("a", "c"));
}

TEST(TQZServiceStateTest, ScopesOfAllComponentsOnceEachInTableOrder) {
  TSharedService a, b;
  a.SetGroup(9);
  b.SetGroup(9);
  a.SetScopes({"x", " ", "A"});
  b.SetScopes({"a", "y", "X"});
  EXPECT_EQ(a.State().GetScopes(" "), "x A y");
  std::vector<std::string> seen;
  b.State().GetScopes([&](const std::string& scope) { seen.push_back(scope); });
  EXPECT_THAT(seen, ElementsAre("x", "A", "y"));
}

TEST(TQZServiceStateTest, TokenStateFollowsScopesThenExpiry) {
  TSharedService service;
  service.SetScopes({"a", "b"});
  TQZServiceState& state = service.State();
  // Scopes are judged first, even without a token.
  EXPECT_EQ(service.GetTokenState(), TQZServiceTokenState::tsWrongScopes);
  service.SetScopes({});
  EXPECT_EQ(service.GetTokenState(), TQZServiceTokenState::tsExpired);

  service.SetScopes({"a", "b"});
  state.SetToken("t", "", rtl::Now() + 4 * kMinute);
  EXPECT_EQ(service.TokenScopes(), "a b");
  EXPECT_EQ(service.GetTokenState(), TQZServiceTokenState::tsExpired);  // within 5 minutes
  EXPECT_EQ(state.GetTokenState(0), TQZServiceTokenState::tsValid);

  service.SetScopes({"A"});  // granted, letter case aside
  EXPECT_EQ(state.GetTokenState(0), TQZServiceTokenState::tsValid);
  service.SetScopes({"a", "c"});
  EXPECT_EQ(state.GetTokenState(0), TQZServiceTokenState::tsWrongScopes);
  service.SetScopes({});
  EXPECT_EQ(state.GetTokenState(0), TQZServiceTokenState::tsValid);
  state.SetToken("t", "", rtl::Now() - kMinute);
  EXPECT_EQ(state.GetTokenState(0), TQZServiceTokenState::tsExpired);
}

TEST(TQZServiceStateTest, TokenAnswerSetsExpiryAndKeepsRefreshTokenWhenMissing) {
  TPlainService service;
  TQZServiceState& state = service.State();
  const double now = rtl::EncodeDateTime({2024, 3, 30, 12, 0, 0, 0});
  TQZAuthToken answer;
  answer.SetAccessToken(QZString("access"));
  answer.SetRefreshToken(QZString("refresh"));
  answer.SetExpiresIn(QZInteger(3600));
  state.SetToken(now, answer);
  EXPECT_EQ(service.Token(), "access");
  EXPECT_EQ(service.Refresh(), "refresh");
  EXPECT_NEAR(service.Expires(), now + 1.0 / 24, 1.2e-8);

  TQZAuthToken renewed;  // a refresh answer: no refresh token, no expiry
  renewed.SetAccessToken(QZString("access2"));
  state.SetToken(now, renewed);
  EXPECT_EQ(service.Token(), "access2");
  EXPECT_EQ(service.Refresh(), "refresh");
  EXPECT_EQ(service.Expires(),
            rtl::ComposeDateTime(rtl::EncodeDate(9999, 12, 31), rtl::EncodeTime(23, 59, 59, 999)));
  EXPECT_EQ(state.GetTokenState(0), TQZServiceTokenState::tsValid);

  state.SetToken(now, TQZAuthToken());
  EXPECT_EQ(service.Token(), "");
}

TEST(TQZRestServiceTest, CheckAuthParamsNamesWhatIsMissing) {
  TPlainService service;
  EXPECT_THAT([&] { service.CheckAuthParams(); },
              ThrowsMessage<EQZRestError>(StrEq("ClientId is not specified")));
  service.SetClientId("id");
  EXPECT_THAT([&] { service.CheckAuthParams(); },
              ThrowsMessage<EQZRestError>(StrEq("RedirectUrl is not specified")));
  service.SetApiKey("key");
  EXPECT_NO_THROW(service.CheckAuthParams());
}

rtl::Bytes SavedToken(TQZRestService& service) {
  rtl::MemoryStream stream;
  service.SaveToken(stream);
  return stream.TakeData();
}

// The saved token of a component of client "id" holding token "t" and refresh token "r".
rtl::Bytes SavedPlainToken() {
  TPlainService saving;
  saving.SetClientId("id");
  saving.State().SetToken("t", "r", 45000);
  return SavedToken(saving);
}

// A token that lives across a change to summer time expires an hour of real time after
// it was granted (03:30 local, not 02:30), and the token stream keeps the local date-time as it
// always did: eight little-endian bytes of the platform's double.
TEST(TQZServiceStateTest, ExpiryAcrossASummerTimeChangeKeepsTheStreamFormat) {
  testing::ScopedEnvironment zone("TZ", "Europe/Berlin");
  TPlainService service;
  TQZAuthToken answer;
  answer.SetAccessToken(QZString("access"));
  answer.SetExpiresIn(QZInteger(3600));
  service.State().SetToken(rtl::EncodeDateTime({2021, 3, 28, 1, 30, 0, 0}), answer);
  const double expires = rtl::EncodeDateTime({2021, 3, 28, 3, 30, 0, 0});
  EXPECT_EQ(service.Expires(), expires);

  const rtl::Bytes bytes = SavedToken(service);
  rtl::Bytes expiry(8);
  std::memcpy(expiry.data(), &expires, 8);                          // the machine is little-endian
  EXPECT_EQ(rtl::Bytes(bytes.end() - 9, bytes.end() - 1), expiry);  // then the empty scopes
}

TEST(TQZRestServiceTest, EmptyTokenStreamIsFourteenBytes) {
  TPlainService service;
  EXPECT_EQ(SavedToken(service), (rtl::Bytes{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(TQZRestServiceTest, TokenStreamCarriesTokenAndStateTailButNoSecrets) {
  TSharedService saving;
  saving.SetClientId("id");
  saving.SetSecret("secret");
  saving.SetRedirectUrl("http://127.0.0.1/r");
  saving.State().SetToken(std::string(200, 't'), "refresh", 45000.5);
  saving.TestState().tail = "tail";
  const rtl::Bytes bytes = SavedToken(saving);
  EXPECT_EQ(bytes.size(), 1 + 1 + 3 + 2 + 200 + 8 + 8 + 4 + 5u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("secret"), std::string::npos);

  TSharedService loading;
  loading.SetClientId("id");
  int changes = 0;
  CountTokenChanges(loading, changes);
  rtl::MemoryStream stream{rtl::Bytes(bytes)};
  loading.LoadToken(stream);
  EXPECT_EQ(loading.Token(), std::string(200, 't'));
  EXPECT_EQ(loading.Refresh(), "refresh");
  EXPECT_EQ(loading.Expires(), 45000.5);
  EXPECT_EQ(loading.TokenScopes(), "a c");
  EXPECT_EQ(loading.TestState().tail, "tail");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(SavedToken(loading), bytes);  // byte for byte

  rtl::MemoryStream again{rtl::Bytes(bytes)};
  loading.LoadToken(again);
  EXPECT_EQ(changes, 2);  // a load always notifies
}

TEST(TQZRestServiceTest, RejectedOrShortTokenStreamLeavesStateUnchanged) {
  TSharedService saving;
  saving.SetApiKey("key");
  saving.State().SetToken("new", "new-refresh", 45000);
  const rtl::Bytes bytes = SavedToken(saving);

  TSharedService target;
  target.SetApiKey("other");
  target.State().SetToken("old", "old-refresh", 44000);
  const auto load = [&](rtl::Bytes data) {
    rtl::MemoryStream stream(std::move(data));
    target.LoadToken(stream);
  };
  EXPECT_THAT([&] { load(bytes); }, ThrowsMessage<EQZRestError>(StrEq("Invalid API key")));
  target.SetApiKey("key");
  target.State().SetToken("old", "old-refresh", 44000);
  for (std::size_t size : {bytes.size() - 1, bytes.size() - 9, std::size_t{6}}) {
    SCOPED_TRACE(size);
    EXPECT_THROW(load(rtl::Bytes(bytes.begin(), bytes.begin() + size)), rtl::ReadError);
    EXPECT_EQ(target.Token(), "old");
    EXPECT_EQ(target.Refresh(), "old-refresh");
    EXPECT_EQ(target.Expires(), 44000);
  }
  load(bytes);
  EXPECT_EQ(target.Token(), "new");
}

TEST(TQZRestServiceTest, VersionOneStreamSkipsTheApiKeyCheck) {
  TPlainService service;
  service.SetApiKey("key");
  rtl::MemoryStream stream(rtl::Bytes{1, 0, 1, 't', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  service.LoadToken(stream);
  EXPECT_EQ(service.Token(), "t");
  EXPECT_EQ(service.GetApiKey(), "key");
}

TEST(TQZRestServiceTest, TokenFileIsPrivateAndLoadsIntoANewComponent) {
  qz::testing::TempDir dir;
  const std::string file = (dir.path() / "token.bin").string();
  {
    TPlainService saving;
    saving.SetClientId("id");
    saving.State().SetToken("t", "r", 45000);
    saving.SaveToken(file);
  }
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  TPlainService loading;
  loading.SetClientId("id");
  loading.LoadToken(file);
  EXPECT_EQ(loading.Token(), "t");
  EXPECT_THROW(loading.LoadToken((dir.path() / "missing").string()), rtl::FileOpenError);
}

// A save in a folder that takes no file named its lock file, which the caller never asked for.
// It names the token file, as the save itself does once the lock was made before.
TEST(TQZRestServiceTest, ASaveInAFolderThatTakesNoFileNamesTheTokenFile) {
  const qz::testing::ScopedFolderModesHold modes_hold;  // also for root
  qz::testing::TempDir dir;
  const std::string file = (dir.path() / "token.bin").string();
  TPlainService saving;
  saving.SetClientId("id");
  for (const bool lock_made : {false, true}) {
    SCOPED_TRACE(lock_made ? "the lock made before" : "no lock yet");
    saving.State().SetToken(lock_made ? "t2" : "t1", "r", 45000);
    if (lock_made) saving.SaveToken(file);
    saving.State().SetToken("t3", "r", 45000);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0500), 0);
    EXPECT_THAT([&] { saving.SaveToken(file); },
                ThrowsMessage<rtl::FileOpenError>(
                    StrEq("Cannot open file \"" + file + "\". Permission denied")));
    ASSERT_EQ(::chmod(dir.path().c_str(), 0700), 0);
  }
}

// Loading a token from a FIFO fails at once instead of waiting for a writer, and a
// token file others may write is refused; the state keeps its token.
TEST(TQZRestServiceTest, PlantedTokenFilesAreRefused) {
  qz::testing::TempDir dir;
  const std::string fifo = (dir.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string shared = (dir.path() / "shared").string();
  {
    TPlainService saving;
    saving.SetClientId("id");
    saving.State().SetToken("planted", "r", 45000);
    saving.SaveToken(shared);
  }
  ASSERT_EQ(::chmod(shared.c_str(), 0666), 0);
  TPlainService loading;
  loading.SetClientId("id");
  loading.State().SetToken("mine", "r", 45000);
  EXPECT_THROW(loading.LoadToken(fifo), rtl::FileOpenError);
  EXPECT_THROW(loading.LoadToken(shared), rtl::FileOpenError);
  EXPECT_EQ(loading.Token(), "mine");
}

// A token file may hold up to kMaxTokenFileBytes (the state's tail beyond the record
// included); a larger one is refused before anything is stored.
TEST(TQZRestServiceTest, TokenFilesUpToTheirSizeLimitLoad) {
  qz::testing::TempDir dir;
  const std::string file = (dir.path() / "token.bin").string();
  rtl::Bytes bytes = SavedPlainToken();
  bytes.resize(core_internal::kMaxTokenFileBytes);
  rtl::WritePrivateFile(file, bytes);
  TPlainService loading;
  loading.SetClientId("id");
  loading.LoadToken(file);
  EXPECT_EQ(loading.Token(), "t");

  loading.ResetToken();
  bytes.push_back(0);
  rtl::WritePrivateFile(file, bytes);
  EXPECT_THAT([&] { loading.LoadToken(file); },
              ThrowsMessage<rtl::ReadError>(
                  StrEq("Cannot read file \"" + file + "\". It holds more than 1048576 bytes")));
  EXPECT_EQ(loading.Token(), "");
}

// A damaged token file said "Stream read error", "Invalid data version" or, after the right
// version byte, "Invalid API key", naming neither the file nor the damage. A file saved for
// another client is no damage and keeps its text.
TEST(TQZRestServiceTest, DamagedTokenFilesAreNamed) {
  qz::testing::TempDir dir;
  const std::string file = (dir.path() / "token.bin").string();
  const rtl::Bytes good = SavedPlainToken();
  rtl::Bytes nan_expiry = good;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::memcpy(nan_expiry.data() + good.size() - 9, &nan, sizeof nan);
  rtl::Bytes version = good;
  version[0] = 3;
  // The right version byte, then an API key of three bytes, then nothing.
  const rtl::Bytes keyed = {2, 3, 'k', 'e', 'y'};
  const std::string damaged = "The token file \"" + file + "\" is damaged (";
  const std::string malformed = damaged + "it ends early or holds a malformed value)";
  struct Row {
    rtl::Bytes bytes;
    std::string message;
  };
  const Row rows[] = {
      {rtl::Bytes(good.begin(), good.end() - 1), malformed},
      {{}, malformed},
      {nan_expiry, malformed},
      {keyed, malformed},
      {version, damaged + "Invalid data version)"},
  };
  TPlainService loading;
  loading.SetClientId("id");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    rtl::WritePrivateFile(file, row.bytes);
    EXPECT_THAT([&] { loading.LoadToken(file); },
                ThrowsMessage<std::exception>(StrEq(row.message)));
  }
  EXPECT_THROW(loading.LoadToken(file), EQZRestError);  // of the kind it was
  loading.SetClientId("other");
  rtl::WritePrivateFile(file, good);
  EXPECT_THAT([&] { loading.LoadToken(file); },
              ThrowsMessage<EQZRestError>(StrEq("Invalid client-id")));
  EXPECT_EQ(loading.Token(), "");
}

// A process whose refresh token was refused saved its token without one over the newer token
// another process had saved to the shared file meanwhile; one that marked its token expired put
// back the refresh token it had read. A save that holds less, or still holds what another writer
// replaced since, leaves a file that changed since it was loaded or saved; over a file that did
// not change, it goes as before.
TEST(TQZRestServiceTest, ASaveThatHoldsLessLeavesAFileThatChanged) {
  qz::testing::TempDir dir;
  const std::string file = (dir.path() / "token.bin").string();
  TPlainService first, second;
  for (TPlainService* process : {&first, &second}) process->SetClientId("id");
  const auto saved_refresh = [&] {
    TPlainService reader;
    reader.SetClientId("id");
    reader.LoadToken(file);
    return reader.Refresh();
  };
  first.State().SetToken("t1", "r1", 45000);
  first.SaveToken(file);
  second.LoadToken(file);
  first.State().SetToken("t2", "r2", 45001);
  first.SaveToken(file);

  second.State().SetToken("t1", "r1", 0);  // marked expired, as it was read
  second.SaveToken(file);
  EXPECT_EQ(saved_refresh(), "r2");
  second.State().SetToken("t1", "", 45000);  // its refresh token was refused
  second.SaveToken(file);
  EXPECT_EQ(saved_refresh(), "r2");
  second.ResetToken();
  second.SaveToken(file);
  EXPECT_EQ(saved_refresh(), "r2");

  second.State().SetToken("t3", "r3", 45002);  // holds as much: saved
  second.SaveToken(file);
  EXPECT_EQ(saved_refresh(), "r3");
  second.ResetToken();  // a sign-out over a file that did not change since reaches it
  second.SaveToken(file);
  EXPECT_EQ(saved_refresh(), "");
}

class TBrokenService : public TQZRestService {
 public:
  static TQZTypeNode type_node;
  static TQZTypeNode missing_node;
  TBrokenService() : TQZRestService(type_node, nullptr) {}
};
const TQZTypeInfo* MissingType() { return TQZTypeInfo::GetRef(TBrokenService::missing_node); }
constexpr TQZRef kBrokenRefs[] = {TQZRef(&TQZServiceState::ClassRef), "127.0.0.1:9",
                                  TQZRef(&MissingType)};
constinit TQZTypeNode TBrokenService::type_node{"QZ.Test.TBrokenService", "R<.stt>@<.svr>@<Op>@V",
                                                kBrokenRefs};
constinit TQZTypeNode TBrokenService::missing_node{"QZ.Test.TMissing"};

TEST(TQZRestServiceTest, UnregisteredTypeNamesTheComponentClass) {
  TQZRestService* before = TQZRestService::First();
  EXPECT_THAT([] { TBrokenService broken; },
              ThrowsMessage<EQZInvalidType>(EndsWith(" (TBrokenService)")));
  EXPECT_EQ(TQZRestService::First(), before);
}

}  // namespace
}  // namespace qz
