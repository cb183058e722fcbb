// TQZTypeInfo: the process-wide type registry and the base of every parsed type information.
// A type registers a descriptor (a short text in the type-descriptor language) and its
// references on a registration node, whose address is the type's identity; the registry parses
// the descriptor on first use and keeps the result for the life of the process. The type
// information then drives everything generic: JSON encoding and decoding, URL text, request
// bodies, debug text, and the storage of list and map elements.
//
// Threads: registration and first use may happen on any thread, also at once; parsed type
// information is read-only and shared by all threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/datatypes/value_data.h"
#include "core/http/json_builder.h"
#include "platform/qz_export.h"

namespace qz::rtl {
class ClassInfo;
}  // namespace qz::rtl

namespace qz {

class QZObject;
class QZUnion;
class TQZValueHolder;
class TQZHttpRequest;
struct TQZStateClass;        // the state class of a service component, defined with the component
class TQZJsonValue;          // a value of the JSON reader (internal)
struct TQZDescriptorCursor;  // the parser's position in a descriptor and its references
// QZList<> and QZMap<> are the untyped records, QZList<T> and QZMap<T> the typed ones.
template <class T = void>
class QZList;
template <class T = void>
class QZMap;

using TQZTypeFunc = const TQZTypeInfo* (*)();
using TQZObjectFactory = QZObject* (*)(const TQZTypeInfo* type);
using TQZUnionFactory = QZUnion* (*)(const TQZTypeInfo* type);
using TQZStateClassFunc = const TQZStateClass* (*)();
// The class reference of a service component class (StaticClass of the generated class).
using TQZServiceClassFunc = const rtl::ClassInfo& (*)();
// Runs an operation record generically: `request` points at the record, `holder` takes the
// result or supplies the download target.
using TQZExecProc = void (*)(void* request, TQZValueHolder& holder);

// One reference of a descriptor, consumed left to right: a type for '@' in a type position, the
// instance class for "<.cls>", a string for "<.sbt>" and its tags, "<.tag>", "<.dsr>", "<.conf>",
// "<.svr>" and "<.scp>", the exec procedure for "<.exec>", the state class for "<.stt>".
class TQZRef {
 public:
  enum class TKind : std::uint8_t { kType, kObjectClass, kUnionClass, kString, kExec, kStateClass };

  constexpr TQZRef(TQZTypeFunc type) : kind_(TKind::kType), type_(type) {}
  constexpr TQZRef(TQZObjectFactory factory) : kind_(TKind::kObjectClass), object_(factory) {}
  constexpr TQZRef(TQZUnionFactory factory) : kind_(TKind::kUnionClass), union_(factory) {}
  constexpr TQZRef(const char* text) : kind_(TKind::kString), text_(text) {}
  constexpr TQZRef(TQZExecProc exec) : kind_(TKind::kExec), exec_(exec) {}
  constexpr TQZRef(TQZStateClassFunc state) : kind_(TKind::kStateClass), state_(state) {}

  constexpr TKind Kind() const { return kind_; }
  constexpr TQZTypeFunc Type() const { return type_; }
  constexpr TQZObjectFactory ObjectClass() const { return object_; }
  constexpr TQZUnionFactory UnionClass() const { return union_; }
  constexpr const char* Text() const { return text_; }
  constexpr TQZExecProc Exec() const { return exec_; }
  constexpr TQZStateClassFunc StateClass() const { return state_; }

