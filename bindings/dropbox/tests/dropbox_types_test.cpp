// The Dropbox data classes against answers shaped like the service's: subtypes chosen by ".tag",
// unions with and without values, struct tags written into the union's own object, and the
// property ids of derived classes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "bindings/dropbox/QZ.Connection.DropBoxTypes.h"
#include "bindings/dropbox/internal/dropbox_generated.h"
#include "platform/rtl/date_time.h"
#include "tests/support/scoped_environment.h"

namespace qz {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// A new value of T decoded from JSON text (null for JSON null or text that is not JSON).
template <class T>
std::unique_ptr<T> Decode(std::string_view json) {
  TQZVariable v;
  TypeOf<T>()->DecodeJson(json, v);
  return std::unique_ptr<T>(TQZValueTraits<T>::Load(v));
}

// The unformatted JSON text of a value.
template <class T>
std::string Encode(T& value) {
  TQZVariable v;
  if constexpr (std::derived_from<T, QZUnion>) {
    v.data.p = static_cast<QZUnion*>(&value);
  } else {
    v.data.p = static_cast<QZObject*>(&value);
  }
  v.has_value = true;
  return TypeOf<T>()->EncodeJson(v);
}

// A folder listing as the service sends it: each entry names its kind by a leading ".tag".
constexpr std::string_view kListFolder = R"({
  "entries": [
    {".tag": "file", "name": "Prime_Numbers.txt", "id": "id:a4ayc_80_OEAAAAAAAAAXw",
     "client_modified": "2015-05-12T15:50:38Z", "server_modified": "2015-05-12T15:50:38Z",
     "rev": "a1c10ce0dd78", "size": 7212, "path_lower": "/homework/math/prime_numbers.txt",
     "path_display": "/Homework/math/Prime_Numbers.txt",
     "media_info": {".tag": "metadata",
                    "metadata": {".tag": "video", "dimensions": {"height": 1500, "width": 1500},
                                 "duration": 1000}},
     "sharing_info": {"read_only": true, "parent_shared_folder_id": "84528192421"},
     "has_explicit_shared_members": false, "content_hash": "e3b0c44298fc1c149afbf4c8996fb924"},
    {".tag": "folder", "name": "math", "id": "id:a4ayc_80_OEAAAAAAAAAXz",
     "path_lower": "/homework/math", "path_display": "/Homework/math",
     "sharing_info": {"read_only": false, "parent_shared_folder_id": "84528192421",
                      "traverse_only": false, "no_access": false}},
    {".tag": "deleted", "name": "old.txt", "path_lower": "/homework/old.txt",
     "path_display": "/Homework/old.txt"}
  ],
  "cursor": "ZtkX9_EHj3x7PMkVuFIhwKYXEpwpLwyxp9vMKomUhllil9q7eWiAu", "has_more": false
})";

TEST(DropBoxTypesTest, FolderEntriesDecodeIntoTheSubtypeTheirTagNames) {
  auto result = Decode<TQZListFolderResult>(kListFolder);
  ASSERT_NE(result, nullptr);
  QZList<TQZMetadata> entries = result->GetEntries();
  ASSERT_EQ(entries.Count(), 3);
  auto* file = dynamic_cast<TQZFileMetadata*>(entries[0]);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetName().Value(), "Prime_Numbers.txt");
  EXPECT_EQ(file->GetPathDisplay().Value(), "/Homework/math/Prime_Numbers.txt");
  EXPECT_EQ(file->GetSize().Value(), 7212);
  EXPECT_EQ(file->GetClientModified().Value(),
            rtl::ComposeDateTime(rtl::EncodeDate(2015, 5, 12), rtl::EncodeTime(15, 50, 38, 0)));
  EXPECT_EQ(file->GetSharingInfo()->GetReadOnly().Value(), true);
  auto* video = dynamic_cast<TQZVideoMetadata*>(file->GetMediaInfo()->GetMetadata());
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->GetDuration().Value(), 1000);
  EXPECT_EQ(video->GetDimensions()->GetWidth().Value(), 1500);

  auto* folder = dynamic_cast<TQZFolderMetadata*>(entries[1]);
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->GetPathLower().Value(), "/homework/math");
  EXPECT_EQ(folder->GetSharingInfo()->GetParentSharedFolderId().Value(), "84528192421");
  auto* deleted = dynamic_cast<TQZDeletedMetadata*>(entries[2]);
  ASSERT_NE(deleted, nullptr);
  EXPECT_EQ(deleted->GetName().Value(), "old.txt");
  EXPECT_EQ(result->GetCursor().Value(), "ZtkX9_EHj3x7PMkVuFIhwKYXEpwpLwyxp9vMKomUhllil9q7eWiAu");
  EXPECT_EQ(result->GetHasMore().Value(), false);
}

