// The descriptor manifests that the generator writes beside each Google unit, read back for the
// binding tests: every type of a unit with the strings its definition keeps, and the way to the
// registration node of each type in the loaded package libraries.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/datatypes/type_info.h"

namespace qz::bindings_testing {

struct ManifestOperation {
  std::string record;  // the nested record class, "TSites_Get"
  std::string factory;
  std::string descriptor;
  std::string result_kind;  // object, map, list, none or download
  std::string description;
  std::vector<std::string> configs;  // the default configuration first
};

struct ManifestUnit {
  std::string unit;       // "QZ.Connection.GoogleAccessApproval"
  std::string cpp_scope;  // "qz::google::accessapproval"
  std::string service;    // the service class
  std::string service_descriptor;
  std::string host;
  std::string description;
  std::vector<std::pair<std::string, bool>> scopes;          // scope, default
  std::vector<std::pair<std::string, std::string>> classes;  // class, descriptor
  std::vector<ManifestOperation> operations;

  // The registration node of a class of the unit, of the service class or of an operation
  // record; nullptr when no loaded library defines it.
  const TQZTypeNode* ClassNode(const std::string& name) const;
  const TQZTypeNode* ServiceNode() const;
  const TQZTypeNode* RecordNode(const ManifestOperation& op) const;
};

// Every unit of the packages the test is built with (QZ_GOOGLE_MANIFEST_DIRS, separated by "|"), in
// file order.
const std::vector<ManifestUnit>& Manifests();

// A test over every unit runs as `kManifestShares` cases side by side (a case each share), so that
// each stays well within the time a case has in a sanitizer build.
inline constexpr int kManifestShares = 8;
// The units of share `share`: every kManifestShares-th unit from the share's own.
std::vector<std::reference_wrapper<const ManifestUnit>> ManifestShare(int share);

// The node defined for the C++ name "a::b::C" (its static member type_node), or nullptr.
const TQZTypeNode* FindTypeNode(const std::string& qualified_class);

}  // namespace qz::bindings_testing