 private:
  TKind kind_;
  union {
    TQZTypeFunc type_;
    TQZObjectFactory object_;
    TQZUnionFactory union_;
    const char* text_;
    TQZExecProc exec_;
    TQZStateClassFunc state_;
  };
};

// How the date-times ('T') of a descriptor are written: RFC 3339 in local time with milliseconds
// and the zone offset (the default), or in UTC with whole seconds, "yyyy-mm-ddThh:nn:ssZ" (the
// only form Dropbox accepts). Both read any RFC 3339 text.
enum class TQZDateTimeForm : std::uint8_t { kRfc3339, kUtcSeconds };

// The registration node of one type; its address is the type's identity. Generated code defines
// one per type with constant initialisation (descriptor and references included), so thousands
// of types cost nothing at load time:
//
//   constinit qz::TQZTypeNode TQZFile::type_node{"QZ.Connection.GoogleDrive.TQZFile",
//                                                "O<.cls>@<name>S<owner>@", kFileRefs};
//
// A node without a descriptor is filled by the first RegisterType. `name` is the unit-qualified
// type name that errors show.
struct QZ_EXPORT TQZTypeNode {
  constexpr explicit TQZTypeNode(const char* type_name, std::string_view descriptor_text = {},
                                 std::span<const TQZRef> references = {},
                                 TQZDateTimeForm date_time_form = TQZDateTimeForm::kRfc3339)
      : name(type_name),
        descriptor(descriptor_text),
        refs(references),
        date_times(date_time_form) {}
  TQZTypeNode(const TQZTypeNode&) = delete;
  TQZTypeNode& operator=(const TQZTypeNode&) = delete;

  const char* name;
  std::string_view descriptor;
  std::span<const TQZRef> refs;
  TQZDateTimeForm date_times;
  // Parsed type information, published once the parse that created it has finished.
  std::atomic<const TQZTypeInfo*> info{nullptr};
  // Type information under construction, seen only by the parsing thread (recursive types).
  TQZTypeInfo* pending = nullptr;
};

// The value traits of a value type T (specialised with each value type): its type information,
// what a container hands out (`TItem`) and takes (`TParam`), and how a value is stored into and
// loaded from a variable.
template <class T>
struct TQZValueTraits;

// The type information of a value type: a nullable record, QZAny, QZUpload, QZDownload, a typed
// list or map, or a registered class. Throws EQZInvalidType when a class is not registered.
template <class T>
const TQZTypeInfo* TypeOf() {
  return TQZValueTraits<T>::Type();
}

// '@' reference to the type T, for the reference arrays of descriptors.
template <class T>
constexpr TQZRef TypeRef() {
  return TQZRef(static_cast<TQZTypeFunc>(&TypeOf<T>));
}

class QZ_EXPORT TQZTypeInfo {
 public:
  explicit TQZTypeInfo(TQZValueKind kind);
  TQZTypeInfo(const TQZTypeInfo&) = delete;
  TQZTypeInfo& operator=(const TQZTypeInfo&) = delete;
  virtual ~TQZTypeInfo();

  TQZValueKind Kind() const { return kind_; }

  // --- Registry -------------------------------------------------------------------------------

  // Registers a descriptor and its references for the node of T (T::type_node). The first
  // registration of a node wins; later ones change nothing. A descriptor starting with 'R'
  // enters the type in Services(). Nothing is parsed; the references must stay valid.
  template <class T>
  static void RegisterType(std::string_view descriptor, std::span<const TQZRef> refs) {
    Register(T::type_node, descriptor, refs);
  }
  static void Register(TQZTypeNode& node, std::string_view descriptor,
                       std::span<const TQZRef> refs);
  // Registers T (T::type_node) as a primitive record of the kind vkString .. vkDownload: its
  // descriptor is the kind's letter, so T reads and writes as that kind. Any other kind throws
  // EQZInvalidType "Unknown primitive base type." and registers nothing.
  template <class T>
  static void RegisterPrimitive(TQZValueKind kind) {
    RegisterType<T>(PrimitiveDescriptor(kind), {});
  }
  // The one-letter descriptor of a primitive kind ("S", "I", "L", "B", "F", "T", "D", "Y", "U",
  // "W" for vkString .. vkDownload); throws EQZInvalidType for any other kind.
  static constexpr std::string_view PrimitiveDescriptor(TQZValueKind kind) {
    constexpr std::string_view kLetters = "SILBFTDYUW";
    if (kind >= kLetters.size()) ThrowUnknownPrimitive();
    return kLetters.substr(kind, 1);
  }
  // Appends a service type to Services(), with the class reference of its component class when
  // it has one; for service nodes defined with their descriptor.
  static void AddService(const TQZTypeNode& node, TQZServiceClassFunc component_class = nullptr);
  // The service types in registration order.
  static std::vector<const TQZTypeNode*> Services();
  struct TServiceClass {
    const TQZTypeNode* type;
    const rtl::ClassInfo* component_class;  // nullptr for a type listed without one
  };
  // The service types in registration order with their component classes (what the API explorer
  // creates its components through).
  static std::vector<TServiceClass> ServiceClasses();

