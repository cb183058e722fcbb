// Google People for applications (part of unit QZ.CWrappers.Google): the signed-in user's profile
// and contacts as value handles. A person's main fields (names, photos, web addresses) come with
// the person; the remaining details are read on first use with one more request, unless the
// person was read with them (UserProfile).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/qz_export.h"
#include "platform/rtl/component.h"
#include "platform/rtl/enum_set.h"
#include "platform/rtl/stream.h"
#include "wrappers/QZ.CWrappers.WrapperUtils.h"

namespace qz {

enum class TQZGPeopleSort { gpsDefault, gpsLastModified, gpsFirstName, gpsLastName };

// NOTE: the second member's name repeats its prefix; the name is kept as published.
enum class TQZGPersonAgeRange {
  parUnspecified,
  parparEighteen,
  parEighteenToTwenty,
  parTwentyOneOrOlder
};

// Entry records: the values of one entry of a person's field, each "" when the service sent none.

// What every entry record has: IsPrimary and IsVerified from the entry's metadata, both false
// without it.
struct QZ_EXPORT TQZPersonEntry {
  bool IsVerified() const { return FIsVerified; }
  bool IsPrimary() const { return FIsPrimary; }

  bool FIsVerified = false;
  bool FIsPrimary = false;
};

// An entry whose main value is one text.
struct QZ_EXPORT TQZPersonValueEntry : TQZPersonEntry {
  const std::string& Value() const { return FValue; }

  std::string FValue;
};

struct QZ_EXPORT TQZPersonName : TQZPersonEntry {
  const std::string& DisplayName() const { return FDisplayName; }
  const std::string& FamilyName() const { return FFamilyName; }
  const std::string& MiddleName() const { return FMiddleName; }
  const std::string& GivenName() const { return FGivenName; }
  const std::string& DisplayNameLastFirst() const { return FDisplayNameLastFirst; }

  std::string FDisplayName;
  std::string FFamilyName;
  std::string FMiddleName;
  std::string FGivenName;
  std::string FDisplayNameLastFirst;
};

struct QZ_EXPORT TQZPersonPhoto : TQZPersonEntry {
  const std::string& Url() const { return FUrl; }

  // Fetches the picture at Url into `stream` with a client of its own, without a token. Errors
  // are not converted: a status other than 200 throws EQZHttpError with that status.
  void Download(rtl::Stream& stream) const;
  // The same into a local file, created or replaced only once the whole picture has arrived: a
  // failed download leaves an existing file as it was.
  void Download(const std::string& file_name) const;

  std::string FUrl;
};

struct QZ_EXPORT TQZPersonUrl : TQZPersonValueEntry {};

struct QZ_EXPORT TQZPersonNick : TQZPersonValueEntry {};

struct QZ_EXPORT TQZPersonGender : TQZPersonValueEntry {
  const std::string& FormattedValue() const { return FFormattedValue; }

  std::string FFormattedValue;
};

struct QZ_EXPORT TQZPersonAddress : TQZPersonEntry {
  const std::string& FormattedType() const { return FFormattedType; }
  const std::string& FormattedValue() const { return FFormattedValue; }
  const std::string& PostalCode() const { return FPostalCode; }
  const std::string& ExtendedAddress() const { return FExtendedAddress; }
  const std::string& Country() const { return FCountry; }
  const std::string& City() const { return FCity; }
  const std::string& PoBox() const { return FPoBox; }
  const std::string& CountryCode() const { return FCountryCode; }
  const std::string& Region() const { return FRegion; }
  const std::string& StreetAddress() const { return FStreetAddress; }

  std::string FFormattedType;
  std::string FFormattedValue;
  std::string FPostalCode;
  std::string FExtendedAddress;
  std::string FCountry;
  std::string FCity;
  std::string FPoBox;
  std::string FCountryCode;
  std::string FRegion;
  std::string FStreetAddress;
};

struct QZ_EXPORT TQZPersonEmail : TQZPersonValueEntry {
  const std::string& FormattedType() const { return FFormattedType; }
  const std::string& DisplayName() const { return FDisplayName; }

  std::string FFormattedType;
  std::string FDisplayName;
};

struct QZ_EXPORT TQZPersonPhone : TQZPersonValueEntry {
  const std::string& FormattedType() const { return FFormattedType; }
  const std::string& CanonicalForm() const { return FCanonicalForm; }

