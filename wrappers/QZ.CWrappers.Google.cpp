#include "wrappers/QZ.CWrappers.Google.h"

#include <memory>
#include <utility>

#include "bindings/google/gapis08/QZ.Connection.GoogleDrive.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"
#include "wrappers/internal/merged_listing.h"
#include "wrappers/internal/required_member.h"
#include "wrappers/internal/wrapper_settings.h"

namespace qz {
namespace {

using google::drive::TQZFile;
using google::drive::TQZFileList;
using google::drive::TQZGDrive;

constexpr char kFolderMimeType[] = "application/vnd.google-apps.folder";
constexpr char kRootId[] = "root";
constexpr char kListFields[] = "*,files(id,name,mimeType,size,createdTime,modifiedTime)";
constexpr char kFileFields[] = "id,name,mimeType,size,createdTime,modifiedTime";

// The root: id "root", no name, a folder of size 0.
std::unique_ptr<TQZFile> RootInfo() {
  auto root = std::make_unique<TQZFile>();
  root->SetId(kRootId);
  root->SetName("");
  root->SetMimeType(kFolderMimeType);
  root->SetSize(0);
  return root;
}

// The items of a folder that are not in the trash.
std::string ChildrenQuery(const std::string& folder_id) {
  return "'" + folder_id + "' in parents and trashed = false";
}

// A new file object named `name` inside the folder `parent_id`.
std::unique_ptr<TQZFile> NewFile(const std::string& name, const std::string& parent_id) {
  auto file = std::make_unique<TQZFile>();
  file->SetName(name);
  file->GetParents().Add(parent_id);
  return file;
}

// `answer`, a file the operation gives back, once it carries the file's id and name.
const TQZFile& Checked(const TQZFile& answer) {
  cloudwrap_internal::RequireMember(answer.GetId(), "id");
  cloudwrap_internal::RequireMember(answer.GetName(), "name");
  return answer;
}

}  // namespace

TQZGDriveFileData::TQZGDriveFileData(const TQZStorage& storage, const QZObject& info)
    : TQZCloudFileData(storage) {
  SetInfo(info);
}

TQZGDriveFileData::TQZGDriveFileData(TQZGDriveFileData& parent, const QZObject& info)
    : TQZCloudFileData(parent) {
  SetInfo(info);
}

TQZGDriveFileData::~TQZGDriveFileData() = default;

void TQZGDriveFileData::SetInfo(const QZObject& info) {
  const auto* file = dynamic_cast<const TQZFile*>(&info);
  if (file == nullptr) throw rtl::InvalidCast();
  FId = file->GetId().ValueOrDefault("");
  FName = file->GetName().ValueOrDefault("");
  FMimeType = file->GetMimeType().ValueOrDefault("");
  FSize = file->GetSize().ValueOrDefault(0);
  FCreated = file->GetCreatedTime().ValueOrDefault(rtl::kMinDateTime);
  FModified = file->GetModifiedTime().ValueOrDefault(rtl::kMinDateTime);
}

TQZServiceClass TQZGDriveWrapper::GetServiceClass() { return &CreateServiceOf<TQZGDrive>; }

QZ_DEFINE_COMPONENT_CLASS(TQZGDriveWrapper, TQZStorage, cloudwrap_internal::GoogleWrapperSettings())

TQZGDriveWrapper::TQZGDriveWrapper(rtl::Component* owner)
    : TQZStorageOf(owner, GetServiceClass(), *RootInfo()) {}

TQZGDriveWrapper::~TQZGDriveWrapper() = default;

std::string TQZGDriveWrapper::GetName(TQZCloudFileData& data) { return Of(data).FName; }
bool TQZGDriveWrapper::GetIsFolder(TQZCloudFileData& data) {
  return Of(data).FMimeType == kFolderMimeType;
}
std::string TQZGDriveWrapper::GetMimeType(TQZCloudFileData& data) { return Of(data).FMimeType; }
std::int64_t TQZGDriveWrapper::GetSize(TQZCloudFileData& data) { return Of(data).FSize; }
double TQZGDriveWrapper::GetCreatedAt(TQZCloudFileData& data) { return Of(data).FCreated; }
double TQZGDriveWrapper::GetModifiedAt(TQZCloudFileData& data) { return Of(data).FModified; }

void TQZGDriveWrapper::GetFiles(TQZCloudFileData& folder, const TQZCloudFile::TProc& proc) {
  Converting([&] {
    cloudwrap_internal::MergedListing<TQZCloudFile> listing;
    ForEachTokenPage(
        [&] {
          return ServiceAs<TQZGDrive>()
              .Files_List()
              .Q(ChildrenQuery(Of(folder).FId))
              .Fields(kListFields);
        },
        [&](TQZFileList& answer) {
          auto files = answer.GetFiles();  // Drive leaves out an empty list
          for (int i = 0; i < files.Count(); ++i) {
            auto data = std::make_shared<TQZGDriveFileData>(Of(folder), *RequireAnswer(files[i]));
            const std::string id = data->FId;
            listing.Add(id, TQZCloudFile(std::move(data)));
          }
        });
    listing.ForEach(proc);
  });
}

void TQZGDriveWrapper::Download(TQZCloudFileData& data, rtl::Stream& stream) {
  Converting([&] {
    SendForContent<TQZGDrive::TFiles_GetDownload>(
        ServiceAs<TQZGDrive>(), [&](auto record) { record.FileId(Of(data).FId); }, stream);
  });
}

void TQZGDriveWrapper::Upload(TQZCloudFileData& data, rtl::Stream& stream) {
  Converting([&] {
    // The new content goes out as the file's type, as a media upload needs a Content-Type.
    QZUpload upload(&stream);
    upload.SetMimeType(Of(data).FMimeType.empty() ? "application/octet-stream"
                                                  : Of(data).FMimeType);
    const std::unique_ptr<TQZFile> answer = RequireAnswer(ServiceAs<TQZGDrive>()
                                                              .Files_UpdateUpload()
                                                              .UploadType("media")
                                                              .FileId(Of(data).FId)
                                                              .Data(upload)
                                                              .Fields(kFileFields)
                                                              .Execute());
    Of(data).SetInfo(cloudwrap_internal::OfItem(Checked(*answer), Of(data).FId));
  });
}

void TQZGDriveWrapper::Delete(TQZCloudFileData& data) {
  Converting([&] {
    SendExpectingNoContent<TQZGDrive::TFiles_Delete>(
        ServiceAs<TQZGDrive>(), [&](auto record) { record.FileId(Of(data).FId); });
  });
}

AutoFreeW<TQZCloudFileData> TQZGDriveWrapper::CreateFolder(TQZCloudFileData& parent,
                                                           const std::string& name) {
  return Converting([&]() -> AutoFreeW<TQZCloudFileData> {
    auto folder = NewFile(name, Of(parent).FId);
    folder->SetMimeType(kFolderMimeType);
    const std::unique_ptr<TQZFile> answer = RequireAnswer(ServiceAs<TQZGDrive>()
                                                              .Files_Create()
                                                              .Body(std::move(folder))
                                                              .Fields(kFileFields)
                                                              .Execute());
    return std::make_shared<TQZGDriveFileData>(Of(parent), Checked(*answer));
  });
}

AutoFreeW<TQZCloudFileData> TQZGDriveWrapper::createFile(TQZCloudFileData& parent,
                                                         const std::string& name,
                                                         rtl::Stream& stream) {
  return Converting([&]() -> AutoFreeW<TQZCloudFileData> {
    QZUpload upload(&stream);
    upload.SetMimeType(TQZMimeTypes::ByFileName(name));
    const std::unique_ptr<TQZFile> answer = RequireAnswer(ServiceAs<TQZGDrive>()
                                                              .Files_CreateUpload()
                                                              .UploadType("multipart")
                                                              .Body(NewFile(name, Of(parent).FId))
                                                              .Data(upload)
                                                              .Fields(kFileFields)
                                                              .Execute());
    return std::make_shared<TQZGDriveFileData>(Of(parent), Checked(*answer));
  });
}

}  // namespace qz
