#include "wrappers/QZ.CWrappers.GooglePeople.h"

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "bindings/google/gapis19/QZ.Connection.GooglePeople.h"
#include "core/http/http_client.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/replacing_file.h"
#include "wrappers/internal/merged_listing.h"
#include "wrappers/internal/required_member.h"
#include "wrappers/internal/wrapper_settings.h"

namespace qz {
namespace {

using google::people::TQZAddress;
using google::people::TQZEmailAddress;
using google::people::TQZFieldMetadata;
using google::people::TQZGender;
using google::people::TQZGPeople;
using google::people::TQZListConnectionsResponse;
using google::people::TQZName;
using google::people::TQZNickname;
using google::people::TQZPerson;
using google::people::TQZPhoneNumber;
using google::people::TQZPhoto;
using google::people::TQZUrl;

constexpr char kMe[] = "people/me";
constexpr char kMainMask[] = "names,photos,urls,metadata";
constexpr char kLazyMask[] = "addresses,emailAddresses,ageRanges,genders,nicknames,phoneNumbers";
constexpr std::array<const char*, 4> kAgeRanges = {"AGE_RANGE_UNSPECIFIED", "LESS_THAN_EIGHTEEN",
                                                   "EIGHTEEN_TO_TWENTY", "TWENTY_ONE_OR_OLDER"};
constexpr int kPhotoStatus = 200;

// The service's sortOrder value for a sort choice; "" leaves the order to the service.
const char* SortOrder(TQZGPeopleSort sort) {
  switch (sort) {
    case TQZGPeopleSort::gpsLastModified:
      return "LAST_MODIFIED_ASCENDING";
    case TQZGPeopleSort::gpsFirstName:
      return "FIRST_NAME_ASCENDING";
    case TQZGPeopleSort::gpsLastName:
      return "LAST_NAME_ASCENDING";
    case TQZGPeopleSort::gpsDefault:
      break;
  }
  return "";
}

std::string Text(const QZString& value) { return value.ValueOrDefault(""); }

// The person's age range: the single field, which the service deprecated, or where it is absent
// the first entry of the list that replaced it.
std::string AgeRangeText(TQZPerson& person) {
  if (person.GetAgeRange().HasValue()) return person.GetAgeRange().Value();
  auto ranges = person.GetAgeRanges();
  return ranges.Count() > 0 && ranges[0] != nullptr ? Text(ranges[0]->GetAgeRange())
                                                    : std::string();
}

// The flags every entry record has, from the entry's metadata (false without it).
template <class E>
void SetFlags(TQZPersonEntry& record, const E& entry) {
  const TQZFieldMetadata* metadata = entry.GetMetadata();
  record.FIsPrimary = metadata && metadata->GetPrimary().ValueOrDefault(false);
  record.FIsVerified = metadata && metadata->GetVerified().ValueOrDefault(false);
}

// The values of each kind of entry but the flags.
void Fill(TQZPersonName& r, const TQZName& e) {
  r.FDisplayName = Text(e.GetDisplayName());
  r.FFamilyName = Text(e.GetFamilyName());
  r.FMiddleName = Text(e.GetMiddleName());
  r.FGivenName = Text(e.GetGivenName());
  r.FDisplayNameLastFirst = Text(e.GetDisplayNameLastFirst());
}
void Fill(TQZPersonPhoto& r, const TQZPhoto& e) { r.FUrl = Text(e.GetUrl()); }
void Fill(TQZPersonUrl& r, const TQZUrl& e) { r.FValue = Text(e.GetValue()); }
void Fill(TQZPersonNick& r, const TQZNickname& e) { r.FValue = Text(e.GetValue()); }
void Fill(TQZPersonGender& r, const TQZGender& e) {
  r.FFormattedValue = Text(e.GetFormattedValue());
  r.FValue = Text(e.GetValue());
}
void Fill(TQZPersonAddress& r, const TQZAddress& e) {
  r.FFormattedType = Text(e.GetFormattedType());
  r.FFormattedValue = Text(e.GetFormattedValue());
  r.FPostalCode = Text(e.GetPostalCode());
  r.FExtendedAddress = Text(e.GetExtendedAddress());
  r.FCountry = Text(e.GetCountry());
  r.FCity = Text(e.GetCity());
  r.FPoBox = Text(e.GetPoBox());
  r.FCountryCode = Text(e.GetCountryCode());
  r.FRegion = Text(e.GetRegion());
  r.FStreetAddress = Text(e.GetStreetAddress());
}
void Fill(TQZPersonEmail& r, const TQZEmailAddress& e) {
  r.FFormattedType = Text(e.GetFormattedType());
  r.FDisplayName = Text(e.GetDisplayName());
  r.FValue = Text(e.GetValue());
}
void Fill(TQZPersonPhone& r, const TQZPhoneNumber& e) {
  r.FFormattedType = Text(e.GetFormattedType());
  r.FCanonicalForm = Text(e.GetCanonicalForm());
  r.FValue = Text(e.GetValue());
}

}  // namespace

// Photo entries

void TQZPersonPhoto::Download(rtl::Stream& stream) const {
  TQZHttpClient client("");
  client.Get(FUrl).ValidResponse(kPhotoStatus).Execute(stream);
}

void TQZPersonPhoto::Download(const std::string& file_name) const {
  // A temporary file renamed on success, so a failure never destroys an existing file.
  rtl::ReplacingFile file(file_name);
  Download(file);
  file.Commit();
}

// Person data and handles

TQZGPersonData::TQZGPersonData(const TQZGPersonData& copy_from)
    : TQZRestHandle(copy_from),
      IToSelfW<TQZGPersonData>(),
      FId(copy_from.FId),
      FNames(copy_from.FNames),
      FPhotos(copy_from.FPhotos),
      FUrls(copy_from.FUrls),
      FLazyProps(copy_from.FLazyProps ? std::make_unique<TLazyProps>(*copy_from.FLazyProps)
                                      : nullptr) {}

TQZGPersonData::~TQZGPersonData() = default;

TQZGPeopleWrapper& TQZGPersonData::Wrapper() const { return WrapperAs<TQZGPeopleWrapper>(); }

TQZGPersonData::TLazyProps& TQZGPersonData::GetLazyProps() {
  if (!FLazyProps) {
    Wrapper().GetProfile(FId, *this, {TQZGPeopleWrapper::TSetProp::spLazy});
  }
  return *FLazyProps;
}

std::vector<TQZPersonAddress> TQZGPerson::GetAddresses() const {
  return FData->GetLazyProps().FAddresses;
}
TQZGPersonAgeRange TQZGPerson::GetAgeRange() const { return FData->GetLazyProps().FAgeRange; }
std::vector<TQZPersonEmail> TQZGPerson::GetEmailAddresses() const {
  return FData->GetLazyProps().FEmailAddresses;
}
std::vector<TQZPersonGender> TQZGPerson::GetGenders() const {
  return FData->GetLazyProps().FGenders;
}
std::vector<TQZPersonNick> TQZGPerson::GetNicknames() const {
  return FData->GetLazyProps().FNicknames;
}
std::vector<TQZPersonPhone> TQZGPerson::GetPhoneNumbers() const {
  return FData->GetLazyProps().FPhoneNumbers;
}

// Wrapper

TQZServiceClass TQZGPeopleWrapper::GetServiceClass() { return &CreateServiceOf<TQZGPeople>; }

QZ_DEFINE_COMPONENT_CLASS(TQZGPeopleWrapper, TQZRestWrapper,
                          cloudwrap_internal::GoogleWrapperSettings())

TQZGPeopleWrapper::TQZGPeopleWrapper(rtl::Component* owner)
    : TQZRestWrapper(owner, GetServiceClass()) {}

TQZGPeopleWrapper::~TQZGPeopleWrapper() = default;

std::string TQZGPeopleWrapper::MakeFieldsMask(TSetProps props) {
  std::string mask;
  if (props.Contains(TSetProp::spMain)) mask += kMainMask;
  if (props.Contains(TSetProp::spLazy)) {
    if (!mask.empty()) mask += ',';
    mask += kLazyMask;
  }
  return mask;
}

TQZGPersonAgeRange TQZGPeopleWrapper::StrToAgeRange(const std::string& s) {
  for (std::size_t i = 0; i < kAgeRanges.size(); ++i) {
    if (s == kAgeRanges[i]) return static_cast<TQZGPersonAgeRange>(i);
  }
  return TQZGPersonAgeRange::parUnspecified;
}

void TQZGPeopleWrapper::SetPersonInfo(TQZGPersonData& data, QZObject& info, TSetProps props) {
  Converting([&] {
    auto* source = dynamic_cast<TQZPerson*>(&info);
    if (source == nullptr) throw rtl::InvalidCast();
    // The service names the person in every answer: one without the name holds none of its values.
    cloudwrap_internal::RequireMember(source->GetResourceName(), "resourceName");
    // One record of type R per entry of a field of the person, in order.
    auto records = [](auto list, auto kind) {
      std::vector<decltype(kind)> out;
      out.reserve(static_cast<std::size_t>(list.Count()));
      for (int i = 0; i < list.Count(); ++i) {
        const auto& entry = *RequireAnswer(list[i]);
        Fill(out.emplace_back(), entry);
        SetFlags(out.back(), entry);
      }
      return out;
    };
    if (props.Contains(TSetProp::spMain)) {
      data.FId = Text(source->GetResourceName());
      data.FNames = records(source->GetNames(), TQZPersonName());
      data.FPhotos = records(source->GetPhotos(), TQZPersonPhoto());
      data.FUrls = records(source->GetUrls(), TQZPersonUrl());
    }
    if (props.Contains(TSetProp::spLazy)) {
      if (!data.FLazyProps) data.FLazyProps = std::make_unique<TQZGPersonData::TLazyProps>();
      auto& lazy = *data.FLazyProps;
      lazy.FAddresses = records(source->GetAddresses(), TQZPersonAddress());
      lazy.FEmailAddresses = records(source->GetEmailAddresses(), TQZPersonEmail());
      lazy.FGenders = records(source->GetGenders(), TQZPersonGender());
      lazy.FNicknames = records(source->GetNicknames(), TQZPersonNick());
      lazy.FPhoneNumbers = records(source->GetPhoneNumbers(), TQZPersonPhone());
      lazy.FAgeRange = StrToAgeRange(AgeRangeText(*source));
    }
  });
}

void TQZGPeopleWrapper::GetProfile(const std::string& resource_name, TQZGPersonData& data,
                                   TSetProps props) {
  Converting([&] {
    const std::unique_ptr<TQZPerson> answer = ServiceAs<TQZGPeople>()
                                                  .People_Get()
                                                  .ResourceName(resource_name)
                                                  .PersonFields(MakeFieldsMask(props))
                                                  .Execute();
    SetPersonInfo(data, *RequireAnswer(answer.get()), props);
  });
}

TQZGPerson TQZGPeopleWrapper::UserProfile() {
  auto data = std::make_shared<TQZGPersonData>(*this);
  GetProfile(kMe, *data, {TSetProp::spMain, TSetProp::spLazy});
  return TQZGPerson(std::move(data));
}

void TQZGPeopleWrapper::Connections(const TQZGPerson::TProc& proc) {
  Connections(TQZGPeopleSort::gpsDefault, proc);
}

std::vector<TQZGPerson> TQZGPeopleWrapper::Connections() {
  return Connections(TQZGPeopleSort::gpsDefault);
}

void TQZGPeopleWrapper::Connections(TQZGPeopleSort sort, const TQZGPerson::TProc& proc) {
  Converting([&] {
    cloudwrap_internal::MergedListing<TQZGPerson> listing;
    ForEachTokenPage(
        [&] {
          auto request =
              ServiceAs<TQZGPeople>().People_Connections_List().ResourceName(kMe).PersonFields(
                  kMainMask);
          if (sort != TQZGPeopleSort::gpsDefault) request.SortOrder(SortOrder(sort));
          return request;
        },
        [&](TQZListConnectionsResponse& answer) {
          auto connections = answer.GetConnections();
          for (int i = 0; i < connections.Count(); ++i) {
            TQZPerson& connection = *RequireAnswer(connections[i]);
            // A contact without its name can be neither told from another nor read again.
            if (!connection.GetResourceName().HasValue()) continue;
            auto data = std::make_shared<TQZGPersonData>(*this);
            SetPersonInfo(*data, connection, {TSetProp::spMain});
            const std::string id = data->FId;
            listing.Add(id, TQZGPerson(std::move(data)));
          }
        });
    listing.ForEach(proc);
  });
}

std::vector<TQZGPerson> TQZGPeopleWrapper::Connections(TQZGPeopleSort sort) {
  std::vector<TQZGPerson> people;
  Connections(sort, [&people](const TQZGPerson& person) { people.push_back(person); });
  return people;
}

}  // namespace qz