  std::string FFormattedType;
  std::string FCanonicalForm;
};

class TQZGPeopleWrapper;

class QZ_EXPORT TQZGPersonData : public TQZRestHandle, public IToSelfW<TQZGPersonData> {
 public:
  // The detail fields, read on first use.
  class QZ_EXPORT TLazyProps {
   public:
    TLazyProps() = default;
    TLazyProps(const TLazyProps& s) = default;

    std::vector<TQZPersonAddress> FAddresses;
    TQZGPersonAgeRange FAgeRange = TQZGPersonAgeRange::parUnspecified;
    std::vector<TQZPersonEmail> FEmailAddresses;
    std::vector<TQZPersonGender> FGenders;
    std::vector<TQZPersonNick> FNicknames;
    std::vector<TQZPersonPhone> FPhoneNumbers;
  };

  explicit TQZGPersonData(const TQZRestWrapper& service) : TQZRestHandle(service) {}
  // Copies the main fields and, when `copy_from` has them, the details.
  TQZGPersonData(const TQZGPersonData& copy_from);
  ~TQZGPersonData() override;

  TQZGPeopleWrapper& Wrapper() const;
  // The details; the first call without them reads them with one request (converted errors).
  TLazyProps& GetLazyProps();

  std::string FId;  // the person's resource name
  std::vector<TQZPersonName> FNames;
  std::vector<TQZPersonPhoto> FPhotos;
  std::vector<TQZPersonUrl> FUrls;
  std::unique_ptr<TLazyProps> FLazyProps;  // null until the details were read
};

// A person: a counted reference to its data object, shared by every copy. The main fields are
// read from the data object; the details through GetLazyProps.
class QZ_EXPORT TQZGPerson {
 public:
  using TProc = std::function<void(const TQZGPerson& person)>;

  TQZGPerson() = default;
  explicit TQZGPerson(AutoFreeW<TQZGPersonData> data) : FData(std::move(data)) {}

  std::string GetId() const { return FData->FId; }
  std::vector<TQZPersonName> GetNames() const { return FData->FNames; }
  std::vector<TQZPersonPhoto> GetPhotos() const { return FData->FPhotos; }
  std::vector<TQZPersonUrl> GetUrls() const { return FData->FUrls; }

  std::vector<TQZPersonAddress> GetAddresses() const;
  TQZGPersonAgeRange GetAgeRange() const;
  std::vector<TQZPersonEmail> GetEmailAddresses() const;
  std::vector<TQZPersonGender> GetGenders() const;
  std::vector<TQZPersonNick> GetNicknames() const;
  std::vector<TQZPersonPhone> GetPhoneNumbers() const;

  AutoFreeW<TQZGPersonData> FData;
};

class QZ_EXPORT TQZGPeopleWrapper : public TQZRestWrapper {
  QZ_CLASS(TQZGPeopleWrapper)
  // Which field groups a read asks for and copies: the main fields, the details.
  enum class TSetProp { spMain, spLazy };
  using TSetProps = rtl::EnumSet<TSetProp>;

  static TQZServiceClass GetServiceClass();

  explicit TQZGPeopleWrapper(rtl::Component* owner = nullptr);
  ~TQZGPeopleWrapper() override;

  // The signed-in user with main fields and details, in one request.
  TQZGPerson UserProfile();
  // The user's contacts, every page of them, each once (the later copy where pages overlap because
  // the contacts changed while they were read), in answer order, with their main fields; `proc` is
  // called once every page has been read. A contact the service gives without its resourceName is
  // left out.
  // gpsDefault leaves the order to the service; the other choices ask the service for that order.
  void Connections(const TQZGPerson::TProc& proc);
  std::vector<TQZGPerson> Connections();
  void Connections(TQZGPeopleSort sort, const TQZGPerson::TProc& proc);
  std::vector<TQZGPerson> Connections(TQZGPeopleSort sort);

  // The operations behind the handles.
  // Reads the person `resource_name` with the fields of `props` into `data` (converted errors).
  void GetProfile(const std::string& resource_name, TQZGPersonData& data, TSetProps props);
  // Copies the fields of `props` from `info`, which must be a People TQZPerson (rtl::InvalidCast
  // otherwise), into `data`; the details object is made when missing.
  static void SetPersonInfo(TQZGPersonData& data, QZObject& info, TSetProps props);
  // The service's field mask for `props`: main fields first, then the details, comma-separated.
  static std::string MakeFieldsMask(TSetProps props);
  // The age range named by the service text `s`; parUnspecified for any other text.
  static TQZGPersonAgeRange StrToAgeRange(const std::string& s);
};

}  // namespace qz