TEST(DropBoxTypesTest, SubtypeTagCountsOnlyAsTheFirstMember) {
  struct Row {
    std::string_view json;
    bool is_team;  // else a plain TQZRootInfo
  };
  const Row kRows[] = {
      {R"({".tag": "team", "root_namespace_id": "7", "home_namespace_id": "1", "home_path": "/A"})",
       true},
      {R"({"root_namespace_id": "7", ".tag": "team", "home_path": "/A"})", false},
      {R"({".tag": "partner", "root_namespace_id": "7"})", false},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.json);
    auto info = Decode<TQZRootInfo>(row.json);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetRootNamespaceId().Value(), "7");
    EXPECT_EQ(dynamic_cast<TQZTeamRootInfo*>(info.get()) != nullptr, row.is_team);
    EXPECT_EQ(typeid(*info) == typeid(TQZRootInfo), !row.is_team);
  }
  auto account = Decode<TQZFullAccount>(
      R"({"account_id": "dbid:AAH4f99", "root_info": {".tag": "user", "root_namespace_id": "3",
          "home_namespace_id": "3"}, "account_type": {".tag": "basic"}, "country": "US"})");
  EXPECT_NE(dynamic_cast<TQZUserRootInfo*>(account->GetRootInfo()), nullptr);
  EXPECT_EQ(account->GetCountry().Value(), "US");
  EXPECT_TRUE(account->GetAccountType()->GetIsBasic());
  EXPECT_THAT([&] { account->GetAccountType()->GetIsPro(); },
              ThrowsMessage<EQZInvalidTag>(StrEq("Invalid union tag data read")));
}

TEST(DropBoxTypesTest, SubtypesAreWrittenWithTheirTagFirstOnlyThroughTheBase) {
  auto team = std::make_unique<TQZTeamRootInfo>();
  team->SetHomePath("/Team");
  team->SetRootNamespaceId("7");
  TQZFullAccount account;
  account.SetRootInfo(std::move(team));
  EXPECT_EQ(
      Encode(account),
      R"({ "root_info": { ".tag": "team",  "root_namespace_id": "7",  "home_path": "\/Team" } })");

  TQZCreateFolderResult created;  // its metadata is declared TQZFolderMetadata itself
  auto folder = std::make_unique<TQZFolderMetadata>();
  folder->SetName("math");
  created.SetMetadata(std::move(folder));
  EXPECT_EQ(Encode(created), R"({ "metadata": { "name": "math" } })");
  auto decoded = Decode<TQZCreateFolderResult>(R"({"metadata": {".tag": "folder", "name": "m"}})");
  EXPECT_EQ(decoded->GetMetadata()->GetName().Value(), "m");
}

TEST(DropBoxTypesTest, NewObjectsReadEmptyUnionsAndNullObjects) {
  TQZFullAccount account;
  EXPECT_EQ(account.GetTeam(), nullptr);
  ASSERT_NE(account.GetAccountType(), nullptr);
  EXPECT_TRUE(account.GetAccountType()->IsEmpty());
  EXPECT_EQ(Encode(account), "{}");

  TQZCommitInfo commit;
  commit.SetPath("/Homework/math/Matrices.txt");  // the builder writes "/" as "\/"
  commit.GetMode()->SetIsAdd(true);
  EXPECT_EQ(Encode(commit),
            R"({ "path": "\/Homework\/math\/Matrices.txt",  "mode": { ".tag": "add" } })");
}

TEST(DropBoxTypesTest, UnionValuesTravelBesideOrUnderTheTag) {
  TQZWriteMode mode;
  mode.SetUpdate("a1c10ce0dd78");
  EXPECT_EQ(Encode(mode), R"({ ".tag": "update",  "update": "a1c10ce0dd78" })");
  mode.SetIsOverwrite(true);
  EXPECT_EQ(Encode(mode), R"({ ".tag": "overwrite" })");

  TQZSpaceAllocation allocation;
  auto team = std::make_unique<TQZTeamSpaceAllocation>();
  team->SetUsed(10);
  team->SetAllocated(100);
  allocation.SetTeam(std::move(team));
  EXPECT_EQ(Encode(allocation), R"({ ".tag": "team",  "used": 10,  "allocated": 100 })");
  auto usage = Decode<TQZSpaceUsage>(
      R"({"used": 314159265, "allocation": {".tag": "individual", "allocated": 10000000000}})");
  EXPECT_EQ(usage->GetUsed().Value(), 314159265);
  EXPECT_EQ(usage->GetAllocation()->GetIndividual()->GetAllocated().Value(), 10000000000);

  TQZMemberSelector member;
  member.SetEmail("justin@example.com");
  EXPECT_EQ(Encode(member), R"({ ".tag": "email",  "email": "justin@example.com" })");

  TQZTemplateFilterBase filter;
  QZList<QZString> ids;
  ids.Add(QZString("ptid:1a5n2i6d3OYEAAAAAAAAAYa"));
  ids.Add(QZString("ptid:2"));
  filter.SetFilterSome(ids);
  EXPECT_EQ(
      Encode(filter),
      R"({ ".tag": "filter_some",  "filter_some": [ "ptid:1a5n2i6d3OYEAAAAAAAAAYa",  "ptid:2" ] })");

  TQZPropertyType string_type;
  string_type.SetIsString(true);
  EXPECT_EQ(Encode(string_type), R"({ ".tag": "string" })");
}

