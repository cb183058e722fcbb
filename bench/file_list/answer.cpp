#include "bench/file_list/answer.h"

#include <cstdint>
#include <random>
#include <string>

namespace bench {
namespace {

class Writer {
 public:
  explicit Writer(std::uint32_t seed) : random_(seed) {}

  std::string Word(int min_length, int max_length) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string word(static_cast<std::size_t>(Between(min_length, max_length)), 'a');
    for (char& c : word) c = kLetters[Between(0, 61)];
    return word;
  }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  std::string Date() {
    char text[40];
    std::snprintf(text, sizeof text, "\"20%02d-%02d-%02dT%02d:%02d:%02d.%03dZ\"", Between(10, 24),
                  Between(1, 12), Between(1, 28), Between(0, 23), Between(0, 59), Between(0, 59),
                  Between(0, 999));
    return text;
  }
  std::string Bool() { return Chance(50) ? "true" : "false"; }
  std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

  std::string User() {
    const std::string name = Word(4, 9) + " " + Word(5, 12);
    return "{\"kind\": \"drive#user\", \"displayName\": " + Quoted(name) +
           ", \"photoLink\": \"https://lh3.example.com/a/" + Word(30, 40) +
           "=s64\", \"me\": " + Bool() + ", \"permissionId\": " + Quoted(Word(20, 20)) +
           ", \"emailAddress\": " + Quoted(Word(5, 10) + "@example.com") + "}";
  }

  std::string File() {
    std::string f = "{\"kind\": \"drive#file\", \"id\": " + Quoted(Word(33, 33)) +
                    ", \"name\": " + Quoted(Word(5, 20) + ".pdf") +
                    ", \"mimeType\": \"application/pdf\"";
    if (Chance(40)) f += ", \"description\": " + Quoted(Word(20, 80));
    f += ", \"starred\": " + Bool() + ", \"trashed\": false";
    f += ", \"parents\": [" + Quoted(Word(33, 33)) + "]";
    f += ", \"properties\": {\"project\": " + Quoted(Word(4, 10)) +
         ", \"owner\": " + Quoted(Word(4, 10)) + "}";
    f += ", \"version\": \"" + std::to_string(Between(1, 900000)) + "\"";
    f += ", \"size\": \"" + std::to_string(static_cast<std::int64_t>(Between(1, 2000000)) * 4099) +
         "\"";
    f += ", \"createdTime\": " + Date() + ", \"modifiedTime\": " + Date();
    f += ", \"owners\": [" + User() + "]";
    f += ", \"lastModifyingUser\": " + User();
    f += ", \"capabilities\": {\"canEdit\": " + Bool() +
         ", \"canCopy\": true, \"canComment\": " + Bool() + ", \"canShare\": " + Bool() +
         ", \"canDownload\": true, \"canRename\": " + Bool() + ", \"canTrash\": " + Bool() +
         ", \"canDelete\": false}";
    if (Chance(30)) {
      f += ", \"imageMediaMetadata\": {\"width\": " + std::to_string(Between(100, 6000)) +
           ", \"height\": " + std::to_string(Between(100, 4000)) +
           ", \"rotation\": 0, \"location\": {\"latitude\": 48." +
           std::to_string(Between(0, 999999)) + ", \"longitude\": 11." +
           std::to_string(Between(0, 999999)) +
           ", \"altitude\": 519.5}, \"cameraMake\": \"Canon\", \"exposureTime\": 0.008}";
    }
    f += ", \"webViewLink\": \"https://drive.example.com/file/d/" + Word(33, 33) + "/view\"";
    f += ", \"iconLink\": \"https://drive-thirdparty.example.com/16/type/application/pdf\"";
    f += ", \"md5Checksum\": " + Quoted(Word(32, 32));
    switch (Between(0, 2)) {
      case 0:
        f += ", \"content\": {\".tag\": \"text\", \"text\": " + Quoted(Word(10, 40)) + "}";
        break;
      case 1:
        f += ", \"content\": {\".tag\": \"binary\", \"size\": \"" +
             std::to_string(Between(1, 1 << 30)) + "\", \"encoding\": \"base64\"}";
        break;
      default:
        f += ", \"content\": {\".tag\": \"folder\"}";
    }
    f += ", \"viewersCanCopyContent\": true, \"spaces\": [\"drive\"]}";
    return f;
  }

 private:
  std::mt19937 random_;
};

}  // namespace

std::string MakeFileListAnswer(std::size_t approximate_bytes) {
  Writer w(20240501);
  std::string answer = "{\"kind\": \"drive#fileList\", \"nextPageToken\": \"" + w.Word(60, 60) +
                       "\", \"incompleteSearch\": false, \"files\": [";
  for (bool first = true; answer.size() < approximate_bytes; first = false) {
    if (!first) answer += ", ";
    answer += w.File();
  }
  answer += "]}";
  return answer;
}

}  // namespace bench
