#!/usr/bin/env python3
"""Writes a Drive files.list answer page as the service sends it, from a fixed seed.

The page has what a page asked for with every file member has: 1-space indentation, '=' and '&'
escaped as \\u003d and \\u0026, names outside ASCII, folders, Docs with their export links, photos
with their metadata, 32 capability booleans in the service's (alphabetical) order and members a
binding may not know. With --permissions every file also lists its permissions, some of them with
their own list of details, as the service sends them to a caller who may share the files.
Usage: make_drive_page.py <output> [files] [--permissions]
"""
import json
import random
import sys

CAPABILITIES = [
    "canAcceptOwnership", "canAddChildren", "canAddMyDriveParent",
    "canChangeCopyRequiresWriterPermission", "canChangeSecurityUpdateEnabled",
    "canChangeViewersCanCopyContent", "canComment", "canCopy", "canDelete", "canDownload",
    "canEdit", "canListChildren", "canModifyContent", "canModifyContentRestriction",
    "canModifyEditorContentRestriction", "canModifyLabels", "canModifyOwnerContentRestriction",
    "canMoveChildrenWithinDrive", "canMoveItemOutOfDrive", "canMoveItemWithinDrive",
    "canReadLabels", "canReadRevisions", "canRemoveChildren", "canRemoveContentRestriction",
    "canRemoveMyDriveParent", "canRename", "canShare", "canTrash", "canUntrash",
    "canMoveItemIntoTeamDrive", "canMoveTeamDriveItem", "canReadTeamDrive",
]
WORDS = ["report", "budget", "Präsentation", "Résumé", "Отчёт", "会議メモ", "plan", "draft",
         "Übersicht", "photo", "invoice", "2024", "final", "notes", "设计", "Ελλάδα", "trip",
         "contract", "Año", "slides", "data", "backup", "ideas", "café"]
DOCS = {
    "application/vnd.google-apps.document": [
        "application/rtf", "application/vnd.oasis.opendocument.text", "text/html",
        "application/pdf", "application/epub+zip", "application/zip",
        "application/vnd.openxmlformats-officedocument.wordprocessingml.document", "text/plain"],
    "application/vnd.google-apps.spreadsheet": [
        "application/x-vnd.oasis.opendocument.spreadsheet", "text/tab-separated-values",
        "application/pdf", "text/csv", "application/zip",
        "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
        "application/vnd.oasis.opendocument.spreadsheet"],
    "application/vnd.google-apps.presentation": [
        "application/vnd.oasis.opendocument.presentation", "application/pdf",
        "application/vnd.openxmlformats-officedocument.presentationml.presentation",
        "text/plain"],
}
BINARIES = [("application/pdf", "pdf"), ("application/zip", "zip"), ("text/plain", "txt"),
            ("application/vnd.openxmlformats-officedocument.wordprocessingml.document", "docx")]


