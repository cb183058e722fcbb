#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/http/http_errors.h"
#include "platform/rtl/stream.h"
#include "tests/support/temp_dir.h"
#include "wrappers/QZ.CWrappers.GooglePeople.h"
#include "wrappers/tests/fake_people.h"
#include "wrappers/tests/fake_request_text.h"
#include "wrappers/tests/operation_errors.h"
#include "wrappers/tests/wrapper_on_fake.h"

namespace qz {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
using Person = testing::FakePeople::Person;
using TSetProp = TQZGPeopleWrapper::TSetProp;

constexpr char kMainMask[] = "names,photos,urls,metadata";
constexpr char kLazyMask[] = "addresses,emailAddresses,ageRanges,genders,nicknames,phoneNumbers";

// A person with one entry of every field, the first name marked primary and verified.
Person FullPerson(const std::string& resource_name, const std::string& given) {
  Person person(resource_name);
  person
      .With("names", R"([{"metadata":{"primary":true,"verified":true},"displayName":")" + given +
                         R"( Doe","familyName":"Doe","givenName":")" + given +
                         R"(","middleName":"Q","displayNameLastFirst":"Doe, )" + given + R"("}])")
      .With("photos", R"([{"metadata":{"primary":true},"url":"https://photos.example/a.jpg"}])")
      .With("urls", R"([{"value":"https://home.example/","formattedType":"Home Page"}])")
      .With("addresses", R"([{"metadata":{"verified":true},"formattedType":"Home",
          "formattedValue":"1 Main St","postalCode":"12345","extendedAddress":"Apt 2",
          "country":"Germany","city":"Berlin","poBox":"PB 7","countryCode":"DE",
          "region":"BE","streetAddress":"1 Main St","type":"home"}])")
      .With("emailAddresses",
            R"([{"value":"a@example.com","formattedType":"Work","displayName":"A"}])")
      .With("genders", R"([{"value":"female","formattedValue":"Female"}])")
      .With("nicknames", R"([{"value":"Al"},{"value":"Ali"}])")
      .With("phoneNumbers",
            R"([{"value":"030 123","canonicalForm":"+4930123","formattedType":"Mobile"}])");
  person.age_range = "TWENTY_ONE_OR_OLDER";
  return person;
}

// A People wrapper with an API key and its host sent to the fake.
struct PeopleFixture {
  PeopleFixture() {
    testing::SendToFake(wrapper, people.Address());
    wrapper.SetApiKey("key");
  }
  testing::RecordedRequest Last() { return people.Server().LastRequest(); }
  std::size_t Count() { return people.Server().RequestCount(); }

  testing::FakePeople people;
  TQZGPeopleWrapper wrapper;
};

