/*
 * Turns a null from curl's handle makers into std::bad_alloc, so callers get an owned, usable
 * handle or an exception.
 */
#include "core/internal/curl_handle.h"

#include <mutex>
#include <new>

namespace qz::core_internal {

namespace {

void InitCurlOnce() {
  static std::once_flag global_init;
  // Threads that race to the first handle wait here until the setup has finished.
  std::call_once(global_init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlEasy NewCurlEasy() {
  InitCurlOnce();
  CurlEasy handle(curl_easy_init());
  if (!handle) throw std::bad_alloc();
  return handle;
}

CurlMulti NewCurlMulti() {
  InitCurlOnce();
  CurlMulti multi(curl_multi_init());
  if (!multi) throw std::bad_alloc();
  return multi;
}

}  // namespace qz::core_internal