  // The parsed type information of a node, parsing its descriptor on first use (thread-safe).
  // Throws EQZInvalidType "Type is not registered: %s%s" for a node without descriptor, and
  // EQZInvalidType for a descriptor the parser refuses.
  static const TQZTypeInfo* GetRef(const TQZTypeNode& node) {
    const TQZTypeInfo* info = node.info.load(std::memory_order_acquire);
    return info ? info : Parse(node);
  }
  static const TQZTypeInfo* Get(const TQZTypeNode& node) { return GetRef(node); }
  // The shared information of the kinds vkString .. vkDownload; any other kind throws
  // EQZInvalidType "Unknown primitive base type.".
  static const TQZTypeInfo* GetPrimitive(TQZValueKind kind);
  // The one list (map) type whose element is `elem`, created on first demand.
  static const TQZTypeInfo* GetList(const TQZTypeInfo* elem);
  static const TQZTypeInfo* GetMap(const TQZTypeInfo* elem);
  const TQZTypeInfo* GetListOf() const { return GetList(this); }
  const TQZTypeInfo* GetMapOf() const { return GetMap(this); }

  // The service component being constructed on this thread, named by the error of an
  // unregistered type; set by the service component's constructor.
  static const char* CreatingClassName();
  static void SetCreatingClassName(const char* class_name);

  // --- Descriptor parsing (used by the DoInit of each body kind) ------------------------------

  // Parses one type expression at the cursor.
  static const TQZTypeInfo* Init(TQZDescriptorCursor& cursor);
  // Parses an optional flag group "[...]"; without '[' nothing is consumed.
  static TQZValueFlags InitFlags(TQZDescriptorCursor& cursor);
  // Takes the next reference; throws EQZInvalidType when there is none or it is of another kind.
  static const TQZRef& ConsumeRef(TQZDescriptorCursor& cursor, TQZRef::TKind kind);

  // --- Values ---------------------------------------------------------------------------------

  // Writes the variable as JSON: its value, or null when it holds none.
  void Encode(const TQZVariable& v, TQZJson::TBuilder& b) const;
  // Fills the variable from a parsed JSON value; a missing value (nullptr) or JSON null leaves
  // it null. Throws rtl::InvalidCast for a value of the wrong kind decoded alone, an
  // rtl::ConvertError naming the member for one inside a member, and rtl::ConvertError for
  // unconvertible text; a failed decode leaves the variable empty.
  void Decode(TQZJsonValue* jv, TQZVariable& v) const;

  // The variable as JSON text (null when it holds no value).
  std::string EncodeJson(const TQZVariable& v, bool format_json = false) const;
  // Decodes JSON text into the variable, releasing what it held. Returns false, leaving it
  // null, when the text is not JSON (nesting deeper than kMaxJsonDepth included) or is JSON
  // null; decoding errors pass as in Decode.
  bool DecodeJson(std::string_view json, TQZVariable& v) const;
  static constexpr int kMaxJsonDepth = 512;

  // Releases the value of a variable (objects and unions freed when `own_data` is set).
  void ClearVariable(TQZVariable& v, bool own_data = true) const;
  // Whether values of this type have a JSON form (uploads and downloads have none).
  bool HasJsonForm() const { return kind_ != vkUpload && kind_ != vkDownload; }

