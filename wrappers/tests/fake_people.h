// A loopback fake of Google People for the wrapper's tests. It keeps the signed-in user and the
// contacts in memory and answers person reads and the contact listing with only the fields the
// request's personFields mask names, as the service does (the listing in pages of `page_size`
// contacts, each but the last with a next-page token); it also serves photo files.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/loopback_server.h"
#include "wrappers/tests/fake_listing.h"

namespace qz::testing {

class FakePeople {
 public:
  struct Person {
    explicit Person(std::string resource_name) : resource_name(std::move(resource_name)) {}
    // Sets a field (its name in the mask) to a JSON array text.
    Person& With(const std::string& field, std::string json_array) {
      fields[field] = std::move(json_array);
      return *this;
    }

    std::string resource_name;  // "people/me" for the signed-in user; "" sends none
    std::map<std::string, std::string> fields;
    // Sent as "ageRanges" and as the older single "ageRange" when the mask asks for ageRanges;
    // "" for none.
    std::string age_range;
    bool age_ranges_only = false;  // without the older single field, as the service now answers
  };

  FakePeople();
  ~FakePeople();

  LoopbackServer& Server() { return server_; }
  std::string Address() const { return server_.Url(""); }

  // The signed-in user; a person "people/me" without fields until set.
  void SetMe(Person me);
  // Adds a contact to the listing order.
  void AddContact(Person contact, At at = At::kEnd);
  // Serves `bytes` at PhotoUrl(name).
  void AddPhoto(const std::string& name, std::string bytes);
  // An absolute URL of this server; answers 404 unless a photo of that name was added.
  std::string PhotoUrl(const std::string& name) const;
  void SetPageSize(std::size_t page_size);
  // Answers every request with this status (0: behave normally).
  void SetFailure(int status);

 private:
  ScriptedResponse Answer(const RecordedRequest& request);
  // The person with the fields of `mask` (a comma-separated personFields value).
  std::string PersonJson(const Person& person, const std::string& mask) const;
  const Person* Find(const std::string& resource_name) const;

  mutable std::mutex mutex_;
  Person me_{"people/me"};
  std::vector<Person> contacts_;
  std::map<std::string, std::string> photos_;
  std::size_t page_size_ = 100;
  int failure_ = 0;
  LoopbackServer server_;  // last: stopped before the data go away
};

}  // namespace qz::testing
