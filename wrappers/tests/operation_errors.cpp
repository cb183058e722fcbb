#include "wrappers/tests/operation_errors.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/stream.h"

namespace qz::testing {

void ExpectEveryOperationFails(const NamedOperations& operations, int status) {
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    try {
      operation();
      ADD_FAILURE() << "nothing thrown";
    } catch (const EQZHttpWrapperError& e) {
      EXPECT_EQ(e.StatusCode(), status);
      EXPECT_EQ(e.StatusText(), "HTTP " + std::to_string(status) + " Internal Server Error");
    }
  }
}

void ExpectEveryStorageOperationFails(const TQZCloudFile& root, const TQZCloudFile& file,
                                      int status) {
  rtl::MemoryStream stream(rtl::Bytes{'x'});
  ExpectEveryOperationFails({{"list", [&] { root.Files(); }},
                             {"download", [&] { file.Download(stream); }},
                             {"upload", [&] { file.Upload(stream); }},
                             {"create file", [&] { root.createFile("b.txt", stream); }},
                             {"create folder", [&] { root.CreateFolder("B"); }},
                             {"delete", [&] { file.Delete(); }}},
                            status);
}

}  // namespace qz::testing