std::string FileText(const std::filesystem::path& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

TEST(TQZGPeopleWrapperTest, UserProfileReadsEverythingWithOneRequest) {
  PeopleFixture f;
  f.people.SetMe(FullPerson("people/me", "Ann"));
  const TQZGPerson me = f.wrapper.UserProfile();
  ASSERT_EQ(f.Count(), 1u);
  EXPECT_THAT(f.Last().target, HasSubstr("/v1/people/me?"));
  EXPECT_EQ(testing::QueryValue(f.Last().target, "personFields"),
            std::string(kMainMask) + "," + kLazyMask);

  EXPECT_EQ(me.GetId(), "people/me");
  ASSERT_EQ(me.GetNames().size(), 1u);
  const TQZPersonName name = me.GetNames()[0];
  EXPECT_EQ(name.DisplayName(), "Ann Doe");
  EXPECT_EQ(name.FamilyName(), "Doe");
  EXPECT_EQ(name.MiddleName(), "Q");
  EXPECT_EQ(name.GivenName(), "Ann");
  EXPECT_EQ(name.DisplayNameLastFirst(), "Doe, Ann");
  EXPECT_TRUE(name.IsPrimary());
  EXPECT_TRUE(name.IsVerified());
  EXPECT_EQ(me.GetPhotos()[0].Url(), "https://photos.example/a.jpg");
  EXPECT_EQ(me.GetUrls()[0].Value(), "https://home.example/");

  const TQZPersonAddress address = me.GetAddresses().at(0);
  EXPECT_EQ(address.FormattedType(), "Home");
  EXPECT_EQ(address.FormattedValue(), "1 Main St");
  EXPECT_EQ(address.PostalCode(), "12345");
  EXPECT_EQ(address.ExtendedAddress(), "Apt 2");
  EXPECT_EQ(address.Country(), "Germany");
  EXPECT_EQ(address.CountryCode(), "DE");
  EXPECT_EQ(address.City(), "Berlin");
  EXPECT_EQ(address.PoBox(), "PB 7");
  EXPECT_EQ(address.Region(), "BE");
  EXPECT_EQ(address.StreetAddress(), "1 Main St");
  EXPECT_TRUE(address.IsVerified());
  EXPECT_FALSE(address.IsPrimary());
  const TQZPersonEmail email = me.GetEmailAddresses().at(0);
  EXPECT_EQ(email.Value(), "a@example.com");
  EXPECT_EQ(email.FormattedType(), "Work");
  EXPECT_EQ(email.DisplayName(), "A");
  EXPECT_EQ(me.GetGenders().at(0).Value(), "female");
  EXPECT_EQ(me.GetGenders().at(0).FormattedValue(), "Female");
  ASSERT_EQ(me.GetNicknames().size(), 2u);
  EXPECT_EQ(me.GetNicknames()[1].Value(), "Ali");
  const TQZPersonPhone phone = me.GetPhoneNumbers().at(0);
  EXPECT_EQ(phone.Value(), "030 123");
  EXPECT_EQ(phone.CanonicalForm(), "+4930123");
  EXPECT_EQ(phone.FormattedType(), "Mobile");
  EXPECT_EQ(me.GetAgeRange(), TQZGPersonAgeRange::parTwentyOneOrOlder);
  EXPECT_EQ(f.Count(), 1u);
}

TEST(TQZGPeopleWrapperTest, ContactDetailsAreReadOnFirstUseWithTheDetailsMaskOnly) {
  PeopleFixture f;
  f.people.AddContact(FullPerson("people/c1", "Ann"));
  f.people.AddContact(FullPerson("people/c2", "Bob"));
  const std::vector<TQZGPerson> contacts = f.wrapper.Connections();
  ASSERT_EQ(contacts.size(), 2u);
  EXPECT_THAT(f.Last().target, HasSubstr("/v1/people/me/connections?"));
  EXPECT_EQ(testing::QueryValue(f.Last().target, "personFields"), kMainMask);
  EXPECT_THAT(f.Last().target, Not(HasSubstr("pageSize")));
  EXPECT_EQ(contacts[0].GetId(), "people/c1");
  EXPECT_EQ(contacts[1].GetNames()[0].GivenName(), "Bob");
  EXPECT_FALSE(contacts[0].FData->FLazyProps);

  const TQZGPerson copy = contacts[0];
  EXPECT_EQ(copy.GetAddresses().at(0).City(), "Berlin");
  ASSERT_EQ(f.Count(), 2u);
  EXPECT_THAT(f.Last().target, HasSubstr("/v1/people/c1?"));
  EXPECT_EQ(testing::QueryValue(f.Last().target, "personFields"), kLazyMask);
  EXPECT_EQ(contacts[0].GetPhoneNumbers().at(0).Value(), "030 123");
  EXPECT_EQ(contacts[0].GetAgeRange(), TQZGPersonAgeRange::parTwentyOneOrOlder);
  EXPECT_EQ(f.Count(), 2u);
  EXPECT_EQ(contacts[0].GetNames()[0].GivenName(), "Ann");  // main fields untouched
  EXPECT_FALSE(contacts[1].FData->FLazyProps);
}

TEST(TQZGPeopleWrapperTest, EntryFlagsComeFromMetadataOnly) {
  PeopleFixture f;
  Person me("people/me");
  me.With("names", R"([{"displayName":"none"},{"displayName":"empty","metadata":{}},
      {"displayName":"primary","metadata":{"primary":true}},
      {"displayName":"verified","metadata":{"verified":true,"primary":false}}])");
  f.people.SetMe(me);
  const auto names = f.wrapper.UserProfile().GetNames();
  ASSERT_EQ(names.size(), 4u);
  struct Row {
    bool primary, verified;
  };
  const Row kRows[] = {{false, false}, {false, false}, {true, false}, {false, true}};
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i].DisplayName());
    EXPECT_EQ(names[i].IsPrimary(), kRows[i].primary);
    EXPECT_EQ(names[i].IsVerified(), kRows[i].verified);
  }
}

