#include "wrappers/QZ.CWrappers.BoxNet.h"

#include <memory>
#include <utility>

#include "bindings/box/QZ.Connection.BoxNet.h"
#include "platform/rtl/date_time.h"
#include "platform/rtl/exceptions.h"
#include "wrappers/internal/merged_listing.h"
#include "wrappers/internal/name_case.h"
#include "wrappers/internal/required_member.h"

namespace qz {
namespace {

using boxnet::TQZBoxNet;
using boxnet::TQZFile;
using boxnet::TQZFolder;
using boxnet::TQZItem;
using boxnet::TQZItemList;

// The fields asked for with listings and new folders.
constexpr char kFields[] = "name,size,created_at,modified_at";
constexpr char kRootId[] = "0";

// The root: folder "0", no name, size 0.
std::unique_ptr<TQZFolder> RootInfo() {
  auto root = std::make_unique<TQZFolder>();
  root->SetId(kRootId);
  root->SetName("");
  root->SetSize(0);
  return root;
}

// A folder object that only carries an id, as the parent of a new item.
std::unique_ptr<TQZFolder> FolderRef(const std::string& id) {
  auto folder = std::make_unique<TQZFolder>();
  folder->SetId(id);
  return folder;
}

// `answer`, an item the operation gives back, once it carries the item's id and name.
const TQZItem& Checked(const TQZItem& answer) {
  cloudwrap_internal::RequireMember(answer.GetId(), "id");
  cloudwrap_internal::RequireMember(answer.GetName(), "name");
  return answer;
}

// `answer`, a file an upload gives back, once it is one: a handle sends to /files/ only for what
// Box called a file.
const TQZItem& CheckedFile(const TQZItem& answer) {
  Checked(answer);
  if (dynamic_cast<const TQZFile*>(&answer) == nullptr) {
    throw EQZRestWrapperError("The service sent no usable answer: \"type\" is not \"file\".");
  }
  return answer;
}

// The first entry of an upload's answer, the uploaded file (null when the answer gives null). An
// answer without an entry list names the member; an empty list raises the list's "Index out of
// bounds".
TQZItem* FirstEntry(TQZItemList& answer) {
  cloudwrap_internal::RequireMember(answer, "entries");
  return answer.GetEntries()[0];
}

// Whether a listed entry is an item the wrapper can act on as what it is: a folder or a file that
// Box names by an id. A web link (a bookmark), which Box keeps apart from files, is neither.
bool IsListed(const TQZItem& entry) {
  const bool kind = dynamic_cast<const TQZFolder*>(&entry) || dynamic_cast<const TQZFile*>(&entry);
  return kind && !entry.GetId().ValueOrDefault("").empty();
}

}  // namespace

TQZBoxNetData::TQZBoxNetData(const TQZStorage& storage, const QZObject& info)
    : TQZCloudFileData(storage) {
  SetInfo(info);
}

TQZBoxNetData::TQZBoxNetData(TQZBoxNetData& parent, const QZObject& info)
    : TQZCloudFileData(parent) {
  SetInfo(info);
}

TQZBoxNetData::~TQZBoxNetData() = default;

void TQZBoxNetData::SetInfo(const QZObject& info) {
  const auto* item = dynamic_cast<const TQZItem*>(&info);
  if (item == nullptr) throw rtl::InvalidCast();
  FId = item->GetId().ValueOrDefault("");
  FName = item->GetName().ValueOrDefault("");
  FIsFolder = dynamic_cast<const TQZFolder*>(item) != nullptr;
  FSize = item->GetSize().ValueOrDefault(0);
  FCreated = item->GetCreatedAt().ValueOrDefault(rtl::kMinDateTime);
  FModified = item->GetModifiedAt().ValueOrDefault(rtl::kMinDateTime);
}

TQZServiceClass TQZBoxNetWrapper::GetServiceClass() { return &CreateServiceOf<TQZBoxNet>; }

QZ_DEFINE_COMPONENT_CLASS(TQZBoxNetWrapper, TQZStorage)

TQZBoxNetWrapper::TQZBoxNetWrapper(rtl::Component* owner)
    : TQZStorageOf(owner, GetServiceClass(), *RootInfo()) {}

TQZBoxNetWrapper::~TQZBoxNetWrapper() = default;

std::string TQZBoxNetWrapper::GetName(TQZCloudFileData& data) { return Of(data).FName; }
bool TQZBoxNetWrapper::SameName(const std::string& a, const std::string& b) const {
  return cloudwrap_internal::SameNameIgnoringCase(a, b);
}
bool TQZBoxNetWrapper::GetIsFolder(TQZCloudFileData& data) { return Of(data).FIsFolder; }
std::string TQZBoxNetWrapper::GetMimeType(TQZCloudFileData& data) {
  return TQZMimeTypes::ByFileName(Of(data).FName);
}
std::int64_t TQZBoxNetWrapper::GetSize(TQZCloudFileData& data) { return Of(data).FSize; }
double TQZBoxNetWrapper::GetCreatedAt(TQZCloudFileData& data) { return Of(data).FCreated; }
double TQZBoxNetWrapper::GetModifiedAt(TQZCloudFileData& data) { return Of(data).FModified; }

void TQZBoxNetWrapper::GetFiles(TQZCloudFileData& folder, const TQZCloudFile::TProc& proc) {
  Converting([&] {
    // Box pages by marker: each page starts at the place the previous answer named, which an
    // item added or deleted before it does not move (an offset would skip an item then).
    cloudwrap_internal::MergedListing<TQZCloudFile> listing;
    ForEachPage([&](const std::string& marker) {
      auto request = ServiceAs<TQZBoxNet>()
                         .GetFolderItems()
                         .Id(Of(folder).FId)
                         .Fields(kFields)
                         .Usemarker(true);
      if (!marker.empty()) request.Marker(marker);
      const std::unique_ptr<TQZItemList> answer = RequireAnswer(request.Execute());
      auto entries = answer->GetEntries();
      for (int i = 0; i < entries.Count(); ++i) {
        const TQZItem& entry = *RequireAnswer(entries[i]);
        if (!IsListed(entry)) continue;
        auto data = std::make_shared<TQZBoxNetData>(Of(folder), entry);
        // The kind goes with the id, as Box addresses files and folders apart.
        const std::string id = (data->FIsFolder ? "folder " : "file ") + data->FId;
        listing.Add(id, TQZCloudFile(std::move(data)));
      }
      return answer->GetNextMarker().ValueOrDefault("");
    });
    listing.ForEach(proc);
  });
}

// Box gives a file's content with 200, behind a redirect; while a file just uploaded is not ready
// yet, it answers 202 Accepted with Retry-After and no content, which is refused as a status is.
void TQZBoxNetWrapper::Download(TQZCloudFileData& data, rtl::Stream& stream) {
  Converting([&] {
    SendForContent<TQZBoxNet::TDownloadFile>(
        ServiceAs<TQZBoxNet>(), [&](auto record) { record.Id(Of(data).FId); }, stream);
  });
}

void TQZBoxNetWrapper::Upload(TQZCloudFileData& data, rtl::Stream& stream) {
  Converting([&] {
    // No name goes with the new version: Box would rename the file to it, and the name the handle
    // read may be out of date (DESIGN, fault fixes: a content replacement sends no metadata that
    // the caller did not set).
    const std::unique_ptr<TQZItemList> answer =
        RequireAnswer(ServiceAs<TQZBoxNet>()
                          .UploadFileVersion()
                          .Id(Of(data).FId)
                          .Metadata(std::make_unique<TQZFile>())
                          .Data(&stream)
                          .Execute());
    Of(data).SetInfo(
        cloudwrap_internal::OfItem(CheckedFile(*RequireAnswer(FirstEntry(*answer))), Of(data).FId));
  });
}

void TQZBoxNetWrapper::Delete(TQZCloudFileData& data) {
  Converting([&] {
    auto& service = ServiceAs<TQZBoxNet>();
    const std::string& id = Of(data).FId;
    if (Of(data).FIsFolder) {
      SendExpectingNoContent<TQZBoxNet::TDeleteFolder>(
          service, [&](auto record) { record.Id(id).Recursive(true); });
    } else {
      SendExpectingNoContent<TQZBoxNet::TDeleteFile>(service, [&](auto record) { record.Id(id); });
    }
  });
}

AutoFreeW<TQZCloudFileData> TQZBoxNetWrapper::CreateFolder(TQZCloudFileData& parent,
                                                           const std::string& name) {
  return Converting([&]() -> AutoFreeW<TQZCloudFileData> {
    auto folder = std::make_unique<TQZFolder>();
    folder->SetParent(FolderRef(Of(parent).FId));
    folder->SetName(name);
    const std::unique_ptr<TQZFolder> answer = RequireAnswer(
        ServiceAs<TQZBoxNet>().CreateFolder().Folder(std::move(folder)).Fields(kFields).Execute());
    return std::make_shared<TQZBoxNetData>(Of(parent), Checked(*answer));
  });
}

AutoFreeW<TQZCloudFileData> TQZBoxNetWrapper::createFile(TQZCloudFileData& parent,
                                                         const std::string& name,
                                                         rtl::Stream& stream) {
  return Converting([&]() -> AutoFreeW<TQZCloudFileData> {
    auto metadata = std::make_unique<TQZFile>();
    metadata->SetParent(FolderRef(Of(parent).FId));
    metadata->SetName(name);
    const std::unique_ptr<TQZItemList> answer = RequireAnswer(
        ServiceAs<TQZBoxNet>().UploadFile().Metadata(std::move(metadata)).Data(&stream).Execute());
    return std::make_shared<TQZBoxNetData>(Of(parent),
                                           CheckedFile(*RequireAnswer(FirstEntry(*answer))));
  });
}

}  // namespace qz
