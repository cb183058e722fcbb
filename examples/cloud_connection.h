// Where the examples send their requests: to the real service when the user's environment holds
// an access token for it, otherwise to a stand-in server on 127.0.0.1 that the examples start and
// that answers the few requests they make with sample data.
//
//   QZ_GOOGLE_ACCESS_TOKEN   an OAuth 2.0 access token with a Drive read scope
//   QZ_DROPBOX_ACCESS_TOKEN  a Dropbox access token with files.metadata.read
//   QZ_DROPBOX_FOLDER        the Dropbox folder to list ("" for the root, the default)
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "core/datatypes/rest_service.h"
#include "stand_in_server.h"

namespace examples {

class CloudConnection {
 public:
  // Gives `service` the token named by `token_variable`, or points each of its `hosts` at the
  // stand-in server (started on first need) with a sample token. Returns where the requests go.
  std::string Connect(qz::TQZRestService& service, const char* token_variable,
                      std::initializer_list<const char*> hosts);

 private:
  std::unique_ptr<StandInServer> stand_in_;
};

// The environment variable's value, or `fallback` when it is unset.
std::string Environment(const char* name, const std::string& fallback);

}  // namespace examples
