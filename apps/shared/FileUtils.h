// File, folder and path-list services of the setup units (TPathList, TFileUtils) and a runner that
// starts a command without a terminal and streams its output lines (TCommandLine). Paths use the
// platform's separator "/"; the path lists are texts of paths separated by ";".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/xml/xml_document.h"

namespace qz {

class TPathList {
 public:
  // Clears `result` and adds the trimmed, non-empty paths of the list.
  static void Decode(const std::string& list, std::vector<std::string>& result);
  static std::string Encode(const std::vector<std::string>& list);
  // The path put in front of the list unless the list holds it already (ignoring case).
  static std::string Add(const std::string& list, const std::string& path);
  // Removes the first entry equal to each old path (ignoring case), then appends each new path
  // that the list does not hold yet.
  static std::string Replace(const std::string& list, const std::vector<std::string>& old_paths,
                             const std::vector<std::string>& new_paths);
};

// Windows file attribute bits, as SetAttributes takes them.
enum TFileAttribute : std::uint32_t {
  faReadOnly = 0x1,
  faHidden = 0x2,
  faSystem = 0x4,
  faDirectory = 0x10,
  faArchive = 0x20,
  faSymLink = 0x40,
  faNormal = 0x80,
  faTemporary = 0x100,
  faSparseFile = 0x200,
  faReparsePoint = 0x400,
  faCompressed = 0x800,
  faOffline = 0x1000,
  faNotContentIndexed = 0x2000,
  faEncrypted = 0x4000,
};
using TFileAttributes = std::uint32_t;

// Errors are raised as the run-time library's operating-system error, whose message is the
// operation and its paths (lines ended by CR LF) followed by the system's text.
class TFileUtils {
 public:
  // Called for every entry a folder operation meets: full path, whether it is a folder, its depth
  // below the starting folder (0 for direct entries), and two flags the filter may change:
  // `process` (true on entry; false skips it) and `descend` (false on entry; for a skipped folder
  // of a recursive deletion, whether to go into it).
  using TFilter = std::function<void(const std::string& path, bool is_dir, int depth, bool& process,
                                     bool& descend)>;

  // Shows a folder picker owned by the window `handle` (0 for none) with the caption, the folder
  // preselected; true with the chosen folder in `folder`.
  using TFolderPicker =
      std::function<bool(int handle, const std::string& caption, std::string& folder)>;

  // Installed by a target with a user interface (these units have none); null removes it.
  static void SetFolderPicker(TFolderPicker picker);
  // Lets the user pick a folder through the installed picker; true with a chosen existing folder
  // in `folder`. Without a picker, or when the user cancels, false and `folder` is unchanged.
  static bool BrowseForFolder(int handle, const std::string& caption, std::string& folder);

  static std::string ModuleFileName();
  static std::string ModuleDir();
  // $XDG_DOCUMENTS_DIR, else $HOME/Documents.
  static std::string MyDocumentsDir();
  static std::string System32Dir();
  static std::string SlashAppend(const std::string& path);
  static std::string SlashRemove(const std::string& path);
  static std::string RelativeDirPath(const std::string& base_dir, const std::string& dir);
  // Raises an assertion failure for a file name ending with a path delimiter.
  static std::string RelativeFilePath(const std::string& base_dir, const std::string& file_name);
  // Copies the regular file at `path` (a link there is read where it leads; anything else is
  // refused: "Not a regular file") over `new_path`, whole or not at all: a temporary beside the
  // target is renamed over it, so a full disk leaves the old file and a program that has it
  // loaded keeps running. Whatever entry stands at `new_path` (a link, FIFO, device or socket)
  // is replaced, as `install` replaces it, never opened. The copy has the source's mode without
  // its set-id bits (less the umask when another user owns the source).
  static void CopyFile(const std::string& path, const std::string& new_path);
  // Moves or renames; an existing target, file or folder, is refused. A file moves to another
  // file system by a copy that is whole before the source goes; a folder does not move there.
  static void RenameFile(const std::string& path, const std::string& new_name);
  // Failures are not reported.
  static void DeleteFile(const std::string& path);
  static void RemoveDir(const std::string& path);
  // The last write time in the packed DOS form (local time).
  static std::int32_t GetFileAge(const std::string& path);
  static void SetFileAge(const std::string& path, std::int32_t age);
  // The last write time as days since 1899-12-30 (local time).
  static double GetLastWriteTime(const std::string& path);
  // Creates the folder with all missing parents.
  static void CreateDir(const std::string& path);
  // Only the read-only bit has a meaning here: it removes every write permission; without it the
  // owner may write. The other bits are accepted and ignored.
  static void SetAttributes(const std::string& path, TFileAttributes attrs);
  // Deletes the entries of `dir` that the filter processes; never follows symbolic links, also
  // where the tree changes meanwhile, and reaches the bottom of trees deeper than PATH_MAX, the
  // open-file limit or the thread's stack would allow. Refuses the root folder and the user's
  // home folder before reading them. A `dir` that does not exist deletes nothing; anything the
  // deletion leaves raises the operating-system error "DeleteFromDir: ", the folder, "Cannot
  // delete " and the first entry left with the reason.
  static void DeleteFromDir(const std::string& dir, bool recursive, const TFilter& filter);
  // Copies the entries the filter processes ("." entries only with `copy_hidden`; ".svn" never)
  // into `to_dir` (made when it is missing), as cp -r copies them: a file over a file there, with
  // the source's mode as CopyFile gives it, a link as the link (also one that names nothing), a
  // FIFO as a new FIFO, a folder it makes with the source's mode as CopyFile gives a file its (a
  // folder that is there keeps its own). Each entry is copied as what it is when it is opened,
  // never through a link, also where the tree changes meanwhile; a link or file in the
  // destination where a folder is to be made is refused (the operating-system error
  // "CreateDir: ", the path, "Not a directory"). Devices and sockets are not copied, nor what is
  // in a folder that cannot be listed, nor a folder that is one above it on the way (a bind
  // mount's loop): once the rest is, that raises the operating-system error "CopyDirContent: "
  // with both folders, "Not copied: " and the first such entry. Neither PATH_MAX nor the
  // open-file limit bounds the depth of the tree. A `to_dir` that is `from_dir` or lies inside it
  // (however it is reached: through links or a bind mount) is refused before anything is copied.
  static void CopyDirContent(const std::string& from_dir, const std::string& to_dir,
                             bool copy_hidden, const TFilter& filter);
  // The XML document of the file (read without network access, DTDs or entity expansion). A
  // missing or malformed file raises the operating-system error "CreateXmlDocument: " with the
  // path and the system's or the parser's text.
  static std::unique_ptr<xml::Document> CreateXmlDocument(const std::string& path);
};

class TCommandLine {
 public:
  using TOutputProc = std::function<void(const std::string& line)>;

  // Runs the program argv[0] (searched in PATH when it has no "/") with the arguments, no shell
  // involved, input from /dev/null and standard output and error into one pipe, and passes every
  // complete output line to `output` (may be null). Returns the exit code (128 + signal number for
  // a child ended by a signal). `oem_to_ansi` is accepted for compatibility; text is UTF-8.
  // Raises the operating-system error when the program cannot be started.
  static std::uint32_t ExecTask(const std::vector<std::string>& argv, const TOutputProc& output,
                                bool oem_to_ansi = false);
};

}  // namespace qz
