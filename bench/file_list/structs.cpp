#include "bench/file_list/structs.h"

#include <simdjson.h>

#include "bench/file_list/struct_fields.h"

namespace bench {
namespace {

namespace od = simdjson::ondemand;

// A value of simdjson's on-demand reader, read as its documentation shows: keys compared in place
// (od::raw_json_string), map keys unescaped. Errors throw simdjson_error.
struct SimdValue {
  od::value v;

  std::string_view Str() { return v.get_string(); }
  bool Bool() { return v.get_bool(); }
  std::int64_t Int() { return v.get_int64(); }
  double Double() { return v.get_double(); }
  template <class F>
  void Items(F f) {
    for (auto item : v.get_array()) f(SimdValue{item.value()});
  }
  template <class F>
  void Fields(F f) {
    for (auto field : v.get_object()) {
      const od::raw_json_string key = field.key();
      f(key, SimdValue{field.value()});
    }
  }
  template <class F>
  void Entries(F f) {
    for (auto field : v.get_object()) {
      const std::string_view key = field.unescaped_key();
      f(key, SimdValue{field.value()});
    }
  }
};

}  // namespace

bool DecodeWithSimdjson(std::string_view padded_json, FileListStruct& out) {
  static thread_local od::parser parser;
  try {
    od::document doc = parser.iterate(padded_json.data(), padded_json.size(),
                                      padded_json.size() + simdjson::SIMDJSON_PADDING);
    Read(SimdValue{doc.get_value()}, out);
    return true;
  } catch (const simdjson::simdjson_error&) {
    return false;
  }
}

}  // namespace bench
