/*
 * Turns registered descriptor texts into shared type information and moves values between
 * variables, JSON and request bodies through it. A first lookup reaches Parse, which holds the
 * registry mutex while InitInto picks the kind by its letter and DoInit reads the body, coming
 * back through Init for nested types. The outermost Parse then publishes every node it touched,
 * after which lookups need no lock. The value functions at the end fetch a cell with GetValue or
 * SetValue and leave its content to the NotNull virtuals.
 */
#include "core/datatypes/type_info.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "core/datatypes/errors.h"
#include "core/datatypes/list.h"
#include "core/datatypes/map.h"
#include "core/datatypes/object.h"
#include "core/datatypes/service_type_info.h"
#include "core/datatypes/union.h"
#include "core/http/http_request.h"
#include "core/internal/descriptor_cursor.h"
#include "core/internal/json_reader.h"
#include "core/internal/json_text_decode.h"
#include "core/internal/primitive_types.h"
#include "core/internal/utc_seconds_date_time.h"
#include "platform/rtl/persistent.h"

namespace qz {
namespace {

// Process-wide state. Never destroyed: objects may outlive static destruction order.
struct Registry {
  // Recursive because a parse holds it while an '@' reference leads back into Parse, and while
  // GetPrimitive or GetList lock it again on the same thread; a plain mutex would deadlock there.
  std::recursive_mutex mutex;  // registration, parsing and the lazy caches
  // Owns the type information in order of creation. DropTypes relies on that order and on
  // positions in this vector, so new entries go at the end.
  std::vector<std::unique_ptr<TQZTypeInfo>> infos;
  struct Service {
    const TQZTypeNode* node;
    TQZServiceClassFunc component_class;
  };
  std::vector<Service> services;
  // Indexed by TQZValueKind, hence one slot more than the value of vkDownload.
  std::array<std::atomic<const TQZTypeInfo*>, vkDownload + 1> primitives{};
  std::atomic<const TQZTypeInfo*> utc_seconds_date_time{nullptr};
  // Copies of descriptors, references and their texts registered at run time: parsed types
  // refer to them.
  std::vector<std::unique_ptr<std::string>> descriptors;
  std::vector<std::unique_ptr<std::vector<TQZRef>>> refs;
  std::vector<std::unique_ptr<std::string>> texts;
};

Registry& TheRegistry() {
  // Created on first use, so a registration made by another file's static initialiser works
  // whatever the initialisation order.
  static Registry* registry = new Registry();
  return *registry;
}

template <class Info, class... Args>
Info* Keep(Registry& registry, Args&&... args) {
  // Growth of the vector moves the owning pointers, not the objects, so the returned address stays
  // valid. The caller must hold the registry mutex.
  auto info = std::make_unique<Info>(std::forward<Args>(args)...);
  Info* raw = info.get();
  registry.infos.push_back(std::move(info));
  return raw;
}

// The parse in progress on this thread: nodes and object types are published together once the
// outermost parse has finished, so that no other thread sees a half-built type.
struct ParseState {
  // Number of Parse calls active on this thread; zero on entry marks the outermost one, which
  // alone publishes or rolls back.
  int depth = 0;
  std::size_t first_info = 0;  // the registry's first type made by the outermost parse
  // Nodes whose parse began within the outermost one, including those already finished. Parse also
  // searches it to detect a reference cycle.
  std::vector<TQZTypeNode*> nodes;
  std::vector<QZObject::TTypeInfo*> objects;
};
thread_local ParseState parse_state;

// Frees the types made since the registry held `first` of them: objects, unions and services,
// and the lists and maps over them. Lists and maps over types that existed before stay, as their
// elements cache them.
void DropTypes(Registry& registry, std::size_t first) {
  std::vector<const TQZTypeInfo*> dropped;
  auto is_dropped = [&](const TQZTypeInfo* info) {
    return std::find(dropped.begin(), dropped.end(), info) != dropped.end();
  };
  // One forward pass is enough because an element is created before its container. If a failed
  // parse made an object, a list of it and a map of that list, each finds its element already
  // marked.
  for (std::size_t i = first; i < registry.infos.size(); ++i) {
    const TQZTypeInfo* info = registry.infos[i].get();
    const TQZTypeInfo* elem = nullptr;
    if (info->Kind() == vkList) elem = static_cast<const QZList<>::TTypeInfo*>(info)->Elem();
    if (info->Kind() == vkMap) elem = static_cast<const QZMap<>::TTypeInfo*>(info)->Elem();
    // A container follows its element. Without an element the kind decides, and kinds below
    // vkObject stay because the registry's slots still point to them.
    if (elem ? is_dropped(elem) : info->Kind() >= vkObject) dropped.push_back(info);
  }
  auto from = registry.infos.begin() + static_cast<std::ptrdiff_t>(first);
  registry.infos.erase(std::remove_if(from, registry.infos.end(),
                                      [&](const std::unique_ptr<TQZTypeInfo>& info) {
                                        return is_dropped(info.get());
                                      }),
                       registry.infos.end());
}
// Only the pointer is kept, so the text must stay valid for as long as it is set here.
thread_local const char* creating_class_name = nullptr;

}  // namespace

// --- Registry ---------------------------------------------------------------------------------

TQZTypeInfo::TQZTypeInfo(TQZValueKind kind) : kind_(kind) {}
TQZTypeInfo::~TQZTypeInfo() = default;

void TQZTypeInfo::Register(TQZTypeNode& node, std::string_view descriptor,
                           std::span<const TQZRef> refs) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  // An empty descriptor counts as not registered, so registering one leaves the node open for a
  // later call.
  if (!node.descriptor.empty()) return;  // the first registration wins
  registry.descriptors.push_back(std::make_unique<std::string>(descriptor));
  auto copied = std::make_unique<std::vector<TQZRef>>(refs.begin(), refs.end());
  // String references are redirected to copies owned by the registry, so the caller's text buffers
  // may go away afterwards. The other kinds hold function pointers and are copied as they are.
  for (TQZRef& ref : *copied) {
    if (ref.Kind() != TQZRef::TKind::kString || !ref.Text()) continue;
    registry.texts.push_back(std::make_unique<std::string>(ref.Text()));
    ref = TQZRef(registry.texts.back()->c_str());
  }
  registry.refs.push_back(std::move(copied));
  // The node holds views, which stay valid because each string and vector sits in its own heap
  // allocation and is not moved when the registry's lists grow.
  node.descriptor = *registry.descriptors.back();
  node.refs = *registry.refs.back();
  if (!descriptor.empty() && descriptor.front() == 'R')
    registry.services.push_back({&node, nullptr});
}

