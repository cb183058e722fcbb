#include "install/dll/internal/zip_extract.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "apps/shared/internal/text.h"
#include "apps/shared/tests/fake_ide.h"
#include "install/dll/Services.h"
#include "install/dll/internal/zip_entry_path.h"
#include "platform/rtl/internal/temporary_files.h"
#include "platform/rtl/unique_fd.h"
#include "tests/support/in_child.h"
#include "tests/support/scoped_environment.h"

namespace qz::setup_internal {
namespace {

namespace fs = std::filesystem;
using qz::testing::ReadFile;
using qz::testing::TempDir;

// Writes an archive of (name, content) entries, stored without compression.
void MakeZip(const fs::path& path,
             const std::vector<std::pair<std::string, std::string>>& entries) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, content] : entries) {
    if (name.back() == '/') {
      zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
      continue;
    }
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0) << name;
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  ASSERT_EQ(zip_close(archive), 0);
}

TEST(SafeEntryPathTest, RefusesNamesThatLeaveTheDestination) {
  struct Row {
    const char* name;
    std::optional<std::string> path;
  };
  const Row kRows[] = {
      {"a/b.txt", "a/b.txt"},
      {"a\\b\\c.txt", "a/b/c.txt"},
      {"./a//b/", "a/b"},
      {"dots..name", "dots..name"},
      {"../x", std::nullopt},
      {"a/../../x", std::nullopt},
      {"a\\..\\..\\x", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"\\\\server\\share\\x", std::nullopt},
      {"C:\\Windows\\x", std::nullopt},
      {"c:/x", std::nullopt},
      {"C:", std::nullopt},
      {"./C:/x", std::nullopt},
      // A colon outside a drive is part of the name here.
      {"a:b.txt", "a:b.txt"},
      {"c:relative", "c:relative"},
      {"sub/C:/x", "sub/C:/x"},
      {"ab:/x", "ab:/x"},
      {"./", ""},
      {".", ""},
      {"/", ""},
      {"", ""},
      {"/./x", std::nullopt},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(SafeEntryPath(row.name), row.path);
  }
  // No file name holds a NUL.
  EXPECT_EQ(SafeEntryPath(std::string_view("ok\0.txt", 7)), std::nullopt);
}

TEST(ExtractZipTest, KeepsFoldersAndOverwrites) {
  TempDir dir;
  fs::path zip = dir.path() / "data.zip", dest = dir.path() / "out";
  MakeZip(zip, {{"top.txt", "top"},
                {"empty/", ""},
                {"sub/deep/f.bin", std::string("a\0b", 3)},
                {"win\\style.txt", "w"}});
  qz::testing::WriteFile(dest / "top.txt", "old content that is longer");
  ExtractZip(zip.string(), dest.string());
  EXPECT_EQ(ReadFile(dest / "top.txt"), "top");
  EXPECT_EQ(ReadFile(dest / "sub/deep/f.bin"), std::string("a\0b", 3));
  EXPECT_EQ(ReadFile(dest / "win/style.txt"), "w");
  EXPECT_TRUE(fs::is_directory(dest / "empty"));
}

// A name with a colon was taken for a drive and refused the whole archive.
TEST(ExtractZipTest, ExtractsNamesWithAColon) {
  TempDir dir;
  fs::path zip = dir.path() / "data.zip", dest = dir.path() / "out";
  MakeZip(zip, {{"a:b.txt", "colon"}, {"sub/12:30.log", "time"}});
  ExtractZip(zip.string(), dest.string());
  EXPECT_EQ(ReadFile(dest / "a:b.txt"), "colon");
  EXPECT_EQ(ReadFile(dest / "sub/12:30.log"), "time");
}

// A name as long as the file system takes is extracted: the file first written beside the
// target needs no longer name than the target's.
TEST(ExtractZipTest, ExtractsNamesOfTheLongestLength) {
  TempDir dir;
  fs::path zip = dir.path() / "data.zip", dest = dir.path() / "out";
  const std::string name(static_cast<size_t>(::pathconf(dir.path().c_str(), _PC_NAME_MAX)), 'n');
  MakeZip(zip, {{name, "long"}, {"sub/" + name, "below"}});
  ExtractZip(zip.string(), dest.string());
  EXPECT_EQ(ReadFile(dest / name), "long");
  EXPECT_EQ(ReadFile(dest / "sub" / name), "below");
  EXPECT_EQ(std::distance(fs::directory_iterator(dest), fs::directory_iterator()), 2);
}

