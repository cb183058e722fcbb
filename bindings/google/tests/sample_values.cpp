#include "bindings/google/tests/sample_values.h"

#include <stdexcept>

#include "core/datatypes/list.h"
#include "core/datatypes/map.h"
#include "core/datatypes/object.h"
#include "core/http/json_builder.h"

namespace qz::bindings_testing {
namespace {

std::string Quoted(std::string_view text) { return "\"" + TQZJson::Escape(text) + "\""; }

const TQZTypeInfo* ElemOf(const TQZTypeInfo* type) {
  if (type->Kind() == vkList) return static_cast<const QZList<>::TTypeInfo*>(type)->Elem();
  return static_cast<const QZMap<>::TTypeInfo*>(type)->Elem();
}

std::string ObjectJson(const QZObject::TTypeInfo* type, int depth) {
  if (depth <= 0) return "{}";
  std::string json;
  for (const auto* t = type; t != nullptr; t = t->Base()) {
    for (const auto& prop : t->Props()) {
      const std::string value = SampleJson(prop.type, depth - 1);
      if (value.empty()) continue;
      json += (json.empty() ? "" : ",") + Quoted(prop.name) + ":" + value;
    }
  }
  return "{" + json + "}";
}

}  // namespace

std::string SampleJson(const TQZTypeInfo* type, int depth) {
  switch (type->Kind()) {
    case vkString:
      return "\"text\"";
    case vkInteger:
    case vkInt64:
      return "7";
    case vkBoolean:
      return "true";
    case vkFloat:
      return "1.5";
    case vkDateTime:
      return "\"2021-02-03T04:05:06.000Z\"";
    case vkDate:
      return "\"2021-02-03\"";
    case vkAny:
      return R"({"any":[1,"two"]})";
    case vkUpload:
    case vkDownload:
    case vkService:
      return "";
    case vkList: {
      const std::string elem = SampleJson(ElemOf(type), depth);
      return elem.empty() ? "" : "[" + elem + "]";
    }
    case vkMap: {
      const std::string elem = SampleJson(ElemOf(type), depth);
      return elem.empty() ? "" : R"({"key":)" + elem + "}";
    }
    case vkObject:
      return ObjectJson(static_cast<const QZObject::TTypeInfo*>(type), depth);
    case vkUnion:
      break;
  }
  throw std::logic_error("no sample for this kind of type");
}

}  // namespace qz::bindings_testing