void TQZTypeInfo::AddService(const TQZTypeNode& node, TQZServiceClassFunc component_class) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  // No search for an existing entry is made, so each call adds one more element to Services().
  registry.services.push_back({&node, component_class});
}

std::vector<const TQZTypeNode*> TQZTypeInfo::Services() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  std::vector<const TQZTypeNode*> nodes;
  nodes.reserve(registry.services.size());
  for (const Registry::Service& service : registry.services) nodes.push_back(service.node);
  return nodes;
}

std::vector<TQZTypeInfo::TServiceClass> TQZTypeInfo::ServiceClasses() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  std::vector<TServiceClass> classes;
  classes.reserve(registry.services.size());
  // The class functions run with the mutex held; since it is recursive, they may use the registry
  // again on this thread.
  for (const Registry::Service& service : registry.services) {
    classes.push_back(
        {service.node, service.component_class ? &service.component_class() : nullptr});
  }
  return classes;
}

const char* TQZTypeInfo::CreatingClassName() { return creating_class_name; }
void TQZTypeInfo::SetCreatingClassName(const char* class_name) { creating_class_name = class_name; }

const TQZTypeInfo* TQZTypeInfo::Parse(const TQZTypeNode& const_node) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto& node = const_cast<TQZTypeNode&>(const_node);  // its caches are filled here only
  // Checked again under the lock, because another thread may have finished this node after GetRef
  // found it empty.
  if (const TQZTypeInfo* info = node.info.load(std::memory_order_acquire)) return info;
  // This also serves nodes already parsed within a still running outermost parse. The type
  // returned may not have its body yet, so callers inside a parse should rely on little more than
  // its address and kind.
  if (node.pending) return node.pending;  // a type that refers to itself
  if (node.descriptor.empty()) {
    std::string creating;
    if (creating_class_name) creating = std::string(" (") + creating_class_name + ")";
    throw EQZInvalidType(std::string("Type is not registered: ") + node.name + creating);
  }
  ParseState& state = parse_state;
  // Reached when a node comes back to itself before any type exists for it. With the descriptor
  // "A@" referring to its own node, the list needs its element first, so the second Parse finds
  // the node here with no pending type. An 'O' descriptor sets pending before its body and has
  // returned above.
  if (std::find(state.nodes.begin(), state.nodes.end(), &node) != state.nodes.end()) {
    throw EQZInvalidType(std::string("Invalid type descriptor of ") + node.name +
                         ": it refers to itself");
  }
  const bool outermost = state.depth == 0;
  // Marks where a rollback starts: whatever is appended from this index on belongs to this parse.
  if (outermost) state.first_info = registry.infos.size();
  state.nodes.push_back(&node);
  TQZDescriptorCursor cursor{&node, node.descriptor, node.refs};
  try {
    ++state.depth;
    // Only the first type expression is read; text after it is ignored.
    const TQZTypeInfo* info = InitInto(cursor, true);
    --state.depth;
    // InitInto has already done this for objects, unions and services; for lists, primitives and
    // '@' aliases the result is known only now.
    node.pending = const_cast<TQZTypeInfo*>(info);
    if (outermost) {
      // Runs once the nested parses are complete but before anything is published. A throw from
      // here still reaches the rollback below.
      for (QZObject::TTypeInfo* object : state.objects) object->FinishProps();
      for (TQZTypeNode* done : state.nodes) {
        // The release store pairs with the acquire load in GetRef, so a thread that sees the
        // pointer also sees the finished type.
        done->info.store(done->pending, std::memory_order_release);
        done->pending = nullptr;
      }
      state.nodes.clear();
      state.objects.clear();
    }
    return info;
  } catch (...) {
    // The outermost call may fail in FinishProps, after depth was already lowered, so it sets zero
    // instead of subtracting. A nested call can only arrive from before its decrement.
    state.depth = outermost ? 0 : state.depth - 1;
    if (outermost) {
      // Nothing of a failed parse is published; a later lookup parses (and fails) again.
      for (TQZTypeNode* failed : state.nodes) failed->pending = nullptr;
      state.nodes.clear();
      state.objects.clear();
      DropTypes(registry, state.first_info);
    }
    // A nested failure leaves its nodes and types in place for the outermost call to clear, since
    // types of the same parse may point to each other.
    throw;
  }
}

