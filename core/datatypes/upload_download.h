// QZUpload and QZDownload: the value records that carry a caller's stream through operation
// records, for media uploads (stream and MIME type) and downloads (target stream). Copies share
// one counted data object, created on the first write; the stream is never owned.
#pragma once

#include <string>
#include <string_view>

#include "core/datatypes/counted_records.h"
#include "core/datatypes/ref_counted.h"
#include "core/datatypes/type_info.h"
#include "core/datatypes/value_data.h"
#include "platform/qz_export.h"
#include "platform/rtl/stream.h"

namespace qz {

class QZ_EXPORT QZUpload {
 public:
  class QZ_EXPORT TData : public TQZRefCounted {
   public:
    ~TData() override;
    std::string mime_type;
    rtl::Stream* stream = nullptr;  // not owned
  };

  // The registration node of the type.
  static TQZTypeNode type_node;

  QZUpload() = default;
  QZUpload(TQZEmptyType) {}
  // An upload of the stream, without MIME type.
  QZUpload(rtl::Stream* stream) { SetStream(stream); }

  // Empty without data.
  std::string GetMimeType() const { return data_ ? data_->mime_type : std::string(); }
  void SetMimeType(std::string_view mime_type);
  rtl::Stream* GetStream() const { return data_ ? data_->stream : nullptr; }
  void SetStream(rtl::Stream* stream);
  // Attaches a new empty data object.
  void InitData();
  // No stream and no MIME type.
  bool IsEmpty() const { return !data_ || (!data_->stream && data_->mime_type.empty()); }

  TData* Data() const { return data_.Get(); }
  explicit QZUpload(TQZRefPtr<TData> data) : data_(std::move(data)) {}

 private:
  TQZRefPtr<TData> data_;
};

class QZ_EXPORT QZDownload {
 public:
  class QZ_EXPORT TData : public TQZRefCounted {
   public:
    ~TData() override;
    rtl::Stream* stream = nullptr;  // not owned
  };

  // The registration node of the type.
  static TQZTypeNode type_node;

  QZDownload() = default;
  QZDownload(TQZEmptyType) {}
  QZDownload(rtl::Stream* stream) { SetStream(stream); }

  rtl::Stream* GetStream() const { return data_ ? data_->stream : nullptr; }
  void SetStream(rtl::Stream* stream);
  void InitData();
  bool IsEmpty() const { return !data_ || !data_->stream; }
  // The target stream; throws EQZStreamError "Stream not specified" when there is none.
  rtl::Stream* CheckStream() const;

  TData* Data() const { return data_.Get(); }
  explicit QZDownload(TQZRefPtr<TData> data) : data_(std::move(data)) {}

 private:
  TQZRefPtr<TData> data_;
};

template <>
struct TQZValueTraits<QZUpload> : TQZSharedRecordTraits<QZUpload> {
  static const TQZTypeInfo* Type() { return core_internal::PrimitiveType<QZUpload, vkUpload>(); }
};

template <>
struct TQZValueTraits<QZDownload> : TQZSharedRecordTraits<QZDownload> {
  static const TQZTypeInfo* Type() {
    return core_internal::PrimitiveType<QZDownload, vkDownload>();
  }
};

}  // namespace qz
