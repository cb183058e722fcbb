/*
 * Serves person reads, the contact listing and photos over loopback from data the test sets in
 * memory. The constructor routes requests to Answer, which holds the mutex that the setters also
 * take, so a change made from the test's thread falls between two answers and not inside one.
 * PersonJson and Find take no lock themselves and count on Answer holding it. People are written
 * as JSON text, with the mask deciding which of the stored fields appear.
 */
#include "wrappers/tests/fake_people.h"

#include <sstream>
#include <utility>

#include "wrappers/tests/fake_request_text.h"

namespace qz::testing {
namespace {

constexpr char kPhotoPath[] = "/photos/";

// Whole names are compared, so a mask of "ageRanges" does not count as asking for "ageRange".
// Blanks around a comma are not trimmed.
bool MaskHas(const std::string& mask, const std::string& field) {
  std::stringstream names(mask);
  std::string name;
  while (std::getline(names, name, ',')) {
    if (name == field) return true;
  }
  return false;
}

}  // namespace

FakePeople::FakePeople() {
  server_.SetHandler([this](const RecordedRequest& request) { return Answer(request); });
}

FakePeople::~FakePeople() = default;

void FakePeople::SetMe(Person me) {
  std::lock_guard lock(mutex_);
  me_ = std::move(me);
}

void FakePeople::AddContact(Person contact, At at) {
  std::lock_guard lock(mutex_);
  // Page tokens are positions, so a front insert between pages repeats an item: with pages of 2
  // over A, B, C, adding X after the first page makes "p2" start at B again.
  contacts_.insert(at == At::kFront ? contacts_.begin() : contacts_.end(), std::move(contact));
}

void FakePeople::AddPhoto(const std::string& name, std::string bytes) {
  std::lock_guard lock(mutex_);
  photos_[name] = std::move(bytes);
}

std::string FakePeople::PhotoUrl(const std::string& name) const {
  return server_.Url(kPhotoPath + name);
}

void FakePeople::SetPageSize(std::size_t page_size) {
  std::lock_guard lock(mutex_);
  page_size_ = page_size;
}

void FakePeople::SetFailure(int status) {
  std::lock_guard lock(mutex_);
  failure_ = status;
}

std::string FakePeople::PersonJson(const Person& person, const std::string& mask) const {
  std::string json = R"({"etag":"%EgU=")";
  if (!person.resource_name.empty()) json += R"(,"resourceName":")" + person.resource_name + "\"";
  if (MaskHas(mask, "metadata")) json += R"(,"metadata":{"objectType":"PERSON"})";
  for (const auto& [field, value] : person.fields) {
    // The value goes in as it stands, so it must already be valid JSON.
    if (MaskHas(mask, field)) json += ",\"" + field + "\":" + value;
  }
  if (MaskHas(mask, "ageRanges") && !person.age_range.empty()) {
    json +=
        R"(,"ageRanges":[{"metadata":{"primary":true},"ageRange":")" + person.age_range + R"("}])";
    if (!person.age_ranges_only) json += R"(,"ageRange":")" + person.age_range + "\"";
  }
  return json + "}";
}

const FakePeople::Person* FakePeople::Find(const std::string& resource_name) const {
  // The result points into the stored data and is good only while the caller holds the mutex.
  if (resource_name == me_.resource_name) return &me_;
  for (const auto& contact : contacts_) {
    if (contact.resource_name == resource_name) return &contact;
  }
  return nullptr;
}

ScriptedResponse FakePeople::Answer(const RecordedRequest& request) {
  std::lock_guard lock(mutex_);
  const std::string path = request.target.substr(0, request.target.find('?'));
  if (path.rfind(kPhotoPath, 0) == 0) {
    // sizeof counts the terminating NUL, hence the minus 1: "/photos/a.jpg" gives "a.jpg".
    const auto photo = photos_.find(path.substr(sizeof(kPhotoPath) - 1));
    if (photo == photos_.end()) return ScriptedResponse::Text(404, "Not Found", "no such photo");
    ScriptedResponse answer = ScriptedResponse::Text(200, "OK", photo->second);
    answer.headers = {{"Content-Type", "image/jpeg"}};
    return answer;
  }
  // Photos have been answered by now, so a set failure leaves them as they are.
  if (failure_ != 0) return GoogleError(failure_, "Internal Server Error");
  if (request.method != "GET" || path.rfind("/v1/", 0) != 0) return GoogleError(404, "Not Found");
  const std::string mask = QueryValue(request.target, "personFields");
  if (mask.empty()) return GoogleError(400, "personFields mask is required");
  const std::string resource = path.substr(4);  // a "%2F" does not route as a slash
  if (resource == "people/me/connections") {
    std::vector<std::string> items;
    for (const auto& contact : contacts_) items.push_back(PersonJson(contact, mask));
    // Both totals count all contacts, not those on the page.
    const std::string total = std::to_string(contacts_.size());
    return GooglePage(R"("totalPeople":)" + total + R"(,"totalItems":)" + total + ",",
                      "connections", items, page_size_, request.target);
  }
  const Person* person = Find(resource);
  if (person == nullptr) return GoogleError(404, "Not Found");
  return ScriptedResponse::Json(PersonJson(*person, mask));
}

}  // namespace qz::testing
