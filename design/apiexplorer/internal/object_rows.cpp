#include "design/apiexplorer/internal/object_rows.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "design/apiexplorer/internal/value_text.h"
#include "platform/rtl/list_error.h"

namespace qz {
namespace {

using TSource = TQZObjectDataSource;

QZObject* ObjectOf(const TQZValData* v) { return v ? static_cast<QZObject*>(v->p) : nullptr; }
QZUnion* UnionOf(const TQZValData* v) { return v ? static_cast<QZUnion*>(v->p) : nullptr; }

QZList<> ListOf(const TQZValData* v) {
  if (v == nullptr || v->p == nullptr) return QZList<>();
  return QZList<>(TQZRefPtr<IQZListData>(static_cast<IQZListData*>(v->p)));
}

QZMap<> MapOf(const TQZValData* v) {
  if (v == nullptr || v->p == nullptr) return QZMap<>();
  return QZMap<>(TQZRefPtr<IQZMapData>(static_cast<IQZMapData*>(v->p)));
}

const TQZTypeInfo* ElemOf(const TQZTypeInfo* type) {
  return type->Kind() == vkList ? static_cast<const QZList<>::TTypeInfo*>(type)->Elem()
                                : static_cast<const QZMap<>::TTypeInfo*>(type)->Elem();
}

const QZObject::TTypeInfo& ObjectType(const TQZTypeInfo* type) {
  return *static_cast<const QZObject::TTypeInfo*>(type);
}

const QZUnion::TTypeInfo& UnionType(const TQZTypeInfo* type) {
  return *static_cast<const QZUnion::TTypeInfo*>(type);
}

// The properties of every inheritance level, base first.
std::vector<const QZObject::TProperty*> AllProps(const QZObject::TTypeInfo& type) {
  std::vector<const QZObject::TTypeInfo*> levels;
  for (const QZObject::TTypeInfo* t = &type; t != nullptr; t = t->Base()) levels.push_back(t);
  std::vector<const QZObject::TProperty*> props;
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
    for (const QZObject::TProperty& prop : (*it)->Props()) props.push_back(&prop);
  }
  return props;
}

bool IsContainerKind(TQZValueKind kind) {
  return kind == vkList || kind == vkMap || kind == vkObject || kind == vkUnion;
}

// Each container kind's opening and closing bracket, and the word shown for it while absent.
struct ContainerLook {
  TQZValueKind kind;
  TSource::TRowValue begin, end;
  const char* absent;
};
constexpr ContainerLook kContainers[] = {
    {vkList, TSource::rvLBegin, TSource::rvLEnd, "list"},
    {vkMap, TSource::rvMBegin, TSource::rvMEnd, "map"},
    {vkObject, TSource::rvOBegin, TSource::rvOEnd, "object"},
    {vkUnion, TSource::rvUBegin, TSource::rvUEnd, "union"},
};

const ContainerLook* LookOf(TQZValueKind kind) {
  for (const ContainerLook& look : kContainers) {
    if (look.kind == kind) return &look;
  }
  return nullptr;
}

bool CloseEditor(TQZRestView& view) { return view.TryCloseEditor(true); }

// The lines that the rows of a data row take for a value (`v` null without one), as the row
// shows it outside insert mode: one line for a scalar or null, a container's opening line, its
// children and its closing line.
int BlockLines(const TQZTypeInfo& type, const TQZValData* v);

// The lines of element `index` of `list`, whose elements are of type `elem`.
int LinesOfElement(const QZList<>& list, const TQZTypeInfo& elem, int index) {
  TQZValData* p = nullptr;
  return BlockLines(elem, list.GetItem(index, p) ? p : nullptr);
}

int BlockLines(const TQZTypeInfo& type, const TQZValData* v) {
  if (v == nullptr) return 1;
  int lines = 2;
  switch (type.Kind()) {
    case vkList: {
      const QZList<> list = ListOf(v);
      const TQZTypeInfo& elem = *ElemOf(&type);
      for (int i = 0; i < list.Count(); ++i) lines += LinesOfElement(list, elem, i);
      return lines;
    }
    case vkMap: {
      const QZMap<> map = MapOf(v);
      const TQZTypeInfo& elem = *ElemOf(&type);
      for (const std::string& key : map.Keys()) {
        TQZValData* p = nullptr;
        lines += BlockLines(elem, map.GetItem(key, p) ? p : nullptr);
      }
      return lines;
    }
    case vkObject: {
      const QZObject* object = ObjectOf(v);
      if (ObjectType(&type).HasSubtypes()) ++lines;  // the subtype's row
      if (object == nullptr) return lines;
      for (const QZObject::TProperty* prop : AllProps(*object->GetType())) {
        TQZValData* p = nullptr;
        if (QZObject::TData::GetProp(object, prop->id, p)) lines += BlockLines(*prop->type, p);
      }
      return lines;
    }
    case vkUnion: {
      ++lines;  // the tag's row
      QZUnion* u = UnionOf(v);
      const QZUnion::TTag* tag = u != nullptr ? QZUnion::TData::GetTag(u) : nullptr;
      if (tag == nullptr || tag->type == nullptr) return lines;
      TQZValData* p = nullptr;
      return lines + BlockLines(*tag->type, QZUnion::TData::GetTag(u, tag->id, p) ? p : nullptr);
    }
    default:
      return 1;
  }
}

// The lines of elements `first` .. `end` - 1 of a list cell.
int ElementLines(const TQZTypeInfo& list_type, const TQZValData* v, int first, int end) {
  const QZList<> list = ListOf(v);
  const TQZTypeInfo& elem = *ElemOf(&list_type);
  int lines = 0;
  for (int i = first; i < end; ++i) lines += LinesOfElement(list, elem, i);
  return lines;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TRow

TSource::TRow::TRow(TQZObjectDataSource& source, TRow* parent, TRowKind kind)
    : FSource(source), FParent(parent), FKind(kind) {}

TSource::TRow::~TRow() {
  // Rows go children first (RemoveBlock, ClearChildren), so the parent is still whole here.
  if (FParent != nullptr && FParent->FInsertBefore == this) FParent->FInsertBefore = nullptr;
}

void TSource::TRow::Edited(int, const std::string&) {}
void TSource::TRow::KeyDown(TQZRestView&, std::uint16_t&, ui::ShiftState) {}
void TSource::TRow::DblClick(TQZRestView&) {}
bool TSource::TRow::NameChunk(std::string&, bool&) const { return false; }

void TSource::TRow::Configure(TQZViewRowLayout& layout) const {
  std::string name;
  bool name_editable = false;
  if (NameChunk(name, name_editable)) {
    layout.AddChunk(0, name, name_editable, FIsInserting ? ctGray : ctNormal);
    layout.AddChunk(1, ": ", false, FIsInserting ? ctGray : ctSymbol);
  }
  const TQZChunkToken text = FIsInserting ? ctGray : ctNormal;
  const TQZChunkToken symbol = FIsInserting ? ctGray : ctSymbol;
  switch (FValue) {
    case rvString:
      layout.AddChunk(2, FValStr, ValueEditable(), text);
      break;
    case rvStringRO:
      layout.AddChunk(2, FValStr, false, text);
      break;
    case rvLBegin:
      layout.AddChunk(2, "[", false, symbol);
      break;
    case rvLEnd:
      layout.AddChunk(2, "]", false, symbol);
      break;
    case rvMBegin:
    case rvOBegin:
    case rvUBegin:
      layout.AddChunk(2, "{", false, symbol);
      break;
    case rvMEnd:
    case rvOEnd:
    case rvUEnd:
      layout.AddChunk(2, "}", false, symbol);
      break;
  }
}

void TSource::TRow::SetInsertMode(TRow* insert_before) {
  FInsertMode = true;
  FInsertBefore = insert_before;
}

void TSource::TRow::ResetlInsertMode() {
  FInsertMode = false;
  FInsertBefore = nullptr;
}

void TSource::TRow::SetDisplayValue(bool is_inserting, TRowValue value, const std::string& text) {
  if (is_inserting == FIsInserting && value == FValue && text == FValStr) return;
  FIsInserting = is_inserting;
  FValue = value;
  FValStr = text;
  Changed();
}

bool TSource::TRow::Contains(const TRow* row) const {
  for (const TRow* r = row != nullptr ? row->FParent : nullptr; r != nullptr; r = r->FParent) {
    if (r == this) return true;
  }
  return false;
}

TSource::TRow* TSource::TRow::SkipChildren() const {
  TRow* r = NextRow();
  while (r != nullptr && Contains(r)) r = r->NextRow();
  return r;
}

TSource::TRow* TSource::TRow::LastOfBlock() const {
  TRow* after = SkipChildren();
  return after != nullptr ? after->PrevRow() : static_cast<TRow*>(FSource.Last());
}

void TSource::TRow::ClearChildren() {
  // From the end, so that no freed row is the parent of one still to be looked at.
  TRow* last = LastOfBlock();
  while (last != this) {
    TRow* prev = last->PrevRow();
    FSource.Remove(last);
    last = prev;
  }
}

void TSource::TRow::ForEachChild(const std::function<void(TRow*)>& visit) const {
  TRow* r = NextRow();
  while (r != nullptr && Contains(r)) {
    TRow* next = r->SkipChildren();
    if (r->FParent == this) visit(r);
    r = next;
  }
}

TSource::TRow* TSource::TRow::FindChild(TRowKind kind) const {
  for (TRow* r = NextRow(); r != nullptr && Contains(r); r = r->SkipChildren()) {
    if (r->FParent == this && r->FKind == kind) return r;
  }
  return nullptr;
}

void TSource::TRow::Move(bool forward, unsigned skip_kinds) {
  auto movable = [&](const TRow* r) {
    return r != nullptr && r->FParent == FParent && (skip_kinds & (1u << r->FKind)) != 0;
  };
  if (forward) {
    TRow* next = SkipChildren();
    if (movable(next)) FSource.MoveRangeAfter(next->LastOfBlock(), this, LastOfBlock());
    return;
  }
  TRow* r = PrevRow();
  while (r != nullptr && r->FParent != FParent) r = r->FParent;
  if (movable(r)) FSource.MoveRangeBefore(r, this, LastOfBlock());
}

// ---------------------------------------------------------------------------------------------
// TDataRow

TSource::TDataRow::TDataRow(TQZObjectDataSource& source, TRow* parent, TRowKind kind,
                            const TQZTypeInfo* type)
    : TRow(source, parent, kind), FType(type) {}

bool TSource::TDataRow::IsContainer() const { return IsContainerKind(FType->Kind()); }

TSource::TEOf* TSource::TDataRow::FindEOf() const {
  return static_cast<TEOf*>(FindChild(rkEOf));
}

bool TSource::TDataRow::GetValue(TQZValData*& p) {
  if (FParent == nullptr) return DoGetValue(nullptr, p);
  TQZValData* parent = nullptr;
  const bool has = ParentData()->GetValue(parent);
  return DoGetValue(has ? parent : nullptr, p);
}

bool TSource::TDataRow::GetByRef(TQZValData*& p) {
  TQZValData* parent = nullptr;
  if (FParent != nullptr) ParentData()->GetByRef(parent);
  p = nullptr;
  const bool has = DoGetByRef(parent, p);
  // Objects are not made on reference: the row makes one of its declared type.
  if (FType->Kind() == vkObject && (!has || p == nullptr || p->p == nullptr)) {
    InitObjectValue(nullptr);
    return GetValue(p);
  }
  return has;
}

bool TSource::TDataRow::SetValue(bool has_value, TQZValData*& p) {
  TQZValData* parent = nullptr;
  if (FParent != nullptr) ParentData()->GetByRef(parent);
  return DoSetValue(parent, has_value, p);
}

void TSource::TDataRow::Update() {
  TQZValData* p = nullptr;
  const bool has = GetValue(p);
  DoUpdate(has, has ? p : nullptr);
}

void TSource::TDataRow::UpdateFrom(TQZValData* parent) {
  TQZValData* p = nullptr;
  const bool has = DoGetValue(parent, p);
  DoUpdate(has, has ? p : nullptr);
}

void TSource::TDataRow::DoUpdate(bool has_value, TQZValData* v) {
  FSource.BeginUpdate();
  const ContainerLook* look = LookOf(FType->Kind());
  const bool container_inserting = !has_value && FInsertMode && look != nullptr;
  const bool inserting = DoGetInserting(has_value);
  TRowValue value = rvStringRO;
  std::string text;
  if (has_value || container_inserting) {
    if (look != nullptr) {
      value = look->begin;
    } else {
      value = FType->Kind() == vkDownload ? rvStringRO : rvString;
      text = apiexplorer_internal::ValueToText(*FType, *v);
    }
  } else if (inserting) {
    value = look != nullptr ? rvStringRO : rvString;
    text = look != nullptr ? look->absent : FType->Kind() == vkAny ? "any" : "value";
  } else {
    text = "null";
  }
  if (value == rvString) FSource.DoGetValue(FType, has_value, v, text);
  SetDisplayValue(inserting, value, text);

  if ((!inserting && has_value) || container_inserting) {
    switch (FType->Kind()) {
      case vkList:
        DoUpdateList(v);
        break;
      case vkMap:
        DoUpdateMap(v);
        break;
      case vkObject:
        DoUpdateObject(v);
        break;
      case vkUnion:
        DoUpdateUnion(v);
        break;
      default:
        ClearChildren();
        break;
    }
  } else {
    ClearChildren();
  }
  FInsertBefore = nullptr;
  FSource.EndUpdate();
}

TSource::TEOf* TSource::TDataRow::EnsureEOf(TRowValue bracket) {
  TEOf* eof = FindEOf();
  if (eof == nullptr) eof = AddChild(std::make_unique<TEOf>(FSource, this), nullptr);
  eof->SetDisplayValue(FIsInserting, bracket, std::string());
  return eof;
}

void TSource::TDataRow::DoUpdateList(TQZValData* v) {
  const QZList<> list = ListOf(v);
  const int n = list.Count();
  const TQZTypeInfo* elem_type = ElemOf(FType);
  int index = 0;
  TRow* anchor = nullptr;
  bool has_new = false;
  ForEachChild([&](TRow* child) {
    if (child->FKind == rkPending) {
      auto* pending = static_cast<TPendingElems*>(child);
      const int count = std::min(pending->Count(), n - index);
      if (count <= 0) {
        FSource.RemoveBlock(pending);
        return;
      }
      pending->Cover(index, count, v, count == pending->Count() ? pending->Span() : -1);
      index += count;
      if (pending == FInsertBefore) anchor = pending;
      return;
    }
    if (child->FKind != rkLElem) return;
    auto* elem = static_cast<TListElem*>(child);
    if (elem->NewElem()) {
      if (!FInsertMode) {
        FSource.RemoveBlock(elem);
        return;
      }
      has_new = true;
      elem->UpdateFrom(v);
      return;
    }
    if (index >= n) {
      FSource.RemoveBlock(elem);
      return;
    }
    elem->SetElemIdx(index++);
    elem->UpdateFrom(v);
    if (elem == FInsertBefore) anchor = elem;
  });
  TEOf* eof = EnsureEOf(rvLEnd);
  AddElements(index, n, eof, v);
  if (FInsertMode && !has_new) {
    AddChild(std::make_unique<TListElem>(FSource, this, elem_type, -1), anchor ? anchor : eof)
        ->UpdateFrom(v);
  }
}

void TSource::TDataRow::AddElements(int first, int end, TRow* before, TQZValData* v) {
  if (first >= end) return;
  if (end - first > FSource.MadeOnDemandFrom()) {
    AddChild(std::make_unique<TPendingElems>(FSource, this), before)->Cover(first, end - first, v);
    return;
  }
  const TQZTypeInfo* elem_type = ElemOf(FType);
  for (int index = first; index < end; ++index)
    AddChild(std::make_unique<TListElem>(FSource, this, elem_type, index), before)->UpdateFrom(v);
}

void TSource::TDataRow::DoUpdateMap(TQZValData* v) {
  const QZMap<> map = MapOf(v);
  std::vector<std::string> keys = map.Keys();
  const TQZTypeInfo* elem_type = ElemOf(FType);
  TRow* anchor = nullptr;
  bool has_new = false;
  ForEachChild([&](TRow* child) {
    if (child->FKind != rkMItem) return;
    auto* item = static_cast<TMapItem*>(child);
    if (item->NewItem()) {
      if (!FInsertMode) {
        FSource.RemoveBlock(item);
        return;
      }
      has_new = true;
      item->UpdateFrom(v);
      return;
    }
    auto key = std::find(keys.begin(), keys.end(), item->MapKey());
    if (key == keys.end()) {
      FSource.RemoveBlock(item);
      return;
    }
    keys.erase(key);
    item->UpdateFrom(v);
    if (item == FInsertBefore) anchor = item;
  });
  TEOf* eof = EnsureEOf(rvMEnd);
  for (const std::string& key : keys)
    AddChild(std::make_unique<TMapItem>(FSource, this, elem_type, false, key), eof)->UpdateFrom(v);
  if (FInsertMode && !has_new) {
    AddChild(std::make_unique<TMapItem>(FSource, this, elem_type, true, std::string()),
             anchor ? anchor : eof)
        ->UpdateFrom(v);
  }
}

void TSource::TDataRow::DoUpdateObject(TQZValData* v) {
  const QZObject* object = ObjectOf(v);
  const QZObject::TTypeInfo& declared = ObjectType(FType);
  // The candidates: present properties of the object's own type, and in insert mode the absent
  // ones.
  std::vector<const QZObject::TProperty*> candidates;
  if (object != nullptr) {
    for (const QZObject::TProperty* prop : AllProps(*object->GetType())) {
      TQZValData* p = nullptr;
      if (QZObject::TData::GetProp(object, prop->id, p) || FInsertMode) candidates.push_back(prop);
    }
  }
  auto present = [&](const QZObject::TProperty* prop) {
    TQZValData* p = nullptr;
    return QZObject::TData::GetProp(object, prop->id, p);
  };
  TRow* anchor = nullptr;
  TRow* tag = nullptr;
  ForEachChild([&](TRow* child) {
    if (child == FInsertBefore) anchor = child;
    if (child->FKind == rkOTag) tag = child;
    if (child->FKind != rkOProp) return;
    auto* prop_row = static_cast<TObjectProp*>(child);
    auto it = std::find(candidates.begin(), candidates.end(), &prop_row->Prop());
    if (it == candidates.end()) {
      if (anchor == child) anchor = nullptr;
      FSource.RemoveBlock(prop_row);
      return;
    }
    candidates.erase(it);
    prop_row->UpdateFrom(v);
  });
  TEOf* eof = EnsureEOf(rvOEnd);
  if (declared.HasSubtypes()) {
    if (tag == nullptr) {
      tag = FSource.InsertAfter(this, std::make_unique<TObjectTag>(FSource, this, declared));
      tag->SetLevel(Level() + 1);
    }
    static_cast<TObjectTag*>(tag)->Update(object);
  } else if (tag != nullptr) {
    FSource.RemoveBlock(tag);
  }
  for (const QZObject::TProperty* prop : candidates) {
    TRow* before = present(prop) ? eof : (anchor ? anchor : eof);
    AddChild(std::make_unique<TObjectProp>(FSource, this, *prop), before)->UpdateFrom(v);
  }
}

void TSource::TDataRow::DoUpdateUnion(TQZValData* v) {
  const QZUnion* u = UnionOf(v);
  TEOf* eof = EnsureEOf(rvUEnd);
  auto* tag = static_cast<TUnionTag*>(FindChild(rkUTag));
  if (tag == nullptr) {
    tag = FSource.InsertAfter(this, std::make_unique<TUnionTag>(FSource, this, UnionType(FType)));
    tag->SetLevel(Level() + 1);
  }
  tag->Update(u);
  auto* value = static_cast<TUnionValue*>(FindChild(rkUVal));
  if (tag->Tag() != nullptr && tag->Tag()->type != nullptr) {
    if (value != nullptr && &value->Tag() != tag->Tag()) {
      FSource.RemoveBlock(value);
      value = nullptr;
    }
    if (value == nullptr) value = AddChild(std::make_unique<TUnionValue>(FSource, this, *tag->Tag()), eof);
    value->UpdateFrom(v);
  } else if (value != nullptr) {
    FSource.RemoveBlock(value);
  }
}

void TSource::TDataRow::WriteValue(const std::string& text) {
  // Parsed into a cell of its own first: text the type refuses leaves the value as it was (an
  // absent one stays absent).
  struct Scratch {
    const TQZTypeInfo* type;
    TQZValData cell{};
    ~Scratch() { cell.Clear(type, false); }
  } parsed{FType};
  apiexplorer_internal::TextToValue(*FType, text, parsed.cell);
  TQZValData* p = nullptr;
  SetValue(true, p);
  if (!FSource.DoSetValue(FType, text, *p)) apiexplorer_internal::TextToValue(*FType, text, *p);
  FSource.UpdateInsertingParents(this);
}

void TSource::TDataRow::InitObjectValue(const QZObject::TSubtype* subtype) {
  const QZObject::TTypeInfo& declared = ObjectType(FType);
  const QZObject::TTypeInfo& cls = declared.HasSubtypes() && subtype != nullptr
                                       ? ObjectType(subtype->type)
                                       : declared;
  std::unique_ptr<QZObject> object = cls.CreateInstance();
  TQZValData* p = nullptr;
  SetValue(true, p);
  if (p->p != nullptr && OwnsValue()) delete static_cast<QZObject*>(p->p);
  p->p = object.release();  // the container holds it now
}

void TSource::TDataRow::InitInsertMode(TRow* position) {
  SetInsertMode(position);
  TQZValData* p = nullptr;
  if (FType->Kind() == vkObject && !GetValue(p)) InitObjectValue(nullptr);
  FSource.UpdateInsertingParents(this);
}

void TSource::TDataRow::ShowUploadDialog() {
  TQZValData* p = nullptr;
  QZUpload upload = GetValue(p) ? UploadOf(*p) : QZUpload();
  if (!FSource.DoUploadDialog(upload)) return;
  SetValue(true, p);
  SetUpload(*p, upload);
  FSource.UpdateInsertingParents(this);
}

void TSource::TDataRow::Edited(int chunk_id, const std::string& text) {
  if (chunk_id == 2) WriteValue(text);
}

void TSource::TDataRow::DoEditAction(TEditAction action) {
  switch (action) {
    case eaDelete: {
      TQZValData* p = nullptr;
      SetValue(false, p);
      ResetlInsertMode();
      FSource.UpdateInsertingParents(this);
      break;
    }
    case eaDblClick:
      if (FType->Kind() == vkUpload)
        ShowUploadDialog();
      else if (IsContainer())
        FSource.DispatchInsertMode(this, false);
      break;
    case eaInsertBefore:
    case eaInsertAfter:
      FSource.DispatchInsertMode(this, action == eaInsertBefore);
      break;
    case eaDblClickEOf:
    case eaInsertBeforeEOf:
    case eaInsertAfterEOf: {
      TEOf* eof = FindEOf();
      if (eof == nullptr) break;
      FSource.DispatchInsertMode(eof, action == eaInsertBeforeEOf || eof->Next() == nullptr);
      break;
    }
  }
}

void TSource::TDataRow::KeyDown(TQZRestView& view, std::uint16_t& key, ui::ShiftState shift) {
  if (key == ui::vkInsert) {
    key = 0;
    if (CloseEditor(view)) DoEditAction((shift & ui::ssShift) ? eaInsertBefore : eaInsertAfter);
  } else if (key == ui::vkDelete && (shift & ui::ssCtrl)) {
    key = 0;
    view.CancelEditing();
    DoEditAction(eaDelete);
  }
}

void TSource::TDataRow::DblClick(TQZRestView& view) {
  if (CloseEditor(view)) DoEditAction(eaDblClick);
}

// ---------------------------------------------------------------------------------------------
// TRoot

TSource::TRoot::TRoot(TQZObjectDataSource& source, const TQZTypeInfo* type)
    : TDataRow(source, nullptr, rkRoot, type) {}

bool TSource::TRoot::DoGetValue(TQZValData*, TQZValData*& p) {
  return FSource.Value().GetValue(p);
}

bool TSource::TRoot::DoGetByRef(TQZValData*, TQZValData*& p) {
  return FSource.Value().GetByRef(p);
}

bool TSource::TRoot::DoSetValue(TQZValData*, bool has_value, TQZValData*& p) {
  return FSource.Value().SetValue(has_value, p);
}

bool TSource::TRoot::OwnsValue() const { return FSource.Value().OwnData(); }

// ---------------------------------------------------------------------------------------------
// TObjectProp

TSource::TObjectProp::TObjectProp(TQZObjectDataSource& source, TRow* parent,
                                  const QZObject::TProperty& prop)
    : TDataRow(source, parent, rkOProp, prop.type), FProp(&prop) {}

bool TSource::TObjectProp::NameChunk(std::string& name, bool& editable) const {
  name = FProp->name;
  editable = false;
  return true;
}

void TSource::TObjectProp::KeyDown(TQZRestView& view, std::uint16_t& key, ui::ShiftState shift) {
  if ((key == ui::vkUp || key == ui::vkDown) && (shift & ui::ssAlt)) {
    const bool forward = key == ui::vkDown;
    key = 0;
    if (CloseEditor(view)) Move(forward, 1u << rkOProp);
    return;
  }
  TDataRow::KeyDown(view, key, shift);
}

bool TSource::TObjectProp::DoGetValue(TQZValData* parent, TQZValData*& p) {
  QZObject* object = ObjectOf(parent);
  return object != nullptr && QZObject::TData::GetProp(object, FProp->id, p);
}

bool TSource::TObjectProp::DoGetByRef(TQZValData* parent, TQZValData*& p) {
  QZObject* object = ObjectOf(parent);
  return object != nullptr && QZObject::TData::GetByRef(object, FProp->id, p);
}

bool TSource::TObjectProp::DoSetValue(TQZValData* parent, bool has_value, TQZValData*& p) {
  QZObject* object = ObjectOf(parent);
  if (object == nullptr) return false;
  return QZObject::TData::SetProp(object, FProp->id, has_value, p);
}

// ---------------------------------------------------------------------------------------------
// TMapItem

TSource::TMapItem::TMapItem(TQZObjectDataSource& source, TRow* parent, const TQZTypeInfo* type,
                            bool new_item, std::string key)
    : TDataRow(source, parent, rkMItem, type), FNewItem(new_item), FMapKey(std::move(key)) {}

bool TSource::TMapItem::NameChunk(std::string& name, bool& editable) const {
  name = FMapKey.empty() ? "key" : FMapKey;
  editable = FNewItem && FMapKey.empty();
  return true;
}

void TSource::TMapItem::Edited(int chunk_id, const std::string& text) {
  if (chunk_id == 0 && FNewItem) {
    FMapKey = text;
    Changed();
    return;
  }
  TDataRow::Edited(chunk_id, text);
}

void TSource::TMapItem::KeyDown(TQZRestView& view, std::uint16_t& key, ui::ShiftState shift) {
  if ((key == ui::vkUp || key == ui::vkDown) && (shift & ui::ssAlt)) {
    const bool forward = key == ui::vkDown;
    key = 0;
    if (CloseEditor(view)) Move(forward, 1u << rkMItem);
    return;
  }
  TDataRow::KeyDown(view, key, shift);
}

void TSource::TMapItem::InsertNewItem(QZMap<>& map) {
  if (FMapKey.empty()) throw rtl::ListError("Please specify item key");
  if (map.ContainsKey(FMapKey)) throw rtl::ListError("Item key should be unique");
  TQZValData* p = nullptr;
  map.SetItem(FMapKey, true, p);
  FParent->ResetlInsertMode();
  FNewItem = false;
}

void TSource::TMapItem::DoEditAction(TEditAction action) {
  if (action != eaDelete) {
    TDataRow::DoEditAction(action);
    return;
  }
  TDataRow* map_row = ParentData();
  if (FNewItem) {
    map_row->ResetlInsertMode();
  } else {
    TQZValData* parent = nullptr;
    map_row->GetByRef(parent);
    MapOf(parent).Remove(FMapKey);
  }
  FSource.RemoveBlock(this);  // `this` is gone from here on
  map_row->Update();
}

bool TSource::TMapItem::DoGetValue(TQZValData* parent, TQZValData*& p) {
  const QZMap<> map = MapOf(parent);
  return !FNewItem && map.ContainsKey(FMapKey) && map.GetItem(FMapKey, p);
}

bool TSource::TMapItem::DoGetByRef(TQZValData* parent, TQZValData*& p) {
  QZMap<> map = MapOf(parent);
  if (FNewItem) InsertNewItem(map);
  return map.GetByRef(FMapKey, p);
}

bool TSource::TMapItem::DoSetValue(TQZValData* parent, bool has_value, TQZValData*& p) {
  QZMap<> map = MapOf(parent);
  if (FNewItem) InsertNewItem(map);
  return map.SetItem(FMapKey, has_value, p);
}

// ---------------------------------------------------------------------------------------------
// TListElem

TSource::TListElem::TListElem(TQZObjectDataSource& source, TRow* parent, const TQZTypeInfo* type,
                              int index)
    : TDataRow(source, parent, rkLElem, type), FNewElem(index < 0), FElemIdx(index) {}

void TSource::TListElem::InsertNewElem(QZList<>& list) {
  // One after the nearest element row of the same list above this row.
  int index = 0;
  for (TRow* r = PrevRow(); r != nullptr && r != FParent; r = r->PrevRow()) {
    TRow* sibling = r;
    while (sibling != nullptr && sibling->Parent() != FParent) sibling = sibling->Parent();
    if (sibling != nullptr && sibling->Kind() == rkPending) {
      const auto* pending = static_cast<const TPendingElems*>(sibling);
      index = pending->First() + pending->Count();
      break;
    }
    if (sibling != nullptr && sibling->Kind() == rkLElem &&
        !static_cast<TListElem*>(sibling)->NewElem()) {
      index = static_cast<TListElem*>(sibling)->ElemIdx() + 1;
      break;
    }
  }
  TQZValData* p = nullptr;
  list.Insert(index, false, p);
  FParent->ResetlInsertMode();
  FNewElem = false;
  FElemIdx = index;
}

void TSource::TListElem::DoEditAction(TEditAction action) {
  if (action != eaDelete) {
    TDataRow::DoEditAction(action);
    return;
  }
  TDataRow* list_row = ParentData();
  if (FNewElem) {
    list_row->ResetlInsertMode();
  } else {
    TQZValData* parent = nullptr;
    list_row->GetByRef(parent);
    ListOf(parent).Delete(FElemIdx);
  }
  FSource.RemoveBlock(this);
  list_row->Update();
}

bool TSource::TListElem::DoGetValue(TQZValData* parent, TQZValData*& p) {
  const QZList<> list = ListOf(parent);
  return !FNewElem && FElemIdx < list.Count() && list.GetItem(FElemIdx, p);
}

bool TSource::TListElem::DoGetByRef(TQZValData* parent, TQZValData*& p) {
  QZList<> list = ListOf(parent);
  if (FNewElem) InsertNewElem(list);
  return list.GetByRef(FElemIdx, p);
}

bool TSource::TListElem::DoSetValue(TQZValData* parent, bool has_value, TQZValData*& p) {
  QZList<> list = ListOf(parent);
  if (FNewElem) InsertNewElem(list);
  return list.SetItem(FElemIdx, has_value, p);
}

// ---------------------------------------------------------------------------------------------
// TUnionValue

TSource::TUnionValue::TUnionValue(TQZObjectDataSource& source, TRow* parent,
                                  const QZUnion::TTag& tag)
    : TDataRow(source, parent, rkUVal, tag.type), FTag(tag) {}

bool TSource::TUnionValue::NameChunk(std::string& name, bool& editable) const {
  name = "value";
  editable = false;
  return true;
}

TSource::TUnionTag* TSource::TUnionValue::TagRow() const {
  return static_cast<TUnionTag*>(FParent->FindChild(rkUTag));
}

bool TSource::TUnionValue::DoGetInserting(bool) const {
  TUnionTag* tag = TagRow();
  return tag != nullptr && tag->EditingTag();
}

void TSource::TUnionValue::DoEditAction(TEditAction action) {
  if (action != eaDelete) TDataRow::DoEditAction(action);
}

void TSource::TUnionValue::SelectTag(TQZValData* parent, TQZValData*& p) {
  QZUnion::TData::SetTag(UnionOf(parent), FTag.id, true, p);
  if (TUnionTag* tag = TagRow()) tag->FEditingTag = false;
  FParent->ResetlInsertMode();
}

bool TSource::TUnionValue::DoGetValue(TQZValData* parent, TQZValData*& p) {
  QZUnion* u = UnionOf(parent);
  if (u == nullptr || DoGetInserting(false)) return false;
  const QZUnion::TTag* current = QZUnion::TData::GetTag(u);
  return current != nullptr && current->id == FTag.id && QZUnion::TData::GetTag(u, FTag.id, p);
}

bool TSource::TUnionValue::DoGetByRef(TQZValData* parent, TQZValData*& p) {
  if (UnionOf(parent) == nullptr) return false;
  if (DoGetInserting(false)) SelectTag(parent, p);
  return QZUnion::TData::GetByRef(UnionOf(parent), FTag.id, p);
}

bool TSource::TUnionValue::DoSetValue(TQZValData* parent, bool has_value, TQZValData*& p) {
  if (UnionOf(parent) == nullptr) return false;
  if (DoGetInserting(false)) {
    SelectTag(parent, p);
    return true;
  }
  return QZUnion::TData::SetTag(UnionOf(parent), FTag.id, has_value, p);
}

// ---------------------------------------------------------------------------------------------
// Tag rows and their choices

template <class Item, class Entries, class Label>
void TSource::TRow::SyncChoices(const Entries& entries, Label label) {
  if (!FInsertMode) {
    ClearChildren();
    return;
  }
  std::vector<TRow*> items;
  ForEachChild([&](TRow* child) { items.push_back(child); });
  std::size_t i = 0;
  for (const auto& entry : entries) {
    if (i < items.size() && &static_cast<Item*>(items[i])->FValue == &entry) {
      ++i;
      continue;
    }
    TRow* before = i < items.size() ? items[i] : nullptr;
    AddChild(std::make_unique<Item>(FSource, this, entry), before)
        ->SetDisplayValue(true, rvStringRO, "> " + label(entry));
  }
  for (; i < items.size(); ++i) FSource.RemoveBlock(items[i]);
}

TSource::TObjectTag::TObjectTag(TQZObjectDataSource& source, TRow* parent,
                                const QZObject::TTypeInfo& type)
    : TRow(source, parent, rkOTag), FType(type) {}

bool TSource::TObjectTag::NameChunk(std::string& name, bool& editable) const {
  name = FType.SubtypeField();
  editable = false;
  return true;
}

void TSource::TObjectTag::Update(const QZObject* object) {
  FSource.BeginUpdate();
  FSubtype = object != nullptr ? FType.GetSubtypeByType(object->GetType()) : nullptr;
  SyncChoices<TObjectTagItem>(FType.Subtypes(), [](const auto& subtype) { return subtype.tag; });
  SetDisplayValue(object == nullptr, rvStringRO, FSubtype != nullptr ? FSubtype->tag : "");
  FSource.EndUpdate();
}

void TSource::TObjectTag::ListChoices() {
  SetInsertMode(nullptr);
  TQZValData* p = nullptr;
  auto* object_row = static_cast<TDataRow*>(FParent);
  Update(object_row->GetValue(p) ? ObjectOf(p) : nullptr);
}

void TSource::TObjectTag::SelectValue(const QZObject::TSubtype& subtype) {
  auto* object_row = static_cast<TDataRow*>(FParent);
  object_row->SetInsertMode(nullptr);
  object_row->InitObjectValue(&subtype);
  ResetlInsertMode();
  FSource.UpdateInsertingParents(object_row);
}

void TSource::TObjectTag::KeyDown(TQZRestView&, std::uint16_t& key, ui::ShiftState) {
  if (key != ui::vkInsert) return;
  key = 0;
  ListChoices();
}

void TSource::TObjectTag::DblClick(TQZRestView&) { ListChoices(); }

TSource::TObjectTagItem::TObjectTagItem(TQZObjectDataSource& source, TRow* parent,
                                        const QZObject::TSubtype& value)
    : TRow(source, parent, rkOTagItem), FValue(value) {}

void TSource::TObjectTagItem::KeyDown(TQZRestView& view, std::uint16_t& key, ui::ShiftState) {
  if (key != ui::vkReturn) return;
  key = 0;
  DblClick(view);
}

void TSource::TObjectTagItem::DblClick(TQZRestView&) {
  static_cast<TObjectTag*>(FParent)->SelectValue(FValue);  // frees this item
}

TSource::TUnionTag::TUnionTag(TQZObjectDataSource& source, TRow* parent,
                              const QZUnion::TTypeInfo& type)
    : TRow(source, parent, rkUTag), FType(type) {}

bool TSource::TUnionTag::NameChunk(std::string& name, bool& editable) const {
  name = FType.TagField();
  editable = false;
  return true;
}

void TSource::TUnionTag::Update(const QZUnion* u) {
  FSource.BeginUpdate();
  if (!FEditingTag) FTag = u != nullptr ? QZUnion::TData::GetTag(u) : nullptr;
  SyncChoices<TUnionTagItem>(FType.Tags(), [](const auto& tag) { return tag.name; });
  SetDisplayValue(FEditingTag || FTag == nullptr, rvStringRO, FTag != nullptr ? FTag->name : "");
  FSource.EndUpdate();
}

void TSource::TUnionTag::ListChoices() {
  SetInsertMode(nullptr);
  TQZValData* p = nullptr;
  auto* union_row = static_cast<TDataRow*>(FParent);
  Update(union_row->GetValue(p) ? UnionOf(p) : nullptr);
}

void TSource::TUnionTag::SelectValue(const QZUnion::TTag& tag) {
  auto* union_row = static_cast<TDataRow*>(FParent);
  TQZValData* p = nullptr;
  union_row->GetByRef(p);  // the union is made when it is missing
  QZUnion* u = UnionOf(p);
  ResetlInsertMode();
  if (tag.type == nullptr) {
    TQZValData* value = nullptr;
    QZUnion::TData::SetTag(u, tag.id, true, value);
    FEditingTag = false;
  } else {
    TQZValData* value = nullptr;
    QZUnion::TData::SetTag(u, tag.id, false, value);
    FEditingTag = true;
    FTag = &tag;
    union_row->SetInsertMode(nullptr);
  }
  FSource.UpdateInsertingParents(union_row);
}

void TSource::TUnionTag::KeyDown(TQZRestView&, std::uint16_t& key, ui::ShiftState) {
  if (key != ui::vkInsert) return;
  key = 0;
  ListChoices();
}

void TSource::TUnionTag::DblClick(TQZRestView&) { ListChoices(); }

TSource::TUnionTagItem::TUnionTagItem(TQZObjectDataSource& source, TRow* parent,
                                      const QZUnion::TTag& value)
    : TRow(source, parent, rkUTagItem), FValue(value) {}

void TSource::TUnionTagItem::KeyDown(TQZRestView& view, std::uint16_t& key, ui::ShiftState) {
  if (key != ui::vkReturn) return;
  key = 0;
  DblClick(view);
}

void TSource::TUnionTagItem::DblClick(TQZRestView&) {
  static_cast<TUnionTag*>(FParent)->SelectValue(FValue);  // frees this item
}

// ---------------------------------------------------------------------------------------------
// TPendingElems

TSource::TPendingElems::TPendingElems(TQZObjectDataSource& source, TRow* parent)
    : TRow(source, parent, rkPending) {
  FValStr = "...";
}

void TSource::TPendingElems::Cover(int first, int count, const TQZValData* v, int lines) {
  FFirst = first;
  FCount = count;
  const TQZTypeInfo& list_type = *static_cast<TDataRow*>(FParent)->Type();
  SetPendingLines(lines >= 0 ? lines : ElementLines(list_type, v, first, first + count));
}

void TSource::TPendingElems::MakeElementAt(int line) {
  auto* list_row = static_cast<TDataRow*>(FParent);
  TQZValData* v = nullptr;
  if (!list_row->GetValue(v)) return;
  const QZList<> list = ListOf(v);
  const TQZTypeInfo& elem = *ElemOf(list_row->Type());
  auto lines_of = [&](int index) { return LinesOfElement(list, elem, index); };
  // The element holding the line, counted from the nearer end; `above`: the lines before it.
  const int end = FFirst + FCount;
  int index = FFirst;
  int above = 0;
  if (line < Span() / 2) {
    for (int lines = lines_of(index); index + 1 < end && above + lines <= line;
         lines = lines_of(++index))
      above += lines;
  } else {
    index = end - 1;
    int below = Span();  // lines from the start of `index` to the end
    below -= lines_of(index);
    while (index > FFirst && below > line) {
      --index;
      below -= lines_of(index);
    }
    above = below;
  }
  const int own = lines_of(index);
  const int span = Span();
  TQZObjectDataSource& source = FSource;  // this row may go below
  source.BeginUpdate();
  if (index > FFirst) {
    list_row->AddChild(std::make_unique<TPendingElems>(source, list_row), this)
        ->Cover(FFirst, index - FFirst, v, above);
  }
  list_row->AddChild(std::make_unique<TListElem>(source, list_row, &elem, index), this)
      ->UpdateFrom(v);
  if (index + 1 < end) {
    Cover(index + 1, end - index - 1, v, span - above - own);
  } else {
    source.Remove(this);  // `this` is gone from here on
  }
  source.EndUpdate();
}

// ---------------------------------------------------------------------------------------------
// TEOf

TSource::TEOf::TEOf(TQZObjectDataSource& source, TRow* parent) : TRow(source, parent, rkEOf) {}

void TSource::TEOf::KeyDown(TQZRestView& view, std::uint16_t& key, ui::ShiftState shift) {
  if (key != ui::vkInsert) return;
  key = 0;
  if (CloseEditor(view))
    static_cast<TDataRow*>(FParent)->DoEditAction((shift & ui::ssShift) ? eaInsertBeforeEOf
                                                                          : eaInsertAfterEOf);
}

void TSource::TEOf::DblClick(TQZRestView& view) {
  if (CloseEditor(view)) static_cast<TDataRow*>(FParent)->DoEditAction(eaDblClickEOf);
}

}  // namespace qz
