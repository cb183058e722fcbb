#include "bench/file_list/types.h"

namespace bench {
namespace {

constexpr TQZRef kUserRefs[] = {ClassRef<TQZBenchUser>()};
constexpr TQZRef kCapabilitiesRefs[] = {ClassRef<TQZBenchCapabilities>()};
constexpr TQZRef kLocationRefs[] = {ClassRef<TQZBenchLocation>()};
constexpr TQZRef kImageRefs[] = {ClassRef<TQZBenchImage>(), TypeRef<TQZBenchLocation>()};
constexpr TQZRef kBinaryRefs[] = {ClassRef<TQZBenchBinary>()};
constexpr TQZRef kContentRefs[] = {ClassRef<TQZBenchContent>(), ".tag", TypeRef<TQZBenchBinary>()};
constexpr TQZRef kFileRefs[] = {ClassRef<TQZBenchFile>(), TypeRef<TQZBenchUser>(),
                                TypeRef<TQZBenchUser>(),  TypeRef<TQZBenchCapabilities>(),
                                TypeRef<TQZBenchImage>(), TypeRef<TQZBenchContent>()};
constexpr TQZRef kFileListRefs[] = {ClassRef<TQZBenchFileList>(), TypeRef<TQZBenchFile>()};

}  // namespace

constinit TQZTypeNode TQZBenchUser::type_node{
    "Bench.TQZBenchUser",
    "O<.cls>@<kind>S<displayName>S<photoLink>S<me>B<permissionId>S<emailAddress>S", kUserRefs};
constinit TQZTypeNode TQZBenchCapabilities::type_node{
    "Bench.TQZBenchCapabilities",
    "O<.cls>@<canEdit>B<canCopy>B<canComment>B<canShare>B<canDownload>B<canRename>B<canTrash>B"
    "<canDelete>B<canAcceptOwnership>B<canAddChildren>B<canAddMyDriveParent>B"
    "<canChangeCopyRequiresWriterPermission>B<canChangeViewersCanCopyContent>B<canListChildren>B"
    "<canModifyContent>B<canModifyContentRestriction>B<canMoveChildrenWithinDrive>B"
    "<canMoveItemOutOfDrive>B<canMoveItemWithinDrive>B<canReadRevisions>B<canRemoveChildren>B"
    "<canRemoveMyDriveParent>B<canUntrash>B<canMoveItemIntoTeamDrive>B<canMoveTeamDriveItem>B"
    "<canReadTeamDrive>B",
    kCapabilitiesRefs};
constinit TQZTypeNode TQZBenchLocation::type_node{
    "Bench.TQZBenchLocation", "O<.cls>@<latitude>F<longitude>F<altitude>F", kLocationRefs};
constinit TQZTypeNode TQZBenchImage::type_node{
    "Bench.TQZBenchImage",
    "O<.cls>@<width>I<height>I<rotation>I<location>@<cameraMake>S<exposureTime>F<time>S"
    "<cameraModel>S<aperture>F<flashUsed>B<focalLength>F<isoSpeed>I",
    kImageRefs};
constinit TQZTypeNode TQZBenchBinary::type_node{"Bench.TQZBenchBinary",
                                                "O<.cls>@<size>L<encoding>S", kBinaryRefs};
constinit TQZTypeNode TQZBenchContent::type_node{
    "Bench.TQZBenchContent", "N<.cls>@<.tag>@<text>S<binary>@<folder>V", kContentRefs};
constinit TQZTypeNode TQZBenchFile::type_node{
    "Bench.TQZBenchFile",
    "O<.cls>@<kind>S<id>S<name>S<mimeType>S<description>S<starred>B<trashed>B<parents>AS"
    "<properties>MS<version>L<size>L<createdTime>T<modifiedTime>T<owners>A@"
    "<lastModifyingUser>@<capabilities>@<imageMediaMetadata>@<webViewLink>S<iconLink>S"
    "<md5Checksum>S<content>@<viewersCanCopyContent>B<spaces>AS<explicitlyTrashed>B"
    "<hasThumbnail>B<thumbnailVersion>L<viewedByMe>B<viewedByMeTime>T<shared>B<ownedByMe>B"
    "<permissionIds>AS<folderColorRgb>S<quotaBytesUsed>L<exportLinks>MS<thumbnailLink>S"
    "<originalFilename>S<fileExtension>S<headRevisionId>S<webContentLink>S",
    kFileRefs};
constinit TQZTypeNode TQZBenchFileList::type_node{
    "Bench.TQZBenchFileList", "O<.cls>@<kind>S<nextPageToken>S<incompleteSearch>B<files>A@",
    kFileListRefs};

}  // namespace bench
