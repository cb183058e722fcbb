#include "core/datatypes/upload_download.h"

#include "core/datatypes/errors.h"

namespace qz {

constinit TQZTypeNode QZUpload::type_node{"QZ.Connection.DataTypes.QZUpload"};
constinit TQZTypeNode QZDownload::type_node{"QZ.Connection.DataTypes.QZDownload"};

QZUpload::TData::~TData() = default;
QZDownload::TData::~TData() = default;

void QZUpload::InitData() { data_ = TQZRefPtr(new TData()); }

void QZUpload::SetMimeType(std::string_view mime_type) {
  if (!data_) InitData();
  data_->mime_type = mime_type;
}

void QZUpload::SetStream(rtl::Stream* stream) {
  if (!data_) InitData();
  data_->stream = stream;
}

void QZDownload::InitData() { data_ = TQZRefPtr(new TData()); }

void QZDownload::SetStream(rtl::Stream* stream) {
  if (!data_) InitData();
  data_->stream = stream;
}

rtl::Stream* QZDownload::CheckStream() const {
  if (!GetStream()) throw EQZStreamError("Stream not specified");
  return GetStream();
}

}  // namespace qz
