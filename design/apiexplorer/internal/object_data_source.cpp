// TQZObjectDataSource itself: construction, the source's operations the view calls, and the insert
// mode dispatch and refresh shared by its rows (internal/object_rows.cpp).
#include "core/datatypes/object.h"
#include "design/apiexplorer/QZ.Connection.JsonEditor.h"
#include "design/apiexplorer/internal/object_rows.h"

namespace qz {
namespace {

constexpr std::uint16_t kVkF5 = ui::vkF1 + 4;

TQZVariable VariableOf(QZObject* object) {
  TQZVariable v;
  v.data.p = object;
  v.has_value = object != nullptr;
  return v;
}

bool IsDataKind(TQZObjectDataSource::TRowKind kind) {
  using S = TQZObjectDataSource;
  return kind == S::rkRoot || kind == S::rkOProp || kind == S::rkUVal || kind == S::rkMItem ||
         kind == S::rkLElem;
}

}  // namespace

TQZObjectDataSource::TQZObjectDataSource(const TQZTypeInfo* type, const TQZVariable& value,
                                         bool own_data, bool insert_mode)
    : FType(type),
      FValue(std::make_unique<TQZValueHolder>(type, value, own_data)),
      FInitialInsMode(insert_mode) {}

TQZObjectDataSource::TQZObjectDataSource(const TQZValueHolder& value, bool own_data,
                                         bool insert_mode)
    : FType(value.Type()),
      FValue(std::make_unique<TQZValueHolder>(value, own_data)),
      FInitialInsMode(insert_mode) {}

TQZObjectDataSource::TQZObjectDataSource(QZObject* object, bool own_data, bool insert_mode)
    : TQZObjectDataSource(object->GetType(), VariableOf(object), own_data, insert_mode) {}

TQZObjectDataSource::~TQZObjectDataSource() {
  DetachFromView();  // the rows refer to this source: they go while it is whole
}

void TQZObjectDataSource::DoGetValue(const TQZTypeInfo* type, bool has_value,
                                     const TQZValData* value, std::string& text) {
  if (OnGetValue) OnGetValue(*this, type, has_value, value, text);
}

bool TQZObjectDataSource::DoSetValue(const TQZTypeInfo* type, const std::string& text,
                                     TQZValData& value) {
  bool handled = false;
  if (OnSetValue) OnSetValue(*this, type, text, value, handled);
  return handled;
}

bool TQZObjectDataSource::DoUploadDialog(QZUpload& upload) {
  bool handled = false;
  if (OnUploadDialog) OnUploadDialog(*this, upload, handled);
  return handled;
}

QZUpload TQZObjectDataSource::UploadOf(const TQZValData& value) {
  return QZUpload(TQZRefPtr<QZUpload::TData>(static_cast<QZUpload::TData*>(value.p)));
}

void TQZObjectDataSource::SetUpload(TQZValData& value, const QZUpload& upload) {
  QZUpload::TData* data = upload.Data();
  if (data != nullptr) data->AddRef();
  if (value.p != nullptr) static_cast<QZUpload::TData*>(value.p)->Release();
  value.p = data;
}

void TQZObjectDataSource::RefreshContent() { UpdateRows(); }

void TQZObjectDataSource::UpdateRows() {
  BeginUpdate();
  auto* root = dynamic_cast<TRoot*>(First());
  if (root == nullptr) {
    auto row = std::make_unique<TRoot>(*this, FType);
    if (FInitialInsMode) row->SetInsertMode(nullptr);
    FInitialInsMode = false;
    root = Add(std::move(row));
  }
  root->Update();
  EndUpdate();
}

void TQZObjectDataSource::CancelInsertMode() {
  for (TQZViewRow* row = First(); row != nullptr; row = row->Next())
    static_cast<TRow*>(row)->ResetlInsertMode();
  UpdateRows();
}

void TQZObjectDataSource::ConfigureRow(TQZViewRow& row, TQZViewRowLayout& layout) {
  static_cast<TRow&>(row).Configure(layout);
}

void TQZObjectDataSource::RowEdited(TQZViewRow& row, int chunk_id, const std::string& text) {
  static_cast<TRow&>(row).Edited(chunk_id, text);
}

void TQZObjectDataSource::KeyDown(std::uint16_t& key, ui::ShiftState shift) {
  TQZRestView* view = View();
  if (view == nullptr) return;
  if (key == ui::vkEscape && !view->EditorShown()) {
    key = 0;
    CancelInsertMode();
  } else if (key == kVkF5) {
    key = 0;
    UpdateRows();
  } else if (auto* row = static_cast<TRow*>(view->Selected())) {
    row->KeyDown(*view, key, shift);
  }
}

void TQZObjectDataSource::MakeRows(TQZViewRow& row, int line) {
  auto& pending = static_cast<TRow&>(row);
  if (pending.Kind() == rkPending) static_cast<TPendingElems&>(pending).MakeElementAt(line);
}

void TQZObjectDataSource::DblClick() {
  TQZRestView* view = View();
  if (view == nullptr) return;
  if (auto* row = static_cast<TRow*>(view->Selected())) row->DblClick(*view);
}

void TQZObjectDataSource::DispatchInsertMode(TRow* row, bool before) {
  TRow* container = nullptr;
  TRow* position = nullptr;
  if (before) {
    container = row->Parent();
    position = row;
  } else if (IsDataKind(row->Kind()) && static_cast<TDataRow*>(row)->IsContainer()) {
    container = row;
    position = row->Contains(row->NextRow()) ? row->NextRow() : nullptr;
  } else {
    container = row->Parent();
    if (row->Kind() == rkEOf && container != nullptr) container = container->Parent();
    position = row->SkipChildren();
  }
  if (container == nullptr || !IsDataKind(container->Kind())) return;
  if (position != nullptr && (position->Kind() == rkOTag || position->Kind() == rkUTag))
    position = position->SkipChildren();
  if (position != nullptr && position->Parent() != container) position = nullptr;
  static_cast<TDataRow*>(container)->InitInsertMode(position);
}

void TQZObjectDataSource::RemoveBlock(TRow* row) {
  row->ClearChildren();
  Remove(row);
}

void TQZObjectDataSource::UpdateInsertingParents(TRow* row) {
  if (!IsDataKind(row->Kind())) row = row->Parent();
  auto* data = static_cast<TDataRow*>(row);
  while (data->Parent() != nullptr && data->Parent()->IsInserting())
    data = data->ParentData();
  data->DoGetUpdateBase()->Update();
}

}  // namespace qz
