#include "core/internal/curl_handle.h"

#include <mutex>
#include <new>

namespace qz::core_internal {

CurlEasy NewCurlEasy() {
  static std::once_flag global_init;
  std::call_once(global_init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CurlEasy handle(curl_easy_init());
  if (!handle) throw std::bad_alloc();
  return handle;
}

}  // namespace qz::core_internal