TEST(ExtractZipTest, AnUnsafeEntryStopsTheWholeArchive) {
  TempDir dir;
  fs::path zip = dir.path() / "evil.zip", dest = dir.path() / "a/b/out";
  MakeZip(zip, {{"fine.txt", "x"}, {"../../escaped.txt", "y"}});
  fs::create_directories(dest);
  EXPECT_THAT([&] { ExtractZip(zip.string(), dest.string()); },
              ::testing::ThrowsMessage<EZipError>(
                  ::testing::StrEq("Unsafe path in archive: ../../escaped.txt")));
  EXPECT_TRUE(fs::is_empty(dest));
  EXPECT_FALSE(fs::exists(dir.path() / "a/escaped.txt"));
}

// The refused name is echoed cut and with its control characters escaped: a hostile archive's
// name cannot break or forge a line of the message.
TEST(ExtractZipTest, ARefusedNameIsEchoedCutAndEscaped) {
  TempDir dir;
  fs::path zip = dir.path() / "evil.zip", dest = dir.path() / "out";
  MakeZip(zip, {{"../x\r\nX-Forged: 1" + std::string(5000, 'n'), "y"}});
  EXPECT_THAT(
      [&] { ExtractZip(zip.string(), dest.string()); },
      ::testing::ThrowsMessage<EZipError>(::testing::StrEq(
          "Unsafe path in archive: ../x%0D%0AX-Forged: 1" +
          std::string(kEchoLimit - std::string("../x\r\nX-Forged: 1").size(), 'n') + "...")));
}

// Libzip reads a NUL inside an entry's name as a blank, so "ok\0.txt" was extracted as
// "ok .txt". The name is malformed and refuses the archive as an unsafe one does.
TEST(ExtractZipTest, ANulInAnEntryNameStopsTheWholeArchive) {
  TempDir dir;
  fs::path zip = dir.path() / "nul.zip", dest = dir.path() / "out";
  MakeZip(zip, {{"fine.txt", "x"}, {"ok?.txt", "y"}});
  std::string bytes = ReadFile(zip);
  for (size_t at; (at = bytes.find("ok?.txt")) != std::string::npos;) bytes[at + 2] = '\0';
  std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;
  fs::create_directories(dest);
  EXPECT_THAT(
      [&] { ExtractZip(zip.string(), dest.string()); },
      ::testing::ThrowsMessage<EZipError>(::testing::StrEq("Unsafe path in archive: ok .txt")));
  EXPECT_TRUE(fs::is_empty(dest));
}

// `value` in `bytes` little-endian bytes.
std::string LittleEndian(uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
  return out;
}

// An end record: `count` entries in a directory of `size` bytes at `offset`, and a comment of
// `comment` bytes after it.
std::string EndRecord(size_t count, size_t size, size_t offset, size_t comment) {
  return std::string("PK\5\6", 4) + LittleEndian(0, 4) +
         LittleEndian(static_cast<uint32_t>(count), 2) +
         LittleEndian(static_cast<uint32_t>(count), 2) +
         LittleEndian(static_cast<uint32_t>(size), 4) +
         LittleEndian(static_cast<uint32_t>(offset), 4) +
         LittleEndian(static_cast<uint32_t>(comment), 2);
}

uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (const unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The bytes of an archive (made at `path`) of one entry `name`, which a Unicode path field, as
// other archivers write one, names `unicode_name`.
std::string WithUnicodePath(const fs::path& path, const std::string& name,
                            const std::string& unicode_name) {
  const std::string field = '\1' + LittleEndian(Crc32(name), 4) + unicode_name;
  const std::string placeholder = "\x77\x77" + LittleEndian(static_cast<uint32_t>(field.size()), 2);
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  const zip_int64_t index =
      zip_file_add(archive, name.c_str(), zip_source_buffer(archive, "u", 1, 0), 0);
  // libzip writes no Unicode path field itself: one of another id takes its place, renamed below.
  zip_file_extra_field_set(archive, static_cast<zip_uint64_t>(index), 0x7777, ZIP_EXTRA_FIELD_NEW,
                           reinterpret_cast<const zip_uint8_t*>(field.data()),
                           static_cast<zip_uint16_t>(field.size()), ZIP_FL_CENTRAL | ZIP_FL_LOCAL);
  zip_close(archive);
  std::string bytes = ReadFile(path);
  for (size_t at; (at = bytes.find(placeholder)) != std::string::npos;) {
    bytes.replace(at, 2, "\x75\x70");
  }
  return bytes;
}

// The stored-name check was skipped where the stored directory and libzip's disagreed on the
// number of entries: with a second end record inside the comment of the real one, the stored
// directory was the second's, libzip read the first's, and "ok\0.txt" was extracted as
// "ok .txt". An archive the two read differently is refused whole; bytes after an archive are
// no such case.
TEST(ExtractZipTest, AnArchiveReadTwoWaysIsRefused) {
  TempDir dir;
  const fs::path zip = dir.path() / "two.zip", dest = dir.path() / "out";
  MakeZip(zip, {{"fine.txt", "x"}, {"ok?.txt", "y"}});
  const std::string clean = ReadFile(zip);
  std::string nul = clean;
  for (size_t at; (at = nul.find("ok?.txt")) != std::string::npos;) nul[at + 2] = '\0';
  const size_t end = clean.rfind(std::string("PK\5\6", 4));  // no comment: 22 bytes to the end
  const size_t directory = static_cast<uint8_t>(clean[end + 16]) |
                           static_cast<size_t>(static_cast<uint8_t>(clean[end + 17])) << 8;
  // The directory of the first entry alone, and the whole one with "ok_.txt" for "ok?.txt".
  const std::string first = clean.substr(directory, 46 + std::string("fine.txt").size());
  std::string renamed = clean.substr(directory, end - directory);
  renamed[renamed.find("ok?.txt") + 2] = '_';
  const std::string hidden = first + EndRecord(1, first.size(), end + 22, 0);
  struct Row {
    const char* what;
    std::string bytes;
    const char* extracted;  // null: refused
  };
  const Row kRows[] = {
      {"a second end record in the comment, with fewer entries",
       nul.substr(0, end + 20) + LittleEndian(static_cast<uint32_t>(hidden.size()), 2) + hidden,
       nullptr},
      {"a second end record after the archive, the same count and comment",
       nul + renamed + EndRecord(2, renamed.size(), nul.size(), 0), nullptr},
      {"bytes after the archive", clean + std::string(100, 'z'), "ok?.txt"},
      {"a name given again in a Unicode path field", WithUnicodePath(zip, "okay.txt", "new.txt"),
       "new.txt"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    qz::testing::WriteFile(zip, row.bytes);
    fs::remove_all(dest);
    fs::create_directories(dest);
    if (row.extracted == nullptr) {
      EXPECT_THAT([&] { ExtractZip(zip.string(), dest.string()); },
                  ::testing::ThrowsMessage<EZipError>(::testing::StrEq(
                      "Cannot open archive \"" + zip.string() + "\": Zip archive inconsistent")));
      EXPECT_TRUE(fs::is_empty(dest));
    } else {
      ExtractZip(zip.string(), dest.string());
      EXPECT_TRUE(fs::is_regular_file(dest / row.extracted));
    }
  }
}

// An archive written record by record, as no archiver would: stored entries whose central
// records may point at any local header, an end record of any count, a zip64 end record.
class RawArchive {
 public:
  // A local header of `name` with the extra field `extra`, and `data` stored after it.
  static std::string Local(const std::string& name, const std::string& data,
                           const std::string& extra = "") {
    return std::string("PK\3\4", 4) + LittleEndian(20, 2) + std::string(8, '\0') + Sums(data) +
           LittleEndian(static_cast<uint32_t>(name.size()), 2) +
           LittleEndian(static_cast<uint32_t>(extra.size()), 2) + name + extra + data;
  }
  // Appends Local(name, data, extra); returns the header's offset.
  size_t AddLocal(const std::string& name, const std::string& data, const std::string& extra = "") {
    const size_t offset = bytes_.size();
    bytes_ += Local(name, data, extra);
    return offset;
  }
  // Takes back the last `count` bytes appended: what is appended next begins inside the record
  // before.
  void TakeBack(size_t count) { bytes_.resize(bytes_.size() - count); }
  // Adds a central record of `name` whose `data` lies after the local header at `offset`.
  void AddCentral(const std::string& name, const std::string& data, size_t offset) {
    directory_ += std::string("PK\1\2", 4) + LittleEndian(20, 2) + LittleEndian(20, 2) +
                  std::string(8, '\0') + Sums(data) +
                  LittleEndian(static_cast<uint32_t>(name.size()), 2) + std::string(12, '\0') +
                  LittleEndian(static_cast<uint32_t>(offset), 4) + name;
    ++entries_;
  }
  // Adds `times` entries of `name` holding `data`, one after the other.
  void Add(const std::string& name, const std::string& data, size_t times = 1) {
    const size_t local_start = bytes_.size();
    AddLocal(name, data);
    AddCentral(name, data, local_start);
    const std::string local = bytes_.substr(local_start);
    const std::string central = directory_.substr(directory_.size() - 46 - name.size());
    for (size_t i = 1; i < times; ++i) {
      const std::string offset = LittleEndian(static_cast<uint32_t>(bytes_.size()), 4);
      bytes_ += local;
      directory_ += central;
      directory_.replace(directory_.size() - name.size() - 4, 4, offset);
      ++entries_;
    }
  }
  // The archive's bytes, its end record counting `end_count` entries and, with `zip64`, a
  // zip64 end record that counts them all.
  std::string Bytes(uint32_t end_count, bool zip64) const {
    std::string out = bytes_ + directory_;
    if (zip64) {
      const size_t at = out.size();
      out += std::string("PK\6\6", 4) + LittleEndian(44, 4) + LittleEndian(0, 4) +
             LittleEndian(45, 2) + LittleEndian(45, 2) + LittleEndian(0, 4) + LittleEndian(0, 4) +
             Long(entries_) + Long(entries_) + Long(directory_.size()) + Long(bytes_.size());
      out += std::string("PK\6\7", 4) + LittleEndian(0, 4) + Long(at) + LittleEndian(1, 4);
    }
    return out + std::string("PK\5\6", 4) + LittleEndian(0, 4) + LittleEndian(end_count, 2) +
           LittleEndian(end_count, 2) + LittleEndian(static_cast<uint32_t>(directory_.size()), 4) +
           LittleEndian(static_cast<uint32_t>(bytes_.size()), 4) + LittleEndian(0, 2);
  }
  std::string Bytes() const { return Bytes(static_cast<uint32_t>(entries_), false); }

 private:
  // The CRC and both sizes of stored `data`.
  static std::string Sums(const std::string& data) {
    const auto size = LittleEndian(static_cast<uint32_t>(data.size()), 4);
    return LittleEndian(Crc32(data), 4) + size + size;
  }
  static std::string Long(uint64_t value) {
    return LittleEndian(static_cast<uint32_t>(value), 4) +
           LittleEndian(static_cast<uint32_t>(value >> 32), 4);
  }

  std::string bytes_, directory_;
  size_t entries_ = 0;
};

// An archive of exactly 65,535 entries holds 0xFFFF as a plain count in its end record, as
// Info-ZIP writes it, and needs no zip64 record; the stored directory took the count for "see
// the zip64 record", found none and refused the archive. Beside a zip64 record, the end record's
// count may be cut to 16 bits; the stored directory read that many entries and refused the
// archive too. The zip64 record's count holds. All entries but the last name nothing ("./"),
// so that the test extracts one file.
TEST(ExtractZipTest, ReadsTheCountThatTheEndRecordsHold) {
  struct Row {
    const char* what;
    uint32_t entries, end_count;
    bool zip64;
  };
  constexpr Row kRows[] = {
      {"65,535 entries, no zip64 record", 0xFFFF, 0xFFFF, false},
      {"70,000 entries, a zip64 record, the end record's count cut", 70000, 70000 & 0xFFFF, true},
      {"3 entries, a zip64 record, the end record's count 0xFFFF", 3, 0xFFFF, true},
      {"3 entries, a zip64 record", 3, 3, true},
  };
  // libzip reads each entry's time as local time: a zone of its own spares the C library a look
  // at /etc/localtime an entry.
  const qz::testing::ScopedEnvironment zone("TZ", "UTC");
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    TempDir dir(qz::testing::MemoryBackedBase());
    const fs::path zip = dir.path() / "many.zip", dest = dir.path() / "out";
    RawArchive archive;
    archive.Add("./", "", row.entries - 1);
    archive.Add("last.txt", "the end");
    qz::testing::WriteFile(zip, archive.Bytes(row.end_count, row.zip64));
    ExtractZip(zip.string(), dest.string());
    EXPECT_EQ(ReadFile(dest / "last.txt"), "the end");
  }
}

// Ten entries over one body made an archive of 17 KB expand to 160 MB, and it was extracted
// whole. Entries whose local headers and data overlap are refused, as unzip 6.0 refuses them,
// before anything is written: an entry's span runs over its name and extra field to the end of
// its data, and a single byte shared is an overlap. Entries that only touch lie apart.
TEST(ExtractZipTest, RefusesEntriesThatOverlap) {
  const std::string body(1000, 'x');
  struct Row {
    const char* what;
    std::function<void(RawArchive&)> add;  // a.txt and b.txt
    bool refused;
  };
  const Row kRows[] = {
      {"two entries over one body",
       [&](RawArchive& archive) {
         const size_t shared = archive.AddLocal("a.txt", body);
         archive.AddCentral("a.txt", body, shared);
         archive.AddCentral("b.txt", body, shared);
       },
       true},
      {"an entry inside the other's extra field",
       [](RawArchive& archive) {
         // One extra block, of an id no archiver uses, that holds b.txt's header and data.
         const std::string inner = RawArchive::Local("b.txt", "b");
         const std::string extra =
             LittleEndian(0x7A7A, 2) + LittleEndian(static_cast<uint32_t>(inner.size()), 2) + inner;
         const size_t outer = archive.AddLocal("a.txt", "a", extra);
         archive.AddCentral("a.txt", "a", outer);
         archive.AddCentral("b.txt", "b", outer + 30 + 5 + 4);
       },
       true},
      {"an entry whose header begins on the other's last byte",
       [](RawArchive& archive) {
         const size_t first = archive.AddLocal("a.txt", "aaaP");
         archive.TakeBack(1);  // the "P" that b.txt's header begins with
         const size_t second = archive.AddLocal("b.txt", "b");
         archive.AddCentral("a.txt", "aaaP", first);
         archive.AddCentral("b.txt", "b", second);
       },
       true},
      {"an entry whose header begins right after the other's data",
       [](RawArchive& archive) {
         archive.Add("a.txt", "aaaP");
         archive.Add("b.txt", "b");
       },
       false},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    TempDir dir;
    const fs::path zip = dir.path() / "bomb.zip", dest = dir.path() / "out";
    RawArchive archive;
    archive.Add("first.txt", "1");
    row.add(archive);
    qz::testing::WriteFile(zip, archive.Bytes());
    if (row.refused) {
      EXPECT_THAT([&] { ExtractZip(zip.string(), dest.string()); },
                  ::testing::ThrowsMessage<EZipError>(
                      ::testing::StrEq("Cannot open archive \"" + zip.string() +
                                       "\": Entries overlap (possible zip bomb)")));
      EXPECT_FALSE(fs::exists(dest / "first.txt"));
    } else {
      ExtractZip(zip.string(), dest.string());
      EXPECT_EQ(ReadFile(dest / "a.txt"), "aaaP");
      EXPECT_EQ(ReadFile(dest / "b.txt"), "b");
    }
  }
}

// Archives written by bsdtar (with a "./" entry for the top folder) and by "zip -fz"
// (zip64 records) were refused by libzip's whole-archive check.
TEST(ExtractZipTest, ExtractsArchivesOfOtherArchivers) {
  for (const char* name : {"bsdtar.zip", "zip_fz.zip"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    ExtractZip(std::string(QZ_SETUP_TEST_DATA) + "/" + name, dir.path().string());
    EXPECT_EQ(ReadFile(dir.path() / "a.txt"), "hello\n");
    EXPECT_EQ(ReadFile(dir.path() / "sub/b.txt"), "world\n");
  }
}

// A file entry was written through a symbolic link already in the destination.
TEST(ExtractZipTest, ReplacesALinkInsteadOfWritingThroughIt) {
  TempDir dir;
  fs::path zip = dir.path() / "data.zip", dest = dir.path() / "out";
  fs::path outside = dir.path() / "outside.txt";
  qz::testing::WriteFile(outside, "keep me");
  fs::create_directories(dest);
  fs::create_symlink(outside, dest / "f.txt");
  MakeZip(zip, {{"f.txt", "new"}});
  ExtractZip(zip.string(), dest.string());
  EXPECT_EQ(ReadFile(outside), "keep me");
  EXPECT_FALSE(fs::is_symlink(dest / "f.txt"));
  EXPECT_EQ(ReadFile(dest / "f.txt"), "new");
}

// With dest/sub a link to a folder outside, an entry sub/r.bin was written there.
// A link on an entry's folder path is refused before anything is written, at every depth and
// whether it points outside the destination or inside it.
TEST(ExtractZipTest, RefusesALinkOnTheWayInsideTheDestination) {
  struct Row {
    const char* link;   // below the destination
    const char* entry;  // in the archive
  };
  const Row kRows[] = {
      {"sub", "sub/r.bin"},
      {"a/sub", "a/sub/r.bin"},
      {"a/b/sub", "a/b/sub/deeper/r.bin"},
      {"sub", "sub/"},
  };
  for (const Row& row : kRows) {
    for (const bool inside : {false, true}) {
      SCOPED_TRACE(std::string(row.link) + (inside ? " to a folder inside" : " to outside"));
      TempDir dir;
      fs::path zip = dir.path() / "data.zip", dest = dir.path() / "dest";
      fs::path outside = inside ? dest / "real" : dir.path() / "outside";
      fs::create_directories(outside);
      fs::create_directories((dest / row.link).parent_path());
      fs::create_directory_symlink(outside, dest / row.link);
      MakeZip(zip, {{"first.txt", "1"}, {row.entry, "payload"}});
      EXPECT_THAT([&] { ExtractZip(zip.string(), dest.string()); },
                  ::testing::ThrowsMessage<EZipError>(::testing::StrEq(
                      "Cannot extract through the link \"" + (dest / row.link).string() + "\"")));
      EXPECT_TRUE(fs::is_empty(outside));
      EXPECT_FALSE(fs::exists(dest / "first.txt"));
    }
  }
}

// A killed extraction left its temporaries beside the files it was writing, and no later one
// removed them. Each extraction removes what killed ones left of the files it writes, in every
// folder, those that took random names with all slots in use too, and nothing else: another
// file's leftover and a user's file of a similar name stay.
TEST(ExtractZipTest, RemovesWhatKilledExtractionsLeftOfItsFiles) {
  TempDir dir;
  const fs::path zip = dir.path() / "data.zip", dest = dir.path() / "out";
  fs::create_directories(dest / "sub");
  // A leftover is a temporary whose writer is gone: its lock went with the descriptor.
  const auto leftover_of = [](const fs::path& target) {
    std::string temp;
    const int fd = rtl::internal::CreateTemporaryOf(target.string(), temp);
    EXPECT_GE(fd, 0);
    ::close(fd);
    return fs::path(temp).filename().string();
  };
  for (const fs::path& target : {dest / "a.txt", dest / "b.txt", dest / "sub/c.txt"}) {
    leftover_of(target);
  }
  // Writers that died while all the slots were in use: the last took a random name.
  {
    std::vector<rtl::UniqueFd> living;
    std::string temp;
    for (int i = 0; i < 16; ++i) {
      living.emplace_back(rtl::internal::CreateTemporaryOf((dest / "b.txt").string(), temp));
    }
    EXPECT_EQ(leftover_of(dest / "b.txt").find(".qz-part-0000"), std::string::npos);
  }
  const std::string others = leftover_of(dest / "other.txt");
  qz::testing::WriteFile(dest / ".a.txt.qz-part-Ab3dE9", "the user's");
  MakeZip(zip, {{"a.txt", "a"}, {"b.txt", "b"}, {"sub/c.txt", "c"}});

  ExtractZip(zip.string(), dest.string());
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dest)) {
    names.insert(fs::relative(entry.path(), dest).string());
  }
  EXPECT_THAT(names, ::testing::ElementsAre(".a.txt.qz-part-Ab3dE9", others, "a.txt", "b.txt",
                                            "sub", "sub/c.txt"));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kBuiltWithSanitizers = true;
#else
constexpr bool kBuiltWithSanitizers = false;
#endif

// Files are renamed in by batches; the batches and the folders kept open fit any descriptor
// limit, with entries that take turns between many folders, also where the caller holds most of
// the descriptors the limit allows.
TEST(ExtractZipTest, ManyFilesInFoldersTakingTurnsUnderALowDescriptorLimit) {
  TempDir dir;
  const fs::path zip = dir.path() / "many.zip", dest = dir.path() / "out";
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < 120; ++i) {
    entries.emplace_back("d" + std::to_string(i % 40) + "/f" + std::to_string(i),
                         "file " + std::to_string(i));
  }
  MakeZip(zip, entries);
  struct Row {
    rlim_t limit;
    bool caller_holds_most;  // all but a few descriptors are open when the extraction starts
  };
  for (const Row row : {Row{24, false}, Row{64, false}, Row{1024, false}, Row{24, true}}) {
    // The undefined-behaviour checker of the sanitizer builds opens a pipe the first time it meets
    // a type, and takes one it could not look at for a bad one: with the descriptors all held, it
    // reports the extraction's own exception. There the row is left to the other builds.
    if (row.caller_holds_most && kBuiltWithSanitizers) continue;
    const std::string where =
        "limit " + std::to_string(row.limit) + (row.caller_holds_most ? ", most held" : "");
    fs::remove_all(dest);
    EXPECT_EQ(qz::testing::InChild([&] {
                const rlimit lowered{row.limit, row.limit};
                if (::setrlimit(RLIMIT_NOFILE, &lowered) != 0) return std::string("setrlimit");
                if (row.caller_holds_most) {
                  std::vector<int> held;
                  for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
                    held.push_back(fd);
                  }
                  for (int i = 0; i < 6 && !held.empty(); ++i, held.pop_back()) {
                    ::close(held.back());
                  }
                }
                ExtractZip(zip.string(), dest.string());
                return std::string("extracted");
              }),
              "extracted")
        << where;
    for (const auto& [name, content] : entries) {
      ASSERT_EQ(ReadFile(dest / name), content) << name << ", " << where;
    }
  }
}

