// Builds objects of the self-test types, encodes them as JSON, decodes the text again and prints
// both, the way a binding sends a request body and reads an answer; then reads the text back from
// a file, as a program reads an answer it saved.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.DataTypesTest.h"
#include "core/http/json_decode.h"

namespace {

// The JSON text of an object of class T, written through T's type information.
template <class T>
std::string ToJson(const T& object, bool format) {
  qz::TQZVariable v;
  v.data.p = const_cast<T*>(&object);
  v.has_value = true;
  return qz::TypeOf<T>()->EncodeJson(v, format);
}

// A new object of class T read from JSON text, or nullptr when the text gives no value.
template <class T>
std::unique_ptr<T> FromJson(const std::string& json) {
  qz::TQZVariable v;
  if (!qz::TypeOf<T>()->DecodeJson(json, v)) return nullptr;
  return std::unique_ptr<T>(qz::TQZValueTraits<T>::Load(v));
}

}  // namespace

int main() {
  using namespace qz;
  std::cout << "== Data types: JSON in and out of typed objects ==\n";

  TQZObjectA a;
  a.SetPropInt(42);
  a.SetPropStr("Tab\there, \"quoted\", ünïcödé");
  auto inner = std::make_unique<TQZObjectA>();
  inner->SetPropStr("inner");
  a.SetPropO(std::move(inner));
  QZList<QZString> list = a.GetPropL();  // shares the object's list
  list.Add("first");
  list.Add(QZNull);
  list.Add("third");
  auto tagged = std::make_unique<TQZObjectA>();
  tagged->SetPropInt(7);
  a.GetPropU()->SetTagO(std::move(tagged));  // a struct tag, flattened into the union's JSON
  a.SetPropA(QZAny::FromJson(R"({"free":[1.50,true,null]})"));

  const std::string json = ToJson(a, true);
  std::cout << "Encoded TQZObjectA:\n" << json << "\n\n";

  std::unique_ptr<TQZObjectA> back = FromJson<TQZObjectA>(json);
  std::cout << "Decoded again (debug text):\n" << back->ToString() << "\n\n";
  std::cout << "Round trip keeps the text: " << (ToJson(*back, true) == json ? "yes" : "no")
            << "\n\n";

  // ReadJsonFile leaves room behind the bytes for what the JSON reader reads past a text, so
  // TQZJson::DecodeJson decodes them where they lie; bytes without that room are copied first.
  const std::filesystem::path saved =
      std::filesystem::temp_directory_path() /
      ("qz-datatypes-example-" + std::to_string(getpid()) + ".json");
  std::ofstream(saved, std::ios::binary) << json;
  std::unique_ptr<TQZObjectA> from_file;
  TQZJson::DecodeJson(ReadJsonFile(saved.string()), from_file);
  std::filesystem::remove(saved);
  std::cout << "Read back from a file: "
            << (from_file && ToJson(*from_file, true) == json ? "the same" : "different") << "\n\n";

  // A subtype is recognised by its discriminator, which must be the first member.
  std::unique_ptr<TQZBase> base =
      FromJson<TQZBase>(R"({"type": "tagB", "baseA": "from the base", "subBA": "from TQZSubB"})");
  auto* sub = dynamic_cast<TQZSubB*>(base.get());
  std::cout << "Decoded through TQZBase: " << (sub ? "TQZSubB" : "TQZBase")
            << ", SubBA = " << (sub ? sub->GetSubBA().ValueOrDefault("?") : "?") << "\n";
  std::cout << "Written through TQZSubB: " << ToJson(*sub, false) << "\n";
  return 0;
}