void TQZTypeInfo::ThrowUnknownPrimitive() { throw EQZInvalidType("Unknown primitive base type."); }

// The shared information cached in `slot`, made by `make` on first demand.
template <class Make>
static const TQZTypeInfo* SharedInfo(std::atomic<const TQZTypeInfo*>& slot, Make make) {
  // The first check avoids the lock once the slot is filled; the second, under the lock, lets two
  // racing threads end up with the same object.
  if (const TQZTypeInfo* info = slot.load(std::memory_order_acquire)) return info;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  if (const TQZTypeInfo* info = slot.load(std::memory_order_acquire)) return info;
  registry.infos.push_back(make());
  TQZTypeInfo* info = registry.infos.back().get();
  slot.store(info, std::memory_order_release);
  return info;
}

const TQZTypeInfo* TQZTypeInfo::GetPrimitive(TQZValueKind kind) {
  // Must come before the slot is chosen, as kind is used unchecked as the array index.
  if (kind > vkDownload) ThrowUnknownPrimitive();
  return SharedInfo(TheRegistry().primitives[kind],
                    [kind] { return core_internal::NewPrimitiveTypeInfo(kind); });
}

// The date-times of descriptors registered with TQZDateTimeForm::kUtcSeconds.
static const TQZTypeInfo* UtcSecondsDateTime() {
  return SharedInfo(TheRegistry().utc_seconds_date_time,
                    core_internal::NewUtcSecondsDateTimeTypeInfo);
}