TEST(TQZGPeopleWrapperTest, AgeRangesAreReadByExactText) {
  struct Row {
    const char* text;
    TQZGPersonAgeRange range;
  };
  const Row kRows[] = {
      {"AGE_RANGE_UNSPECIFIED", TQZGPersonAgeRange::parUnspecified},
      {"LESS_THAN_EIGHTEEN", TQZGPersonAgeRange::parparEighteen},
      {"EIGHTEEN_TO_TWENTY", TQZGPersonAgeRange::parEighteenToTwenty},
      {"TWENTY_ONE_OR_OLDER", TQZGPersonAgeRange::parTwentyOneOrOlder},
      {"", TQZGPersonAgeRange::parUnspecified},
      {"eighteen_to_twenty", TQZGPersonAgeRange::parUnspecified},
      {"OLD", TQZGPersonAgeRange::parUnspecified},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(TQZGPeopleWrapper::StrToAgeRange(row.text), row.range);
  }
  EXPECT_EQ(TQZGPeopleWrapper::MakeFieldsMask({}), "");
  EXPECT_EQ(TQZGPeopleWrapper::MakeFieldsMask({TSetProp::spLazy}), kLazyMask);
}

// An answer with only "ageRanges", the field that replaced the single "ageRange", read as
// parUnspecified.
TEST(TQZGPeopleWrapperTest, AgeRangeIsReadFromTheListWhereTheSingleFieldIsAbsent) {
  PeopleFixture f;
  for (const bool only_list : {true, false}) {
    SCOPED_TRACE(only_list);
    Person me("people/me");
    me.age_range = "EIGHTEEN_TO_TWENTY";
    me.age_ranges_only = only_list;
    f.people.SetMe(me);
    EXPECT_EQ(f.wrapper.UserProfile().GetAgeRange(), TQZGPersonAgeRange::parEighteenToTwenty);
  }
  f.people.SetMe(Person("people/me"));
  EXPECT_EQ(f.wrapper.UserProfile().GetAgeRange(), TQZGPersonAgeRange::parUnspecified);
}

TEST(TQZGPeopleWrapperTest, SortChoicesAskTheServiceForThatOrder) {
  PeopleFixture f;
  f.people.AddContact(FullPerson("people/c2", "Bob"));
  f.people.AddContact(FullPerson("people/c1", "Ann"));
  struct Row {
    TQZGPeopleSort sort;
    const char* order;
  };
  const Row kRows[] = {
      {TQZGPeopleSort::gpsDefault, ""},
      {TQZGPeopleSort::gpsLastModified, "LAST_MODIFIED_ASCENDING"},
      {TQZGPeopleSort::gpsFirstName, "FIRST_NAME_ASCENDING"},
      {TQZGPeopleSort::gpsLastName, "LAST_NAME_ASCENDING"},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.order);
    std::vector<std::string> ids;
    f.wrapper.Connections(row.sort, [&ids](const TQZGPerson& p) { ids.push_back(p.GetId()); });
    EXPECT_EQ(testing::QueryValue(f.Last().target, "sortOrder"), row.order);
    EXPECT_EQ(ids, (std::vector<std::string>{"people/c2", "people/c1"}));  // answer order
    EXPECT_EQ(f.wrapper.Connections(row.sort).size(), 2u);
    EXPECT_EQ(testing::QueryValue(f.Last().target, "sortOrder"), row.order);
  }
  int calls = 0;
  f.wrapper.Connections([&calls](const TQZGPerson&) { ++calls; });
  EXPECT_EQ(calls, 2);
  EXPECT_THAT(f.Last().target, Not(HasSubstr("sortOrder")));
}

