#include "core/http/json_decode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "core/QZ.Connection.DataTypes.h"
#include "core/QZ.Connection.Http.h"
#include "core/internal/json_text_decode.h"
#include "core/internal/kept_buffers.h"
#include "core/tests/test_record.h"
#include "platform/rtl/private_file.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_dir.h"

namespace qz {
namespace {

using testing::LoopbackServer;
using testing::ScriptedResponse;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

using TEntry = test::TTestRecord;

rtl::Bytes BytesOf(std::string_view text) { return rtl::Bytes(text.begin(), text.end()); }

// A copy of a text that ends `room` bytes before a page that no read may touch, the room filled
// with `fill`: a caller's bytes at the end of their memory, which a read past them in place
// would fault on.
class TextBeforeGuardPage {
 public:
  TextBeforeGuardPage(std::string_view text, std::size_t room, char fill = '"') {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    size_ = (text.size() + room + page - 1) / page * page + page;
    void* memory = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    memory_ = static_cast<char*>(memory);
    char* guard = memory_ + size_ - page;
    if (mprotect(guard, page, PROT_NONE) != 0) throw std::bad_alloc();
    char* start = guard - room - text.size();
    std::memcpy(start, text.data(), text.size());
    std::memset(start + text.size(), fill, room);
    text_ = std::string_view(start, text.size());
  }
  ~TextBeforeGuardPage() { munmap(memory_, size_); }
  TextBeforeGuardPage(const TextBeforeGuardPage&) = delete;
  TextBeforeGuardPage& operator=(const TextBeforeGuardPage&) = delete;

  std::string_view Text() const { return text_; }

 private:
  char* memory_ = nullptr;
  std::size_t size_ = 0;
  std::string_view text_;
};

// TQZJson::DecodeJson of a text that carries no padding.
template <class T>
void DecodeText(std::string_view text, T& value) {
  using Result = core_internal::TDecodeResult<T>;
  TQZVariable v;
  Result::Type()->DecodeJson(text, v);
  Result::Take(Result::Type(), v, value);
}

TEST(DecodeJsonTest, ObjectsFromAnswers) {
  std::unique_ptr<TEntry> entry;
  TQZJson::DecodeJson(BytesOf(R"({"name": "a", "size": "9007199254740993", "x": [1]})"), entry);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetName().Value(), "a");
  EXPECT_EQ(entry->GetSize().Value(), 9007199254740993);

  for (std::string_view null_answer : {"", "null", "not json", " {\"name\": ", "\xEF\xBB\xBF{}"}) {
    SCOPED_TRACE(null_answer);
    TQZJson::DecodeJson(BytesOf(null_answer), entry);
    EXPECT_EQ(entry, nullptr);
  }
  for (std::string_view wrong_kind : {"[1]", "\"text\"", "true"}) {
    SCOPED_TRACE(wrong_kind);
    EXPECT_THAT([&] { TQZJson::DecodeJson(BytesOf(wrong_kind), entry); },
                ThrowsMessage<rtl::InvalidCast>(StrEq("Invalid class typecast")));
    EXPECT_EQ(entry, nullptr);
  }
}

TEST(DecodeJsonTest, ListsFromAnswers) {
  QZList<QZString> list;
  TQZJson::DecodeJson(BytesOf(R"(["a", null, "b"])"), list);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[0].Value(), "a");
  EXPECT_FALSE(list[1].HasValue());
  TQZJson::DecodeJson(BytesOf("null"), list);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_THROW(TQZJson::DecodeJson(BytesOf("{}"), list), rtl::InvalidCast);
}

// Issue #50: a body whose capacity holds the reader's padding is decoded where it lies.
TEST(DecodeJsonTest, BodiesWithRoomForThePaddingAreNotCopied) {
  const std::string text = R"({"name": ")" + std::string(4000, 'n') + R"(", "size": "7"})";
  rtl::Bytes bytes;
  bytes.reserve(text.size() + TQZJson::kDecodePadding);
  bytes.assign(text.begin(), text.end());
  ASSERT_EQ(bytes.capacity() - bytes.size(), TQZJson::kDecodePadding);
  std::jthread decoding([&] {  // a thread of its own keeps no copy yet
    std::unique_ptr<TEntry> entry;
    TQZJson::DecodeJson(bytes, entry);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetName().Value(), std::string(4000, 'n'));
    EXPECT_EQ(entry->GetSize().Value(), 7);
    EXPECT_EQ(core_internal::ThreadJsonCopyBytes(), 0u);
  });
}