  // --- Virtual operations ---------------------------------------------------------------------

  // Parses the body that follows the kind letter (nothing by default).
  virtual void DoInit(TQZDescriptorCursor& cursor);
  // Writes the value of cell `p` (nothing by default).
  virtual void EncodeNotNull(const TQZValData& p, TQZJson::TBuilder& b) const;
  // Fills cell `p` from a JSON value that is not null, replacing what the cell held.
  virtual void DecodeNotNull(TQZJsonValue& jv, TQZValData& p) const;
  // The value's text for URLs, query strings and form fields (empty by default).
  virtual std::string ToHttpString(const TQZValData& p) const;
  // Makes the value the body of a request: the JSON of lists, maps, objects and unions, by
  // default a text body of ToHttpString for the other kinds.
  virtual void ToHttpBody(const TQZValData& p, std::string_view content_type,
                          TQZHttpRequest& request) const;
  // Appends the value's debug text (ToHttpString by default); nested lines get `indent` plus two
  // blanks, lines end in CR LF.
  virtual void ToStr(const TQZValData& p, std::string_view indent, std::string& out) const;
  // True for kinds whose variables are materialised on reference access: upload, download,
  // list, map and union.
  virtual bool SupportsByRef() const;
  // Sets `p` to the value cell of `v` and returns whether `v` holds a value. With `by_ref` a
  // by-reference kind first materialises empty storage (or a new empty union) and returns true,
  // so that `p` is a live reference into the variable.
  virtual bool GetValue(TQZVariable& v, TQZValData*& p, bool by_ref) const;
  // With `has_value` marks `v` as set and sets `p` to its cell (still holding the previous
  // value); without, empties `v`, freeing an object or union only when `own_data` is set.
  // Returns `has_value`.
  virtual bool SetValue(TQZVariable& v, bool has_value, TQZValData*& p, bool own_data) const;

  // A new, empty list (map) storage whose element type is this type, stored into `v`.
  void InitListOf(QZList<void>& v) const;
  void InitMapOf(QZMap<void>& v) const;

 private:
  static const TQZTypeInfo* Parse(const TQZTypeNode& node);
  [[noreturn]] static void ThrowUnknownPrimitive();
  // Init; with `node_type` the new type is the one of the node being parsed.
  static const TQZTypeInfo* InitInto(TQZDescriptorCursor& cursor, bool node_type);

  TQZValueKind kind_;
  mutable std::atomic<const TQZTypeInfo*> list_of_{nullptr};
  mutable std::atomic<const TQZTypeInfo*> map_of_{nullptr};
};

namespace core_internal {

// The type information of a built-in primitive record T of kind K. T registers through
// RegisterPrimitive on first demand, so loading the library does no work for it.
template <class T, TQZValueKind K>
const TQZTypeInfo* PrimitiveType() {
  if (const TQZTypeInfo* info = T::type_node.info.load(std::memory_order_acquire)) return info;
  TQZTypeInfo::RegisterPrimitive<T>(K);
  return TQZTypeInfo::GetRef(T::type_node);
}

// The value traits of the registered classes T derived from Base (QZObject or QZUnion): held by
// owned pointer, handed out borrowed.
template <class T, class Base>
struct OwnedClassTraits {
  using TItem = T*;
  using TParam = std::unique_ptr<T>;
  static const TQZTypeInfo* Type() { return TQZTypeInfo::GetRef(T::type_node); }
  static void Store(TQZVariable& v, TParam value) {
    v.has_value = value != nullptr;
    v.data.p = static_cast<Base*>(value.release());
  }
  static TItem Load(const TQZVariable& v) { return static_cast<T*>(static_cast<Base*>(v.data.p)); }
};

}  // namespace core_internal
}  // namespace qz