// 130 contacts listed 100: only the first page was read.
TEST(TQZGPeopleWrapperTest, ConnectionsFollowEveryPageInTheSortAskedFor) {
  PeopleFixture f;
  for (int i = 0; i < 5; ++i) f.people.AddContact(FullPerson("people/c" + std::to_string(i), "N"));
  f.people.SetPageSize(2);
  const auto people = f.wrapper.Connections(TQZGPeopleSort::gpsFirstName);
  ASSERT_EQ(people.size(), 5u);
  EXPECT_EQ(people[4].GetId(), "people/c4");
  const auto requests = f.people.Server().Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(testing::QueryValue(requests[0].target, "pageToken"), "");
  EXPECT_EQ(testing::QueryValue(requests[2].target, "pageToken"), "p4");
  EXPECT_EQ(testing::QueryValue(requests[2].target, "sortOrder"), "FIRST_NAME_ASCENDING");
  EXPECT_EQ(testing::QueryValue(requests[2].target, "personFields"), kMainMask);
}

// A contact that the service gave without its resourceName failed the whole listing; it is left
// out, as a contact that can be neither told from another nor read again, and the others are
// listed.
TEST(TQZGPeopleWrapperTest, AContactWithoutItsNameIsLeftOut) {
  PeopleFixture f;
  f.people.AddContact(FullPerson("people/c1", "Ann"));
  f.people.AddContact(FullPerson("", "Nobody"));
  f.people.AddContact(FullPerson("people/c2", "Bob"));
  f.people.SetPageSize(2);
  std::vector<std::string> ids;
  for (const TQZGPerson& person : f.wrapper.Connections()) ids.push_back(person.GetId());
  EXPECT_THAT(ids, ::testing::ElementsAre("people/c1", "people/c2"));
}