// A text without the padding is read where it lies when its memory page holds the
// padding past its end (whatever the bytes there are), and copied only where the page ends
// sooner, or in builds that check every read (the copy's memory stays with the thread for its
// next copy). Every text decodes as it would from a copy.
TEST(DecodeJsonTest, TextsWithoutPaddingAreCopiedOnlyWhereTheirPageEndsBeforeIt) {
  const std::string text = R"({"name": ")" + std::string(200, 'n') + R"(", "size": "7"})";
  struct Row {
    std::size_t room;
    bool copied;
  };
  constexpr Row kRows[] = {{TQZJson::kDecodePadding, !core_internal::kUnpaddedInPlace},
                           {TQZJson::kDecodePadding - 1, true},
                           {0, true}};
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.room);
    const TextBeforeGuardPage placed(text, row.room);
    std::jthread decoding([&] {  // a thread of its own keeps no copy yet
      std::unique_ptr<TEntry> entry;
      DecodeText(placed.Text(), entry);
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->GetName().Value(), std::string(200, 'n'));
      EXPECT_EQ(entry->GetSize().Value(), 7);
      if (row.copied) {
        EXPECT_GE(core_internal::ThreadJsonCopyBytes(), text.size());
      } else {
        EXPECT_EQ(core_internal::ThreadJsonCopyBytes(), 0u);
      }
    });
  }
  // Texts cut short stay no JSON when what follows them in their page would complete them.
  for (std::string_view cut : {R"({"name": "a)", R"({"name": "a", "size": "7")", R"("a)", "12"}) {
    for (std::size_t room : {std::size_t{0}, TQZJson::kDecodePadding}) {
      SCOPED_TRACE(std::string(cut) + " room " + std::to_string(room));
      for (char fill : {'"', '}', '3'}) {
        const TextBeforeGuardPage placed(cut, room, fill);
        std::unique_ptr<TEntry> entry;
        if (cut.front() == '{') {
          DecodeText(placed.Text(), entry);
          EXPECT_EQ(entry, nullptr);
        } else {
          QZString string;
          QZInteger number;
          if (cut.front() == '"') {
            DecodeText(placed.Text(), string);
            EXPECT_FALSE(string.HasValue());
          } else {
            DecodeText(placed.Text(), number);
            EXPECT_EQ(number.Value(), 12);
          }
        }
      }
    }
  }
}

// Issue #68: bytes read from a file with ReadJsonFile, and the bytes of an answer, carry the
// padding's room, so that their decode copies nothing (an answer's bytes were exactly its size).
TEST(DecodeJsonTest, FilesAndAnswerBytesComeWithRoomForThePadding) {
  const std::string text = R"({"name": ")" + std::string(4000, 'n') + R"(", "size": "7"})";
  testing::TempDir dir;
  const std::string path = (dir.path() / "answer.json").string();
  std::ofstream(path, std::ios::binary) << text;
  const rtl::Bytes from_file = ReadJsonFile(path);
  LoopbackServer server;
  TQZHttpClient client("unused.example");
  server.Enqueue(ScriptedResponse::Json(text));
  rtl::Bytes from_answer;
  ASSERT_EQ(client.Get(server.Url("/e")).Execute(from_answer), 200);
  struct Row {
    const char* what;
    const rtl::Bytes& bytes;
  };
  const Row kRows[] = {{"file", from_file}, {"answer", from_answer}};
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(std::string(row.bytes.begin(), row.bytes.end()), text);
    EXPECT_GE(row.bytes.capacity() - row.bytes.size(), TQZJson::kDecodePadding);
    std::jthread decoding([&] {  // a thread of its own keeps no copy yet
      std::unique_ptr<TEntry> entry;
      TQZJson::DecodeJson(row.bytes, entry);
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->GetSize().Value(), 7);
      EXPECT_EQ(core_internal::ThreadJsonCopyBytes(), 0u);
    });
  }
  // A file whose size reads 0 is read to its end; a missing one is an error.
  EXPECT_FALSE(ReadJsonFile("/proc/self/stat").empty());
  EXPECT_THROW(ReadJsonFile((dir.path() / "missing.json").string()), rtl::FileOpenError);
}

