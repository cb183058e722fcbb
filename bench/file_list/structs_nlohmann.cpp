#include <nlohmann/json.hpp>

#include "bench/file_list/struct_fields.h"
#include "bench/file_list/structs.h"

namespace bench {
namespace {

// A value of nlohmann/json's document; errors throw nlohmann::json::exception.
struct NlohmannValue {
  const nlohmann::json& v;

  std::string_view Str() { return v.get_ref<const std::string&>(); }
  bool Bool() { return v.get<bool>(); }
  std::int64_t Int() { return v.get<std::int64_t>(); }
  double Double() { return v.get<double>(); }
  template <class F>
  void Items(F f) {
    for (const nlohmann::json& item : v) f(NlohmannValue{item});
  }
  template <class F>
  void Fields(F f) {
    for (auto it = v.begin(); it != v.end(); ++it)
      f(std::string_view(it.key()), NlohmannValue{*it});
  }
  template <class F>
  void Entries(F f) {
    Fields(f);
  }
};

}  // namespace

bool DecodeWithNlohmann(std::string_view json, FileListStruct& out) {
  try {
    const nlohmann::json doc = nlohmann::json::parse(json);
    if (!doc.is_object()) return false;
    Read(NlohmannValue{doc}, out);
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

}  // namespace bench
