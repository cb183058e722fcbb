// Body sources that do not hold what their size says: a file that shrinks while it is sent,
// sources whose size reads 0 or a block though they hold other bytes (a FIFO, a pipe, a /proc or
// sysfs file), and devices, which are refused.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "core/QZ.Connection.Http.h"
#include "core/http/spooled_body_limit.h"
#include "platform/rtl/file_stream.h"
#include "platform/rtl/private_file.h"
#include "tests/support/loopback_server.h"
#include "tests/support/temp_dir.h"

namespace qz {
namespace {

using testing::LoopbackServer;
using testing::RecordedRequest;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// A file that another program cuts to half its size as soon as the upload starts reading it.
class ShrinkingFile : public rtl::FileStream {
 public:
  using rtl::FileStream::FileStream;
  std::size_t Read(void* buffer, std::size_t count) override {
    if (!cut_) std::filesystem::resize_file(Path(), std::filesystem::file_size(Path()) / 2);
    cut_ = true;
    return rtl::FileStream::Read(buffer, count);
  }

 private:
  bool cut_ = false;
};

// A stream that says it holds more than it gives.
class OverstatedStream : public rtl::MemoryStream {
 public:
  explicit OverstatedStream(rtl::Bytes bytes) : rtl::MemoryStream(std::move(bytes)) {}
  std::int64_t Size() override { return rtl::MemoryStream::Size() * 2; }
};

// Single bodies and multipart parts alike.
using BodyShape = std::function<TQZHttpRequest(TQZHttpRequest, std::unique_ptr<rtl::Stream>)>;
const BodyShape kSingle = [](TQZHttpRequest request, std::unique_ptr<rtl::Stream> source) {
  return request.Body("application/octet-stream", std::move(source));
};
const BodyShape kMultipart = [](TQZHttpRequest request, std::unique_ptr<rtl::Stream> source) {
  return request.BodyBeginMultipart("multipart/related")
      .BodyNextPart()
      .Body(R"({"name":"f"})")
      .BodyNextPart()
      .Body("application/octet-stream", std::move(source));
};

class HttpBodySourceTest : public ::testing::Test {
 protected:
  HttpBodySourceTest() {
    // A body shorter than its Content-Length made the server wait for the rest.
    client_.SetTransferTimeout(std::chrono::seconds(5));
  }
  std::string Write(const std::string& name, const std::string& content) {
    const std::string path = (dir_.path() / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  qz::testing::TempDir dir_;
  LoopbackServer server_;
  TQZHttpClient client_{"unused.example"};
};

// A source that ended early was passed over: a multipart body went on with the next part, well
// formed but shorter than its Content-Length, a single body stopped short; a server that answered
// at the closing delimiter stored part of the file, one that waited for the rest hung until the
// transfer stalled. The request fails at once, naming the file.
TEST_F(HttpBodySourceTest, ASourceThatEndsEarlyFailsTheRequest) {
  for (const BodyShape& shape : {kSingle, kMultipart}) {
    const std::string path = Write("shrinks", std::string(256 * 1024, 's'));
    EXPECT_THAT(
        [&] {
          shape(client_.Post(server_.Url("/upload")), std::make_unique<ShrinkingFile>(path))
              .Execute();
        },
        ThrowsMessage<EQZHttpClient>(
            StrEq("The file \"" + path + "\" ended after 131072 of its 262144 bytes")));
    EXPECT_THAT(
        [&] {
          shape(client_.Put(server_.Url("/upload")),
                std::make_unique<OverstatedStream>(rtl::Bytes(1000, 'o')))
              .Execute();
        },
        ThrowsMessage<EQZHttpClient>(StrEq("A body stream ended after 1000 of its 2000 bytes")));
  }
  EXPECT_EQ(server_.RequestCount(), 0u);
}

// The bytes a pipe carries once its writer has opened it: 300 KB, more than a pipe holds, so the
// reader has to wait for the writer.
std::string PipeContent() {
  std::string content(300 * 1024, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + i % 26);
  return content;
}

// Writes `content` into the write end `fd` on a thread of its own and closes it.
class PipeWriter {
 public:
  PipeWriter(int fd, std::string content)
      : thread_([fd, content = std::move(content)] {
          for (std::size_t done = 0; done < content.size();) {
            const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
          }
          ::close(fd);
        }) {}
  ~PipeWriter() { thread_.join(); }
  PipeWriter(const PipeWriter&) = delete;
  PipeWriter& operator=(const PipeWriter&) = delete;

 private:
  std::thread thread_;
};

// The write end of the FIFO at `path`, which a reader holds open already.
int OpenFifoWriter(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// A FIFO whose writer opens it only after the upload's first read, which finds no writer yet.
class FifoWithLateWriter : public rtl::FileStream {
 public:
  FifoWithLateWriter(const std::string& path, std::string content)
      : rtl::FileStream(path), content_(std::move(content)) {}
  std::size_t Read(void* buffer, std::size_t count) override {
    const std::size_t got = rtl::FileStream::Read(buffer, count);
    // Fewer bytes than a pipe holds: the writer ends even when nobody reads them.
    if (!writer_) writer_ = std::make_unique<PipeWriter>(OpenFifoWriter(Path()), content_);
    return got;
  }

 private:
  std::string content_;
  std::unique_ptr<PipeWriter> writer_;
};

// A source whose size reads 0 was sent as an empty body, and the upload succeeded: a FIFO, a
// pipe named by /proc/self/fd (as /dev/stdin names one), a /proc file. Such a source is read to
// its end first; a FIFO's writer is waited for, as `curl -T` waits for one.
TEST_F(HttpBodySourceTest, SourcesWhoseSizeReadsZeroAreSentWhole) {
  const std::string content = PipeContent();
  for (const BodyShape& shape : {kSingle, kMultipart}) {
    const std::string fifo = (dir_.path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    {
      auto source = std::make_unique<rtl::FileStream>(fifo);
      const PipeWriter writer(OpenFifoWriter(fifo), content);
      shape(client_.Post(server_.Url("/fifo")), std::move(source)).Execute();
    }
    EXPECT_NE(server_.LastRequest().body.find(content), std::string::npos) << "FIFO";
    std::filesystem::remove(fifo);

    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    shape(client_.Post(server_.Url("/late")),
          std::make_unique<FifoWithLateWriter>(fifo, "written late"))
        .Execute();
    EXPECT_NE(server_.LastRequest().body.find("written late"), std::string::npos) << "late writer";
    std::filesystem::remove(fifo);

    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    {
      auto source = std::make_unique<rtl::FileStream>("/proc/self/fd/" + std::to_string(ends[0]));
      ::close(ends[0]);
      const PipeWriter writer(ends[1], content);
      shape(client_.Post(server_.Url("/pipe")), std::move(source)).Execute();
    }
    EXPECT_NE(server_.LastRequest().body.find(content), std::string::npos) << "pipe";

    ASSERT_EQ(std::filesystem::file_size("/proc/self/status"), 0u);
    shape(client_.Post(server_.Url("/proc")),
          std::make_unique<rtl::FileStream>("/proc/self/status"))
        .Execute();
    const RecordedRequest proc = server_.LastRequest();
    EXPECT_NE(proc.body.find("Name:\t"), std::string::npos);
    EXPECT_EQ(proc.Header("Content-Length"), std::to_string(proc.body.size()));
  }
}

// A device as a source was copied into the temporary folder until the disk was full (/dev/zero)
// or went out as an empty body (/dev/null). It is refused before anything is sent, as the other
// readers of named files refuse it.
TEST_F(HttpBodySourceTest, DevicesAreRefusedAsSources) {
  for (const BodyShape& shape : {kSingle, kMultipart}) {
    for (const std::string device : {"/dev/null", "/dev/zero"}) {
      SCOPED_TRACE(device);
      EXPECT_THAT(
          [&] {
            shape(client_.Post(server_.Url("/upload")), std::make_unique<rtl::FileStream>(device))
                .Execute();
          },
          ThrowsMessage<rtl::FileOpenError>(
              StrEq("Cannot open file \"" + device + "\". Not a regular file")));
    }
  }
  EXPECT_EQ(server_.RequestCount(), 0u);
}

// A pipe whose writer never stopped filled the temporary folder. What a source of unknown size
// spools is bounded, and a source past the bound fails its request, naming both.
TEST_F(HttpBodySourceTest, ASourceOfUnknownSizeSpoolsUpToTheBound) {
  const std::string content = PipeContent();
  struct Restore {
    std::uint64_t bytes = MaxSpooledBodyBytes();
    ~Restore() { SetMaxSpooledBodyBytes(bytes); }
  } restore;
  EXPECT_EQ(restore.bytes, std::uint64_t{1} << 30);
  for (const std::size_t bound : {content.size() - 1, content.size()}) {
    SCOPED_TRACE(bound);
    SetMaxSpooledBodyBytes(bound);
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const std::string path = "/proc/self/fd/" + std::to_string(ends[0]);
    auto source = std::make_unique<rtl::FileStream>(path);
    ::close(ends[0]);
    const PipeWriter writer(ends[1], content);
    const auto upload = [&] {
      kSingle(client_.Post(server_.Url("/pipe")), std::move(source)).Execute();
    };
    if (bound < content.size()) {
      EXPECT_THAT(upload, ThrowsMessage<EQZHttpClient>(StrEq(
                              "The file \"" + path + "\" gives more than " + std::to_string(bound) +
                              " bytes, the most a body source of unknown size may spool")));
    } else {
      upload();
      EXPECT_EQ(server_.LastRequest().body, content);
    }
  }
  EXPECT_EQ(server_.RequestCount(), 1u);
}

// A sysfs file shows a size of 4096 whatever it holds: the upload failed "ended after 5 of its
// 4096 bytes". Such a file is read to its end, as one whose size reads 0.
TEST_F(HttpBodySourceTest, PseudoFilesOfABlockSizeAreSentWhole) {
  const std::string path = "/sys/devices/system/cpu/online";
  std::error_code error;
  if (std::filesystem::file_size(path, error) != 4096) GTEST_SKIP() << "no sysfs file of 4096";
  std::ifstream file(path, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(file)), {});
  ASSERT_LT(content.size(), 4096u);
  for (const BodyShape& shape : {kSingle, kMultipart}) {
    shape(client_.Post(server_.Url("/sys")), std::make_unique<rtl::FileStream>(path)).Execute();
    const RecordedRequest sent = server_.LastRequest();
    EXPECT_NE(sent.body.find(content), std::string::npos);
    EXPECT_EQ(sent.Header("Content-Length"), std::to_string(sent.body.size()));
  }
}

}  // namespace
}  // namespace qz