// An archive of (name, content) entries whose entry holding "precious" fails its CRC check.
void MakeZipFailingAtPrecious(const fs::path& path,
                              const std::vector<std::pair<std::string, std::string>>& entries) {
  MakeZip(path, entries);
  std::string bytes = ReadFile(path);
  bytes[bytes.find("precious")] = 'P';  // the stored data no longer matches its CRC
  qz::testing::WriteFile(path, bytes);
}

std::set<std::string> NamesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// A folder that the destination lacked takes its name once all it holds is on disk: a killed
// extraction leaves it under a marked temporary name, which the next extraction removes, also
// when the folder it stood for was made meanwhile (it stayed for good).
TEST(ExtractZipTest, AFolderTheDestinationLackedTakesItsNameOnlyWhole) {
  for (const bool made_meanwhile : {false, true}) {
    SCOPED_TRACE(made_meanwhile ? "the folder made meanwhile" : "the folder still missing");
    TempDir dir;
    const fs::path zip = dir.path() / "data.zip", dest = dir.path() / "out";
    const std::string big(64 * 1024, 'x');
    MakeZip(zip, {{"pkg/a.txt", "a"}, {"pkg/sub/big.txt", big}});
    fs::create_directories(dest);
    EXPECT_EQ(qz::testing::InChild([&] {
                std::signal(SIGXFSZ, SIG_DFL);  // over the limit, a write ends the process
                const rlimit limit{1024, 1024};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                ExtractZip(zip.string(), dest.string());
                return std::string("extracted");
              }),
              "died: File size limit exceeded");
    ASSERT_THAT(NamesIn(dest), ::testing::ElementsAre(".pkg.qz-part-000000"));
    EXPECT_EQ(ModeOf(dest / ".pkg.qz-part-000000"), rtl::internal::kTemporaryFolderMode);
    if (made_meanwhile) fs::create_directory(dest / "pkg");

    ExtractZip(zip.string(), dest.string());
    EXPECT_THAT(NamesIn(dest), ::testing::ElementsAre("pkg"));
    EXPECT_EQ(ModeOf(dest / "pkg"), ModeOf(dest));
    EXPECT_THAT(NamesIn(dest / "pkg"), ::testing::ElementsAre("a.txt", "sub"));
    EXPECT_EQ(ReadFile(dest / "pkg/a.txt"), "a");
    EXPECT_EQ(ReadFile(dest / "pkg/sub/big.txt"), big);
  }
}