TEST(TQZGPeopleWrapperTest, PhotoDownloadsWithoutTokenToStreamAndFile) {
  PeopleFixture f;
  f.people.AddPhoto("ann.jpg", std::string("\xff\xd8\0jpeg", 7));
  TQZPersonPhoto photo;
  photo.FUrl = f.people.PhotoUrl("ann.jpg");
  rtl::MemoryStream stream;
  photo.Download(stream);
  EXPECT_EQ(testing::Text(stream), std::string("\xff\xd8\0jpeg", 7));
  EXPECT_THAT(f.Last().target, StrEq("/photos/ann.jpg"));
  EXPECT_THAT(f.Last().Header("Authorization"), IsEmpty());

  testing::TempDir dir;
  const auto target = dir.path() / "ann.jpg";
  std::ofstream(target) << "old";
  photo.Download(target.string());
  EXPECT_EQ(FileText(target), std::string("\xff\xd8\0jpeg", 7));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(TQZGPeopleWrapperTest, MissingPhotoRaisesTheCoreErrorAndKeepsAnExistingFile) {
  PeopleFixture f;
  TQZPersonPhoto photo;
  photo.FUrl = f.people.PhotoUrl("gone.jpg");
  rtl::MemoryStream stream;
  try {
    photo.Download(stream);
    ADD_FAILURE() << "nothing thrown";
  } catch (const EQZHttpError& e) {
    EXPECT_EQ(e.StatusCode(), 404);
  }
  EXPECT_EQ(stream.Size(), 0);

  testing::TempDir dir;
  const auto target = dir.path() / "gone.jpg";
  std::ofstream(target) << "local";
  EXPECT_THROW(photo.Download(target.string()), EQZHttpError);
  EXPECT_EQ(FileText(target), "local");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(TQZGPeopleWrapperTest, AnswerThatIsNotAPersonRaisesAWrapperError) {
  PeopleFixture f;
  f.people.AddContact(FullPerson("people/c1", "Ann"));
  const TQZGPerson contact = f.wrapper.Connections()[0];
  const std::vector<testing::ScriptedResponse> kAnswers = {
      testing::ScriptedResponse::Text(200, "OK", "<html>signed out</html>"),
      testing::ScriptedResponse::Json("null"),
  };
  const std::vector<std::pair<const char*, std::function<void()>>> kOperations = {
      {"user profile", [&] { f.wrapper.UserProfile(); }},
      {"connections", [&] { f.wrapper.Connections(); }},
      {"details", [&] { contact.GetAddresses(); }},
  };
  for (const auto& answer : kAnswers) {
    for (const auto& [name, operation] : kOperations) {
      SCOPED_TRACE(std::string(name) + ": " + answer.body);
      f.people.Server().Enqueue(answer);
      EXPECT_THAT(operation,
                  ThrowsMessage<EQZRestWrapperError>(StrEq("The service sent no usable answer.")));
    }
  }
  EXPECT_FALSE(contact.FData->FLazyProps);
}

TEST(TQZGPeopleWrapperTest, EveryOperationConvertsServiceErrors) {
  PeopleFixture f;
  f.people.AddContact(FullPerson("people/c1", "Ann"));
  const TQZGPerson contact = f.wrapper.Connections()[0];
  f.people.SetFailure(500);
  testing::ExpectEveryOperationFails(
      {
          {"user profile", [&] { f.wrapper.UserProfile(); }},
          {"connections", [&] { f.wrapper.Connections(); }},
          {"connections with callback", [&] { f.wrapper.Connections([](const TQZGPerson&) {}); }},
          {"sorted connections", [&] { f.wrapper.Connections(TQZGPeopleSort::gpsLastName); }},
          {"sorted connections with callback",
           [&] { f.wrapper.Connections(TQZGPeopleSort::gpsFirstName, [](const TQZGPerson&) {}); }},
          {"addresses", [&] { contact.GetAddresses(); }},
          {"age range", [&] { contact.GetAgeRange(); }},
          {"email addresses", [&] { contact.GetEmailAddresses(); }},
          {"genders", [&] { contact.GetGenders(); }},
          {"nicknames", [&] { contact.GetNicknames(); }},
          {"phone numbers", [&] { contact.GetPhoneNumbers(); }},
      },
      500);
}

// An accepted answer without the person's values (a `200 {}` of a proxy) made a profile without an
// id, and a contact's details read that way stayed empty for the handle's life.
TEST(TQZGPeopleWrapperTest, AnAnswerWithoutThePersonsValuesChangesNoHandle) {
  PeopleFixture f;
  f.people.SetMe(FullPerson("people/me", "Ann"));
  f.people.AddContact(FullPerson("people/c1", "Bob"));
  const TQZGPerson contact = f.wrapper.Connections()[0];
  const auto shown = [&] {
    return contact.GetId() + " " + contact.GetNames().at(0).GivenName() + " " +
           (contact.FData->FLazyProps ? "details read" : "details unread");
  };
  testing::ExpectEmptyItemAnswersRefused(
      f.people.Server(),
      {{"user profile", [&] { f.wrapper.UserProfile(); }, "resourceName"},
       {"contact details", [&] { contact.GetAddresses(); }, "resourceName", shown}});
  EXPECT_EQ(f.wrapper.UserProfile().GetId(), "people/me");
  EXPECT_EQ(contact.GetAddresses().at(0).City(), "Berlin");  // read again, not kept empty
}

TEST(TQZGPeopleWrapperTest, PeopleOutliveTheirWrapperWithWhatTheyRead) {
  TQZGPerson me;
  TQZGPerson contact;
  {
    PeopleFixture f;
    f.people.SetMe(FullPerson("people/me", "Ann"));
    f.people.AddContact(FullPerson("people/c1", "Bob"));
    me = f.wrapper.UserProfile();
    contact = f.wrapper.Connections()[0];
  }
  EXPECT_EQ(me.GetAddresses().at(0).Country(), "Germany");
  EXPECT_EQ(contact.GetNames().at(0).GivenName(), "Bob");
  EXPECT_THAT([&] { contact.GetAddresses(); },
              ThrowsMessage<EQZRestWrapperError>(StrEq("Service has been destroyed.")));
}

}  // namespace
}  // namespace qz