TEST(DropBoxTypesTest, StructTagsCarryTheMembersWithoutATagOfTheirOwn) {
  constexpr std::string_view kEntry =
      R"({".tag": "success", "name": "a.txt", "id": "id:1", "size": 3, "rev": "015"})";
  auto entry = Decode<TQZUploadSessionFinishBatchResultEntry>(kEntry);
  ASSERT_NE(entry, nullptr);
  TQZFileMetadata* file = entry->GetSuccess();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->GetName().Value(), "a.txt");
  EXPECT_EQ(file->GetSize().Value(), 3);
  EXPECT_EQ(Encode(*entry),
            R"({ ".tag": "success",  "name": "a.txt",  "id": "id:1",  "rev": "015",  "size": 3 })");
  EXPECT_THAT([&] { entry->GetFailure(); },
              ThrowsMessage<EQZInvalidTag>(StrEq("Invalid union tag data read")));

  auto status = Decode<TQZShareFolderJobStatus>(
      R"({".tag": "complete", "access_type": {".tag": "owner"}, "is_inside_team_folder": false,
          "name": "dir", "shared_folder_id": "84528192421", "time_invited": "2016-01-20T00:00:00Z"})");
  ASSERT_NE(status->GetComplete(), nullptr);
  EXPECT_EQ(status->GetComplete()->GetName().Value(), "dir");
  EXPECT_EQ(status->GetComplete()->GetSharedFolderId().Value(), "84528192421");
  EXPECT_TRUE(status->GetComplete()->GetAccessType()->GetIsOwner());

  auto failed = Decode<TQZShareFolderJobStatus>(
      R"({".tag": "failed", "failed": {".tag": "bad_path", "bad_path": {".tag": "is_file"}}})");
  EXPECT_TRUE(failed->GetFailed()->GetBadPath()->GetIsIsFile());

  auto reason = Decode<TQZPermissionDeniedReason>(
      R"({".tag": "insufficient_plan", "message": "Upgrade", "upsell_url": "https://x"})");
  EXPECT_EQ(reason->GetInsufficientPlan()->GetMessage().Value(), "Upgrade");
  EXPECT_EQ(reason->GetInsufficientPlan()->GetUpsellUrl().Value(), "https://x");
}

TEST(DropBoxTypesTest, UnionsRefuseTagsTheyDoNotList) {
  const std::string_view kRows[] = {
      R"({".tag": "enterprise"})",     // a tag added by the service later
      R"({"x": 1, ".tag": "basic"})",  // the tag is not the first member
      R"({".tag": 7})",                // not a string
      R"({})",
  };
  for (std::string_view json : kRows) {
    SCOPED_TRACE(json);
    EXPECT_THAT(
        [&] { Decode<TQZAccountType>(json); },
        ThrowsMessage<EQZNotFoundError>(StrEq("Union tag is not found or has invalid value")));
  }
  EXPECT_THAT([] { Decode<TQZFullAccount>(R"({"account_type": "basic"})"); },
              ThrowsMessage<rtl::ConvertError>(
                  StrEq(R"('"basic"' is not a valid object in member account_type)")));
  auto pending = Decode<TQZMediaInfo>(R"({".tag": "pending"})");
  EXPECT_TRUE(pending->GetIsPending());
  EXPECT_TRUE(Decode<TQZWriteMode>(R"({".tag": "update", "update": null})")->IsEmpty());
}

