#include "wrappers/QZ.CWrappers.Storage.h"

#include <utility>

#include "platform/rtl/date_time.h"
#include "platform/rtl/file_stream.h"
#include "platform/rtl/replacing_file.h"
#include "wrappers/internal/quoted_name.h"

namespace qz {
namespace {

constexpr char kFolderMimeType[] = "inode/directory";

using cloudwrap_internal::QuotedName;

}  // namespace

TQZCloudFileData::TQZCloudFileData(const TQZStorage& storage) : TQZRestHandle(storage) {}

TQZCloudFileData::TQZCloudFileData(TQZCloudFileData& parent)
    : TQZRestHandle(parent.GetWrapper()), parent_(parent.ToAutoFree()) {}

TQZCloudFileData::~TQZCloudFileData() = default;

TQZStorage& TQZCloudFileData::Wrapper() const { return WrapperAs<TQZStorage>(); }

TQZCloudFile::TQZCloudFile(AutoFreeW<TQZCloudFileData> data) : data_(std::move(data)) {}

void TQZCloudFile::CheckFile() const {
  if (GetIsFolder()) {
    throw EQZRestWrapperError(QuotedName(GetName()) + " should be a file, not a folder");
  }
}

void TQZCloudFile::CheckFolder() const {
  if (!GetIsFolder()) throw EQZRestWrapperError(QuotedName(GetName()) + " should be a folder");
}

void TQZCloudFile::Files(const TProc& proc) const {
  CheckFolder();
  data_->Wrapper().GetFiles(*data_, proc);
}

std::vector<TQZCloudFile> TQZCloudFile::Files() const {
  std::vector<TQZCloudFile> files;
  Files([&files](const TQZCloudFile& file) { files.push_back(file); });
  return files;
}

void TQZCloudFile::Download(rtl::Stream& stream) const {
  CheckFile();
  data_->Wrapper().Download(*data_, stream);
}

void TQZCloudFile::Download(const std::string& file_name) const {
  CheckFile();
  // A temporary file renamed on success, so a failure never destroys an existing file.
  rtl::ReplacingFile file(file_name);
  data_->Wrapper().Download(*data_, file);
  file.Commit();
}

void TQZCloudFile::Upload(rtl::Stream& stream) const {
  CheckFile();
  data_->Wrapper().Upload(*data_, stream);
}

void TQZCloudFile::Upload(const std::string& file_name) const {
  CheckFile();
  rtl::FileStream file(file_name);
  data_->Wrapper().Upload(*data_, file);
}

void TQZCloudFile::Delete() const { data_->Wrapper().Delete(*data_); }

TQZCloudFile TQZCloudFile::CreateFolder(const std::string& name) const {
  CheckFolder();
  return TQZCloudFile(data_->Wrapper().CreateFolder(*data_, name));
}

TQZCloudFile TQZCloudFile::createFile(const std::string& name, rtl::Stream& stream) const {
  CheckFolder();
  return TQZCloudFile(data_->Wrapper().createFile(*data_, name, stream));
}

TQZCloudFile TQZCloudFile::createFile(const std::string& name, const std::string& file_name) const {
  CheckFolder();
  rtl::FileStream file(file_name);
  return TQZCloudFile(data_->Wrapper().createFile(*data_, name, file));
}

std::string TQZCloudFile::GetName() const { return data_->Wrapper().GetName(*data_); }
bool TQZCloudFile::HasName(const std::string& name) const {
  TQZStorage& storage = data_->Wrapper();
  return storage.SameName(storage.GetName(*data_), name);
}

bool TQZCloudFile::GetIsFolder() const { return data_->Wrapper().GetIsFolder(*data_); }

std::string TQZCloudFile::GetMimeType() const {
  TQZStorage& storage = data_->Wrapper();
  return storage.GetIsFolder(*data_) ? kFolderMimeType : storage.GetMimeType(*data_);
}

std::int64_t TQZCloudFile::GetSize() const {
  TQZStorage& storage = data_->Wrapper();
  return storage.GetIsFolder(*data_) ? 0 : storage.GetSize(*data_);
}

double TQZCloudFile::GetCreatedAt() const { return data_->Wrapper().GetCreatedAt(*data_); }
bool TQZCloudFile::GetHasCreatedAt() const { return GetCreatedAt() != rtl::kMinDateTime; }
double TQZCloudFile::GetModifiedAt() const { return data_->Wrapper().GetModifiedAt(*data_); }
bool TQZCloudFile::GetHasModifiedAt() const { return GetModifiedAt() != rtl::kMinDateTime; }

TQZCloudFile TQZCloudFile::GetParent() const {
  if (!data_->Parent()) throw EQZRestWrapperError("File has no parent folder");
  return TQZCloudFile(data_->Parent());
}

bool TQZCloudFile::GetHasParent() const { return data_->Parent() != nullptr; }

QZ_DEFINE_CLASS(TQZStorage, TQZRestWrapper)

TQZStorage::~TQZStorage() = default;

bool TQZStorage::SameName(const std::string& a, const std::string& b) const { return a == b; }

std::string TQZStorage::GetUserName() {
  RefreshAccess();
  return FUserName;
}

}  // namespace qz