// A file where an entry needs a folder is refused as no folder, whether it was there before or an
// earlier entry made it (that said "File exists" once the folder was made under a temporary name).
TEST(ExtractZipTest, AFileWhereAFolderIsNeededIsRefusedAsNoFolder) {
  for (const bool file_in_archive : {false, true}) {
    SCOPED_TRACE(file_in_archive ? "an earlier entry" : "a file there before");
    TempDir dir;
    const fs::path zip = dir.path() / "data.zip", dest = dir.path() / "out";
    fs::create_directories(dest);
    if (file_in_archive) {
      MakeZip(zip, {{"pkg", "a file"}, {"pkg/a.txt", "a"}});
    } else {
      qz::testing::WriteFile(dest / "pkg", "a file");
      MakeZip(zip, {{"pkg/a.txt", "a"}});
    }
    EXPECT_THAT([&] { ExtractZip(zip.string(), dest.string()); },
                ::testing::ThrowsMessage<EZipError>(::testing::StrEq(
                    "Cannot create folder \"" + (dest / "pkg").string() + "\": Not a directory")));
    EXPECT_EQ(ReadFile(dest / "pkg"), "a file");
    EXPECT_THAT(NamesIn(dest), ::testing::ElementsAre("pkg"));
  }
}

// The failure names the entry's file (libzip's "CRC error" named none).
TEST(ExtractZipTest, AFailedEntryKeepsTheFileItWouldReplace) {
  TempDir dir;
  fs::path zip = dir.path() / "broken.zip", dest = dir.path() / "out";
  MakeZipFailingAtPrecious(zip, {{"first.txt", "1"}, {"f.txt", "precious content"}});
  qz::testing::WriteFile(dest / "f.txt", "old");
  EXPECT_THAT([&] { ExtractZip(zip.string(), dest.string()); },
              ::testing::ThrowsMessage<EZipError>(
                  ::testing::StrEq("CRC error in \"" + (dest / "f.txt").string() + "\"")));
  EXPECT_EQ(ReadFile(dest / "first.txt"), "1");
  EXPECT_EQ(ReadFile(dest / "f.txt"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dest), fs::directory_iterator()), 2);
}