TEST(DropBoxTypesTest, DerivedClassesNumberTheirPropertiesByLevel) {
  auto members = Decode<TQZSharedFileMembers>(
      R"({"users": [{"access_type": {".tag": "viewer"}, "permissions": [], "initials": "JD",
          "is_inherited": false, "user": {"account_id": "dbid:A", "email": "j@example.com",
          "display_name": "J D", "same_team": true, "team_member_id": "dbmid:A"},
          "time_last_seen": "2016-01-20T00:00:00Z"}], "groups": [], "invitees": []})");
  ASSERT_EQ(members->GetUsers().Count(), 1);
  TQZUserFileMembershipInfo* user = members->GetUsers()[0];
  EXPECT_TRUE(user->GetAccessType()->GetIsViewer());
  EXPECT_EQ(user->GetInitials().Value(), "JD");
  EXPECT_EQ(user->GetIsInherited().Value(), false);
  EXPECT_EQ(user->GetUser()->GetAccountId().Value(), "dbid:A");
  EXPECT_EQ(user->GetUser()->GetSameTeam().Value(), true);
  EXPECT_EQ(user->GetTimeLastSeen().Value(),
            rtl::ComposeDateTime(rtl::EncodeDate(2016, 1, 20), rtl::EncodeTime(0, 0, 0, 0)));

  struct Row {
    const TQZTypeNode* node;
    std::string_view prop;
    int id;
  };
  const Row kRows[] = {
      {&TQZUserFileMembershipInfo::type_node, "time_last_seen", 512},
      {&TQZUserFileMembershipInfo::type_node, "user", 256},
      {&TQZUserFileMembershipInfo::type_node, "access_type", 0},
      {&TQZUserRootInfo::type_node, "home_namespace_id", 1},
      {&TQZFullAccount::type_node, "country", 256},
      {&TQZCreateFolderResult::type_node, "metadata", 256},
      {&TQZRelocationArg::type_node, "allow_shared_folder", 256},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.prop);
    auto* type = static_cast<const QZObject::TTypeInfo*>(TQZTypeInfo::GetRef(*row.node));
    ASSERT_NE(type->GetPropByName(row.prop), nullptr);
    EXPECT_EQ(type->GetPropByName(row.prop)->id, row.id);
  }
}

TEST(DropBoxTypesTest, LinkExpiryWritesItsDateTimeAsADropboxTimestamp) {
  testing::ScopedEnvironment zone("TZ", "<-03>3");
  TQZLinkExpiry expiry;
  expiry.SetSetExpiry(
      rtl::ComposeDateTime(rtl::EncodeDate(2024, 3, 1), rtl::EncodeTime(12, 30, 0, 0)));
  const std::string json = Encode(expiry);
  EXPECT_EQ(json, R"({ ".tag": "set_expiry",  "set_expiry": "2024-03-01T15:30:00Z" })");
  auto back = Decode<TQZLinkExpiry>(json);
  EXPECT_EQ(back->GetSetExpiry().Value(), expiry.GetSetExpiry().Value());
  expiry.SetIsRemoveExpiry(true);
  EXPECT_EQ(Encode(expiry), R"({ ".tag": "remove_expiry" })");
}

// Every data class parses, and a new instance encodes and decodes back.
TEST(DropBoxTypesTest, EveryDataClassParsesAndRoundTrips) {
  const auto nodes = dropbox_internal::DataTypeNodes();
  ASSERT_EQ(nodes.size(), 304u);
  int structs = 0, unions = 0;
  for (const TQZTypeNode* node : nodes) {
    SCOPED_TRACE(node->name);
    const TQZTypeInfo* type = TQZTypeInfo::GetRef(*node);
    if (type->Kind() == vkObject) {
      ++structs;
      auto object = static_cast<const QZObject::TTypeInfo*>(type)->CreateInstance();
      TQZVariable v;
      v.data.p = object.get();
      v.has_value = true;
      EXPECT_EQ(type->EncodeJson(v), "{}");
      TQZVariable back;
      EXPECT_TRUE(type->DecodeJson("{}", back));
      type->ClearVariable(back);
    } else {
      ASSERT_EQ(type->Kind(), vkUnion);
      ++unions;
      auto* union_type = static_cast<const QZUnion::TTypeInfo*>(type);
      EXPECT_EQ(union_type->TagField(), ".tag");
      const std::string json = R"({".tag": ")" + std::string(union_type->Tags()[0].name) + "\"}";
      TQZVariable back;
      if (!union_type->Tags()[0].type) {
        EXPECT_TRUE(type->DecodeJson(json, back));
        EXPECT_EQ(type->EncodeJson(back),
                  R"({ ".tag": ")" + std::string(union_type->Tags()[0].name) + "\" }");
      }
      type->ClearVariable(back);
    }
  }
  EXPECT_EQ(structs, 211);
  EXPECT_EQ(unions, 93);
}

}  // namespace
}  // namespace qz