template <class Info>
static const TQZTypeInfo* GetContainer(std::atomic<const TQZTypeInfo*>& cache,
                                       const TQZTypeInfo* elem) {
  if (const TQZTypeInfo* info = cache.load(std::memory_order_acquire)) return info;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  if (const TQZTypeInfo* info = cache.load(std::memory_order_acquire)) return info;
  Info* info = Keep<Info>(registry, elem);
  cache.store(info, std::memory_order_release);
  return info;
}

const TQZTypeInfo* TQZTypeInfo::GetList(const TQZTypeInfo* elem) {
  // The cache sits in the element itself, so asking again for the same elem gives the same
  // pointer. elem must not be null.
  return GetContainer<QZList<>::TTypeInfo>(elem->list_of_, elem);
}

const TQZTypeInfo* TQZTypeInfo::GetMap(const TQZTypeInfo* elem) {
  return GetContainer<QZMap<>::TTypeInfo>(elem->map_of_, elem);
}

// --- Descriptor parsing -----------------------------------------------------------------------

char TQZDescriptorCursor::Next() {
  // Running off the text throws instead of returning a terminator, which is what ends the loop in
  // InitFlags when ']' is missing.
  if (pos >= text.size()) Fail("unexpected end");
  return text[pos++];
}

// Returns a view into the descriptor, not a copy. For "<name>S" at position 0 the name is taken
// from 1 up to the '>' at 5, and pos becomes 6, the 'S'. Callers peek for '<' first, since the
// character skipped is not checked.
std::string_view TQZDescriptorCursor::ReadName() {
  Next();  // '<'
  const std::size_t end = text.find('>', pos);
  if (end == std::string_view::npos) Fail("unterminated name");
  const std::string_view name = text.substr(pos, end - pos);
  pos = end + 1;
  return name;
}

// Steps over one character of the text without testing it; the reference itself is taken
// separately by ConsumeRef.
void TQZDescriptorCursor::SkipRefMarker() { Next(); }

void TQZDescriptorCursor::Fail(std::string_view problem) const {
  throw EQZInvalidType(std::string("Invalid type descriptor of ") + node->name + ": " +
                       std::string(problem) + " at " + std::to_string(pos));
}

const TQZTypeInfo* TQZTypeInfo::Init(TQZDescriptorCursor& cursor) {
  return InitInto(cursor, false);
}