class Page:
    def __init__(self, seed, permissions=False):
        self.r = random.Random(seed)
        self.permissions = permissions
        self.me = self.user(True)
        self.others = [self.user(False) for _ in range(6)]

    def token(self, n):
        return "".join(self.r.choice("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                     "0123456789-_") for _ in range(n))

    def hex(self, n):
        return "".join(self.r.choice("0123456789abcdef") for _ in range(n))

    def date(self):
        r = self.r
        return "20%02d-%02d-%02dT%02d:%02d:%02d.%03dZ" % (
            r.randint(12, 26), r.randint(1, 12), r.randint(1, 28), r.randint(0, 23),
            r.randint(0, 59), r.randint(0, 59), r.randint(0, 999))

    def user(self, me):
        first = self.r.choice(["Anna", "Jürgen", "Zoë", "Kenji", "María", "Olu", "Siân"])
        last = self.r.choice(["Meyer", "Ødegaard", "Nakamura", "García", "Smith", "Łukasz"])
        return {"kind": "drive#user", "displayName": first + " " + last,
                "photoLink": "https://lh3.googleusercontent.com/a/" + self.token(40) + "=s64",
                "me": me, "permissionId": str(self.r.randint(10**19, 10**20 - 1)),
                "emailAddress": first.lower() + "." + last.lower() + "@example.com"}

    def permission(self, user, role, details):
        p = {"kind": "drive#permission", "id": user["permissionId"], "type": "user",
             "emailAddress": user["emailAddress"], "role": role,
             "displayName": user["displayName"], "photoLink": user["photoLink"],
             "deleted": False, "pendingOwner": False}
        if details:
            p["permissionDetails"] = [{"permissionType": "file", "role": role, "inherited": False}]
            if self.r.random() < 0.5:
                p["permissionDetails"].append({"permissionType": "member", "role": role,
                                               "inheritedFrom": self.token(19), "inherited": True})
        return p

    def file_permissions(self, owner):
        r = self.r
        details = r.random() < 0.2  # a file of a shared drive
        users = r.sample([u for u in [self.me] + self.others if u is not owner], r.randint(0, 2))
        permissions = [self.permission(owner, "owner", details)]
        permissions += [self.permission(u, r.choice(["writer", "commenter", "reader"]), details)
                        for u in users]
        if r.random() < 0.25:
            permissions.append({"kind": "drive#permission", "id": "anyoneWithLink",
                                "type": "anyone", "role": "reader", "allowFileDiscovery": False})
        return permissions

    def name(self):
        return " ".join(self.r.choice(WORDS) for _ in range(self.r.randint(1, 4)))

    def file(self):
        r = self.r
        kind = r.choices(["folder", "doc", "image", "binary"], [15, 30, 25, 30])[0]
        if kind == "folder":
            mime, ext = "application/vnd.google-apps.folder", None
        elif kind == "doc":
            mime, ext = r.choice(list(DOCS)), None
        elif kind == "image":
            mime, ext = "image/jpeg", "jpg"
        else:
            mime, ext = r.choice(BINARIES)
        file_id = self.token(33)
        owner = self.me if r.random() < 0.7 else r.choice(self.others)
        f = {"kind": "drive#file", "id": file_id,
             "name": self.name() + ("." + ext if ext else ""), "mimeType": mime}
        if r.random() < 0.2:
            f["description"] = self.name() + " " + self.name()
        f.update({
            "starred": r.random() < 0.1, "trashed": False, "explicitlyTrashed": False,
            "parents": [self.token(33)], "spaces": ["drive"],
            "version": str(r.randint(1, 900000)),
            "webViewLink": "https://drive.google.com/file/d/" + file_id + "/view?usp=drivesdk",
            "iconLink": "https://drive-thirdparty.googleusercontent.com/16/type/" + mime,
            "hasThumbnail": kind in ("doc", "image"), "thumbnailVersion": str(r.randint(0, 9)),
            "viewedByMe": True, "viewedByMeTime": self.date(),
            "createdTime": self.date(), "modifiedTime": self.date(),
            "modifiedByMeTime": self.date(), "modifiedByMe": owner is self.me,
            "owners": [owner], "lastModifyingUser": r.choice([self.me] + self.others),
            "shared": r.random() < 0.3, "ownedByMe": owner is self.me,
            "capabilities": {c: r.random() < 0.6 for c in CAPABILITIES},
            "viewersCanCopyContent": True, "copyRequiresWriterPermission": False,
            "writersCanShare": True,
            "permissionIds": [str(r.randint(10**19, 10**20 - 1)) for _ in range(r.randint(1, 3))],
        })
        if self.permissions:
            f["permissions"] = self.file_permissions(owner)
        if kind == "folder":
            f["folderColorRgb"] = r.choice(["#8f8f8f", "#ac725e", "#4986e7", "#16a765"])
        f["quotaBytesUsed"] = "0" if kind in ("folder", "doc") else str(r.randint(1, 5 * 10**8))
        f["isAppAuthorized"] = False
        f["linkShareMetadata"] = {"securityUpdateEligible": False, "securityUpdateEnabled": True}
        if kind == "doc":
            base = "https://docs.google.com/feeds/download/documents/export/Export?id="
            f["exportLinks"] = {m: base + file_id + "&exportFormat=" + m.rsplit("/", 1)[1]
                                for m in DOCS[mime]}
        if kind in ("doc", "image"):
            f["thumbnailLink"] = ("https://lh3.googleusercontent.com/drive-storage/" +
                                  self.token(120) + "=s220")
        if ext:
            f.update({"originalFilename": f["name"], "fullFileExtension": ext,
                      "fileExtension": ext, "md5Checksum": self.hex(32),
                      "sha1Checksum": self.hex(40), "sha256Checksum": self.hex(64),
                      "size": f["quotaBytesUsed"], "headRevisionId": self.token(51)})
        if kind == "image":
            f["imageMediaMetadata"] = {
                "width": r.randint(600, 6000), "height": r.randint(400, 4000),
                "rotation": r.choice([0, 0, 0, 1]),
                "location": {"latitude": r.uniform(-60, 70), "longitude": r.uniform(-180, 180),
                             "altitude": round(r.uniform(0, 2000), 1)},
                "time": "2023:%02d:%02d 10:31:22" % (r.randint(1, 12), r.randint(1, 28)),
                "cameraMake": r.choice(["Canon", "NIKON CORPORATION", "Apple", "SONY"]),
                "cameraModel": r.choice(["EOS 80D", "D750", "iPhone 13", "ILCE-7M3"]),
                "exposureTime": r.choice([0.008, 0.004, 0.0166667]),
                "aperture": r.choice([1.8, 2.8, 4, 5.6]),
                "flashUsed": False, "focalLength": r.choice([24, 35, 50, 85]),
                "isoSpeed": r.choice([100, 200, 400, 1600]),
                "meteringMode": "Pattern", "sensor": "One-chip color area",
                "exposureMode": "Auto", "whiteBalance": "Auto",
                "maxApertureValue": 1.69, "lens": "EF-S18-135mm f/3.5-5.6 IS USM"}
            f["webContentLink"] = ("https://drive.google.com/uc?id=" + file_id +
                                   "&export=download")
        if r.random() < 0.15:
            f["properties"] = {"project": r.choice(WORDS), "reviewed": "yes"}
        return f


def main():
    args = [a for a in sys.argv[1:] if a != "--permissions"]
    output = args[0]
    count = int(args[1]) if len(args) > 1 else 1000
    page = Page(20240501, "--permissions" in sys.argv)
    answer = {"nextPageToken": page.token(150) + "==", "kind": "drive#fileList",
              "incompleteSearch": False, "files": [page.file() for _ in range(count)]}
    text = json.dumps(answer, indent=1, ensure_ascii=False)
    # The service escapes these characters inside strings; outside strings they do not occur.
    text = text.replace("=", "\\u003d").replace("&", "\\u0026").replace("'", "\\u0027")
    with open(output, "w", encoding="utf-8") as out:
        out.write(text + "\n")


if __name__ == "__main__":
    main()
