/*
 * Reads tab-separated .tsv manifests from the directories in QZ_GOOGLE_MANIFEST_DIRS into
 * ManifestUnit values, and finds the registration nodes of the classes they name by symbol lookup
 * in the running process. The units are parsed once, on the first use of Manifests(), and the
 * shares hold references into that one list. A node lookup joins the unit's scope with a class
 * name, mangles the result and passes it to dlsym. Lines keep their file order, which the tests
 * that compare operations by index depend on.
 */
#include "bindings/google/tests/binding_manifest.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qz::bindings_testing {
namespace {

// A backslash before t, n or r gives the control character; before another character it is
// dropped, so two backslashes give one. A lone backslash at the end is kept.
std::string Unescape(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\' || i + 1 == field.size()) {
      out += field[i];
      continue;
    }
    const char c = field[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

// Splits before unescaping, so an escaped tab stays inside its field. A trailing tab adds no empty
// field: "class", tab, "A", tab gives two fields.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(Unescape(field));
  return fields;
}

ManifestUnit ReadUnit(const std::filesystem::path& path) {
  std::ifstream in(path);
  ManifestUnit unit;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> f = Fields(line);
    // Pads short lines with empty strings, so a service line that ends after its host reads an
    // empty description from f[4].
    f.resize(std::max<std::size_t>(f.size(), 5));
    if (f[0] == "unit") {
      unit.unit = f[1];
      unit.cpp_scope = f[2];
    } else if (f[0] == "service") {
      unit.service = f[1];
      unit.service_descriptor = f[2];
      unit.host = f[3];
      unit.description = f[4];
    } else if (f[0] == "scope") {
      unit.scopes.emplace_back(f[1], f[2] == "1");
    } else if (f[0] == "class") {
      unit.classes.emplace_back(f[1], f[2]);
    } else if (f[0] == "operation") {
      unit.operations.push_back(
          {f[1], f[2], f[3], f[4], f[5], std::vector<std::string>(f.begin() + 6, f.end())});
    } else {
      // A blank line ends up here too, since its padded first field is empty.
      throw std::runtime_error("unknown manifest line in " + path.string() + ": " + line);
    }
  }
  return unit;
}

std::vector<ManifestUnit> ReadAll() {
  std::vector<ManifestUnit> units;
  std::istringstream dirs(QZ_GOOGLE_MANIFEST_DIRS);
  for (std::string dir; std::getline(dirs, dir, '|');) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() == ".tsv") files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps each unit's index, and so its share,
    // the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) units.push_back(ReadUnit(file));
  }
  return units;
}

// The Itanium-mangled name of the static member type_node of a class given as "a::b::C".
std::string MangledNodeName(const std::string& qualified_class) {
  // Each part is preceded by its length: "a::b::C" gives "_ZN1a1b1C9type_nodeE".
  std::string mangled = "_ZN";
  std::size_t from = 0;
  for (std::size_t at; (at = qualified_class.find("::", from)) != std::string::npos;
       from = at + 2) {
    const std::string part = qualified_class.substr(from, at - from);
    mangled += std::to_string(part.size()) + part;
  }
  const std::string last = qualified_class.substr(from);
  return mangled + std::to_string(last.size()) + last + "9type_nodeE";
}

}  // namespace

const TQZTypeNode* FindTypeNode(const std::string& qualified_class) {
  return static_cast<const TQZTypeNode*>(
      dlsym(RTLD_DEFAULT, MangledNodeName(qualified_class).c_str()));
}

const TQZTypeNode* ManifestUnit::ClassNode(const std::string& name) const {
  return FindTypeNode(cpp_scope + "::" + name);
}

const TQZTypeNode* ManifestUnit::ServiceNode() const { return ClassNode(service); }

const TQZTypeNode* ManifestUnit::RecordNode(const ManifestOperation& op) const {
  return ClassNode(service + "::" + op.record);
}

const std::vector<ManifestUnit>& Manifests() {
  // Initialised on the first call only, so the references in the shares stay valid while the tests
  // run.
  static const std::vector<ManifestUnit> units = ReadAll();
  return units;
}

std::vector<std::reference_wrapper<const ManifestUnit>> ManifestShare(int share) {
  std::vector<std::reference_wrapper<const ManifestUnit>> units;
  // With 20 units, share 3 takes the indexes 3, 11 and 19; a share at or past the number of units
  // is empty.
  for (std::size_t i = static_cast<std::size_t>(share); i < Manifests().size();
       i += kManifestShares) {
    units.push_back(std::cref(Manifests()[i]));
  }
  return units;
}

}  // namespace qz::bindings_testing