const TQZTypeInfo* TQZTypeInfo::InitInto(TQZDescriptorCursor& cursor, bool node_type) {
  // Bounds the recursion within one descriptor. Each node is parsed with a cursor of its own, so
  // following '@' starts a new count.
  if (cursor.depth == kMaxDescriptorNesting) cursor.Fail("nested too deep");
  ++cursor.depth;
  // Lowers the depth on return and on exceptions alike.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{cursor.depth};
  Registry& registry = TheRegistry();
  const char letter = cursor.Next();
  const TQZTypeInfo* info = nullptr;
  // Set for the kinds that have a body to parse; for the others the switch yields the complete
  // type in info.
  TQZTypeInfo* created = nullptr;
  switch (letter) {
    case '@':
      // Calling the type function usually re-enters Parse for another node, with that node's own
      // cursor and references.
      info = ConsumeRef(cursor, TQZRef::TKind::kType).Type()();
      break;
    case 'S':
      info = GetPrimitive(vkString);
      break;
    case 'I':
      info = GetPrimitive(vkInteger);
      break;
    case 'L':
      info = GetPrimitive(vkInt64);
      break;
    case 'B':
      info = GetPrimitive(vkBoolean);
      break;
    case 'F':
      info = GetPrimitive(vkFloat);
      break;
    case 'T':
      // The form belongs to the node being parsed, so a type reached through '@' follows its own
      // node's setting and not this one's.
      info = cursor.node->date_times == TQZDateTimeForm::kUtcSeconds ? UtcSecondsDateTime()
                                                                     : GetPrimitive(vkDateTime);
      break;
    case 'D':
      info = GetPrimitive(vkDate);
      break;
    case 'Y':
      info = GetPrimitive(vkAny);
      break;
    case 'U':
      info = GetPrimitive(vkUpload);
      break;
    case 'W':
      info = GetPrimitive(vkDownload);
      break;
    case 'A':
      // The element is parsed before the list exists: "AMS" reads 'A', then 'M', then 'S', and
      // builds the map of strings before the list over it.
      info = GetList(Init(cursor));
      break;
    case 'M':
      info = GetMap(Init(cursor));
      break;
    case 'O': {
      QZObject::TTypeInfo* object = Keep<QZObject::TTypeInfo>(registry);
      // Queued so that the outermost Parse calls FinishProps on it, even when the object is nested
      // inside another type expression.
      parse_state.objects.push_back(object);
      created = object;
      break;
    }
    case 'N':
      created = Keep<QZUnion::TTypeInfo>(registry);
      break;
    case 'R':
      created = Keep<TQZServiceTypeInfo>(registry);
      break;
    default:
      // Steps back so that the error gives the position of the letter itself: an unknown letter at
      // the start is reported at 0, not 1.
      --cursor.pos;
      cursor.Fail(std::string("unknown type letter '") + letter + "'");
  }
  // Only the outermost expression of a descriptor becomes the node's pending type. In "AO..." the
  // object is parsed with node_type false, so the node is not mistaken for its element.
  if (created) {
    // Stored before the body is parsed, so that a type referring to itself gets this object.
    if (node_type) const_cast<TQZTypeNode*>(cursor.node)->pending = created;
    created->DoInit(cursor);
    info = created;
  }
  return info;
}

TQZValueFlags TQZTypeInfo::InitFlags(TQZDescriptorCursor& cursor) {
  TQZValueFlags flags = 0;
  if (cursor.Peek() != '[') return flags;
  cursor.Next();
  // Letters other than 'D' are skipped, so "[D]" and "[XD]" both give just the pfDefault bit.
  for (char c = cursor.Next(); c != ']'; c = cursor.Next()) {
    if (c == 'D') flags |= 1u << pfDefault;
  }
  return flags;
}

const TQZRef& TQZTypeInfo::ConsumeRef(TQZDescriptorCursor& cursor, TQZRef::TKind kind) {
  if (cursor.ref >= cursor.refs.size()) cursor.Fail("missing reference");
  const TQZRef& ref = cursor.refs[cursor.ref];
  // TQZRef keeps its value in a union, so the kind has to match before the caller reads the
  // corresponding member.
  if (ref.Kind() != kind) cursor.Fail("reference of another kind");
  ++cursor.ref;
  return ref;
}

// --- Values -----------------------------------------------------------------------------------

void TQZTypeInfo::Encode(const TQZVariable& v, TQZJson::TBuilder& b) const {
  TQZValData* p = nullptr;
  // Passing false for by_ref asks for a plain read, which is what makes casting away const
  // acceptable here. Types without a JSON form are written as null, so the builder gets a value in
  // either case.
  if (GetValue(const_cast<TQZVariable&>(v), p, false) && HasJsonForm()) {
    EncodeNotNull(*p, b);
  } else {
    b.Value(TQZJson::jvNull);
  }
}

