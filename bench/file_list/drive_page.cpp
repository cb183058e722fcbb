#include "bench/file_list/drive_page.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace bench {

const simdjson::padded_string& DrivePage(int files) {
  static std::mutex mutex;
  static std::map<int, simdjson::padded_string> pages;
  std::lock_guard lock(mutex);
  auto it = pages.find(files);
  if (it == pages.end()) {
    std::ifstream in(
        std::string(QZ_BENCH_DRIVE_PAGES) + "/drive_files_" + std::to_string(files) + ".json",
        std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    it = pages.emplace(files, simdjson::padded_string(text)).first;
  }
  return it->second;
}

const qz::core_internal::AnswerBuffer& DrivePageAnswer(int files) {
  static std::mutex mutex;
  static std::map<int, qz::core_internal::AnswerBuffer> answers;
  std::lock_guard lock(mutex);
  auto [it, added] = answers.try_emplace(files);
  if (added) {
    const std::string_view page = DrivePage(files);
    it->second.Write(page.data(), page.size());
  }
  return it->second;
}

std::vector<int> SelectedDrivePages() {
  const char* listed = std::getenv("QZ_BENCH_DECODE_FILES");
  std::vector<int> selected;
  for (int files : kDrivePageFiles) {
    if (listed == nullptr ||
        ("," + std::string(listed) + ",").find("," + std::to_string(files) + ",") !=
            std::string::npos) {
      selected.push_back(files);
    }
  }
  return selected;
}

}  // namespace bench