// In a folder that the destination lacked, too, the entries before a failed one are extracted
// and the failed one leaves nothing.
TEST(ExtractZipTest, AFailedEntryInAFolderTheDestinationLackedLeavesTheEntriesBefore) {
  TempDir dir;
  fs::path zip = dir.path() / "broken.zip", dest = dir.path() / "out";
  MakeZipFailingAtPrecious(zip, {{"pkg/first.txt", "1"}, {"pkg/f.txt", "precious content"}});
  EXPECT_THAT([&] { ExtractZip(zip.string(), dest.string()); },
              ::testing::ThrowsMessage<EZipError>(
                  ::testing::StrEq("CRC error in \"" + (dest / "pkg/f.txt").string() + "\"")));
  EXPECT_THAT(NamesIn(dest), ::testing::ElementsAre("pkg"));
  EXPECT_THAT(NamesIn(dest / "pkg"), ::testing::ElementsAre("first.txt"));
  EXPECT_EQ(ReadFile(dest / "pkg/first.txt"), "1");
}

TEST(ExtractZipTest, ServicesPrefixErrorsWithTheArchiveName) {
  TempDir dir;
  fs::path zip = dir.path() / "broken.zip";
  MakeZipFailingAtPrecious(zip, {{"f.txt", "precious content"}});
  TPXTIDEList ides;
  TSetupServices services(ides);
  EXPECT_THAT([&] { services.Unzip(zip.string(), (dir.path() / "out").string()); },
              ::testing::ThrowsMessage<ESetupServices>(
                  ::testing::StartsWith("Extracting data file [broken.zip]: CRC error")));
  EXPECT_THAT([&] { services.Unzip((dir.path() / "none.zip").string(), dir.path().string()); },
              ::testing::ThrowsMessage<ESetupServices>(
                  ::testing::StartsWith("Extracting data file [none.zip]: ")));
}

}  // namespace
}  // namespace qz::setup_internal