void TQZTypeInfo::Decode(TQZJsonValue* jv, TQZVariable& v) const {
  bool present = jv != nullptr;
  if (present && jv->Type() == TQZJsonValue::TType::kNull) {
    jv->Walk();
    present = false;
  }
  TQZValData* p = nullptr;
  // Called for missing values too, where it releases what v held. For a present value it supplies
  // the cell that DecodeNotNull fills.
  SetValue(v, present, p, true);
  if (!present) return;
  try {
    DecodeNotNull(*jv, *p);
  } catch (...) {
    // The flag was set before decoding, so it has to be withdrawn here, or v would claim a partly
    // decoded value.
    SetValue(v, false, p, true);
    throw;
  }
}

std::string TQZTypeInfo::EncodeJson(const TQZVariable& v, bool format_json) const {
  TQZJson::TBuilder builder = TQZJson::Encode(format_json);
  Encode(v, builder);
  return builder.ToString();
}

bool TQZTypeInfo::DecodeJson(std::string_view json, TQZVariable& v) const {
  return core_internal::DecodeJsonText(*this, json, core_internal::JsonInput::kUnpadded, v);
}

void TQZTypeInfo::ClearVariable(TQZVariable& v, bool own_data) const {
  // p is only there because SetValue needs somewhere to put the cell; it is not used afterwards.
  TQZValData* p = nullptr;
  SetValue(v, false, p, own_data);
}

// --- Virtual operations: the behaviour of nullable records ------------------------------------

void TQZTypeInfo::DoInit(TQZDescriptorCursor&) {}
void TQZTypeInfo::EncodeNotNull(const TQZValData&, TQZJson::TBuilder&) const {}
// Walks over the value without storing it, so the cell keeps its content.
void TQZTypeInfo::DecodeNotNull(TQZJsonValue& jv, TQZValData&) const { jv.Walk(); }
std::string TQZTypeInfo::ToHttpString(const TQZValData&) const { return std::string(); }
void TQZTypeInfo::ToStr(const TQZValData& p, std::string_view, std::string& out) const {
  out += ToHttpString(p);
}
bool TQZTypeInfo::SupportsByRef() const { return false; }

void TQZTypeInfo::ToHttpBody(const TQZValData& p, std::string_view content_type,
                             TQZHttpRequest& request) const {
  // Goes straight to EncodeNotNull, with no null check on the way, so the caller must pass a cell
  // that holds a value.
  if (kind_ == vkList || kind_ == vkMap || kind_ == vkObject || kind_ == vkUnion) {
    TQZJson::TBuilder builder = TQZJson::Encode(false);
    EncodeNotNull(p, builder);
    request.Body(content_type, builder);
  } else {
    request.Body(content_type, ToHttpString(p));
  }
}

bool TQZTypeInfo::GetValue(TQZVariable& v, TQZValData*& p, bool) const {
  p = &v.data;
  return v.has_value;
}

bool TQZTypeInfo::SetValue(TQZVariable& v, bool has_value, TQZValData*& p, bool own_data) const {
  p = &v.data;
  // The cell is cleared only when v is being emptied; otherwise the old content stays for the
  // caller to replace.
  if (!has_value) v.data.Clear(this, own_data);
  v.has_value = has_value;
  return has_value;
}

void TQZTypeInfo::InitListOf(QZList<>& v) const {
  // Gives v a handle on new storage instead of emptying the storage it had.
  v = QZList<>(TQZRefPtr<IQZListData>(new IQZListData(this)));
}

void TQZTypeInfo::InitMapOf(QZMap<>& v) const {
  v = QZMap<>(TQZRefPtr<IQZMapData>(new IQZMapData(this)));
}

}  // namespace qz