// Issue #68: a thread keeps no buffer beyond the bound after the decode that needed it (it kept
// its parser and its copy of the largest text it had read, and its list stack, for its life); the
// parser of a large text stays with the process for the next one, the copy of that text does not.
TEST(DecodeJsonTest, ThreadsGiveBackLargeBuffersAfterTheirDecode) {
  const std::string large_text =
      R"({"name": ")" + std::string(core_internal::kKeptBufferBytes, 'n') + R"(", "size": "7"})";
  std::string long_list = "[0";
  for (std::size_t i = 1; i < core_internal::kKeptBufferBytes / sizeof(TQZVariable) + 1; ++i) {
    long_list += ",0";
  }
  long_list += "]";
  const std::string small_text = R"({"name": "small", "size": "7"})";
  struct Row {
    const char* what;
    const std::string& text;
  };
  const Row kRows[] = {{"large text", large_text}, {"long list", long_list}, {"small", small_text}};
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    const TextBeforeGuardPage placed(row.text, 0);  // no room for the padding: copied
    std::jthread decoding([&] {
      if (&row.text == &long_list) {
        QZList<QZInteger> list;
        DecodeText(placed.Text(), list);
        EXPECT_EQ(list.Count(), static_cast<int>(long_list.size() / 2));
      } else {
        std::unique_ptr<TEntry> entry;
        DecodeText(placed.Text(), entry);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetSize().Value(), 7);
      }
      EXPECT_LE(core_internal::ThreadJsonCopyBytes(),
                core_internal::kKeptBufferBytes + TQZJson::kDecodePadding);
      EXPECT_LE(core_internal::ThreadJsonParserCapacity(), core_internal::kKeptBufferBytes);
      EXPECT_LE(core_internal::ThreadListScratchBytes(), core_internal::kKeptBufferBytes);
      if (&row.text == &small_text) {
        EXPECT_GE(core_internal::ThreadJsonCopyBytes(), small_text.size());  // kept for reuse
      }
    });
  }
  EXPECT_GE(core_internal::ProcessLargeTextParserCapacity(), large_text.size());
  EXPECT_EQ(core_internal::ProcessLargeTextCopyBytes(), 0u);
}

// The process keeps the parser of a large text only within its own bound: one that served a text
// beyond it is freed with its decode.
TEST(DecodeJsonTest, TheProcessKeepsNoParserOfATextBeyondItsBound) {
  const std::string text = R"({"name": ")" +
                           std::string(core_internal::kKeptLargeTextBytes + 1024, 'n') +
                           R"(", "size": "7"})";
  const TextBeforeGuardPage placed(text, 0);  // copied
  std::jthread([&] {
    std::unique_ptr<TEntry> entry;
    DecodeText(placed.Text(), entry);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetSize().Value(), 7);
  }).join();
  EXPECT_LE(core_internal::ProcessLargeTextParserCapacity(), core_internal::kKeptLargeTextBytes);
  EXPECT_LE(core_internal::ProcessLargeTextCopyBytes(),
            core_internal::kKeptLargeTextBytes + TQZJson::kDecodePadding);
}

TEST(ExecuteDecodeTest, DecodesAcceptedAnswersOnly) {
  LoopbackServer server;
  TQZHttpClient client("unused.example");
  server.Enqueue(ScriptedResponse::Json(R"({"name": "report.pdf", "size": 12})"));
  std::unique_ptr<TEntry> entry;
  EXPECT_EQ(client.Get(server.Url("/e")).ExecuteDecode(entry), 200);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetName().Value(), "report.pdf");

  // A failed send leaves the result as it was.
  server.Enqueue(ScriptedResponse::Json(R"({"error": "gone"})", 404, "Not Found"));
  EXPECT_THROW(client.Get(server.Url("/e")).ExecuteDecode(entry), EQZHttpError);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetName().Value(), "report.pdf");

  server.Enqueue(ScriptedResponse::Text(204, "No Content", ""));
  EXPECT_EQ(client.Get(server.Url("/e")).ExecuteDecode(entry), 204);
  EXPECT_EQ(entry, nullptr);
}

}  // namespace
}  // namespace qz
