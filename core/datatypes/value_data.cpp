#include "core/datatypes/value_data.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#include "core/datatypes/list.h"
#include "core/datatypes/map.h"
#include "core/datatypes/object.h"
#include "core/datatypes/type_info.h"
#include "core/datatypes/union.h"
#include "core/datatypes/upload_download.h"
#include "core/internal/decode_arena.h"

namespace qz {
namespace {

// The text of a string cell: its length and bytes in one heap block. Strings are the bulk of a
// decoded answer, so the block carries no more than that.
struct TextBlock {
  std::uint32_t size;
  char* Bytes() { return reinterpret_cast<char*>(this + 1); }
};

void FreeText(void* p) noexcept {
  if (!p) return;
  core_internal::FreeBlock(p, core_internal::kFreeBlockReadsSize
                                  ? sizeof(TextBlock) + static_cast<TextBlock*>(p)->size
                                  : 0);
}

template <class Data>
void Release(void* p) {
  if (p) static_cast<Data*>(p)->Release();
}

template <class Data>
void AddRef(void* p) {
  if (p) static_cast<Data*>(p)->AddRef();
}

}  // namespace

std::string_view TQZValData::Str() const noexcept {
  if (!p) return std::string_view();
  auto* block = static_cast<TextBlock*>(p);
  return std::string_view(block->Bytes(), block->size);
}

void TQZValData::SetStr(std::string_view text) {
  void* block = nullptr;
  if (!text.empty()) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
      throw std::length_error("text too long for a value cell");
    }
    block = core_internal::AllocateBlock(sizeof(TextBlock) + text.size());
    auto* header = static_cast<TextBlock*>(block);
    header->size = static_cast<std::uint32_t>(text.size());
    std::memcpy(header->Bytes(), text.data(), text.size());
  }
  FreeText(p);
  p = block;
}

void TQZValData::Clear(const TQZTypeInfo* type, bool own_refs) noexcept {
  switch (type->Kind()) {
    case vkString:
    case vkAny:
      FreeText(p);
      break;
    case vkUpload:
      Release<QZUpload::TData>(p);
      break;
    case vkDownload:
      Release<QZDownload::TData>(p);
      break;
    case vkList:
      Release<IQZListData>(p);
      break;
    case vkMap:
      Release<IQZMapData>(p);
      break;
    case vkObject:
      if (own_refs) delete static_cast<QZObject*>(p);
      break;
    case vkUnion:
      if (own_refs) delete static_cast<QZUnion*>(p);
      break;
    default:
      break;
  }
  l = 0;
}

void TQZValData::CopyNotNull(const TQZTypeInfo* type, TQZValData& d, const TQZValData& s) {
  switch (type->Kind()) {
    case vkString:
    case vkAny:
      d.SetStr(s.Str());
      return;
    case vkUpload:
      AddRef<QZUpload::TData>(s.p);
      break;
    case vkDownload:
      AddRef<QZDownload::TData>(s.p);
      break;
    case vkList:
      AddRef<IQZListData>(s.p);
      break;
    case vkMap:
      AddRef<IQZMapData>(s.p);
      break;
    default:
      break;
  }
  d.l = s.l;
}

}  // namespace qz
