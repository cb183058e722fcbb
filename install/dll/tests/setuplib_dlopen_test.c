/* Loads the setup library with dlopen, as an installer does, and calls its exports against a
 * fake IDE installation in a temporary machine (HOME and XDG folders). Usage: setuplib_dlopen_test
 * <path of the library>. Exit code 0 when every check passed. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <ftw.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <uchar.h>
#include <unistd.h>

#include "install/dll/setuplib.h"

static int failures = 0;
static int checks = 0;

#define CHECK(condition)                                                      \
  do {                                                                        \
    ++checks;                                                                 \
    if (!(condition)) {                                                       \
      ++failures;                                                             \
      fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
    }                                                                         \
  } while (0)

/* The exports, looked up by name. */
static int32_t (*get_last_error)(char16_t*, int32_t);
static int32_t (*read_config)(const char16_t*);
static int32_t (*get_config_products)(char16_t*, int32_t);
static int32_t (*get_installed_ides)(char16_t*, int32_t);
static int32_t (*is_ide_running)(const char16_t*);
static int32_t (*get_ide_root_key)(const char16_t*, char16_t*, int32_t);
static int32_t (*unzip)(const char16_t*, const char16_t*);
static int32_t (*cleanup_ide)(const char16_t*, TProgressProc);
static int32_t (*gen_proj_groups)(const char16_t*, const char16_t*, const char16_t*,
                                  const char16_t*, const char16_t*);

/* ASCII text to UTF-16 in a static buffer, one of eight used in turn (enough for one call). */
static const char16_t* U(const char* text) {
  static char16_t buffers[8][1024];
  static int next = 0;
  char16_t* out = buffers[next];
  next = (next + 1) % 8;
  size_t i = 0;
  for (; text[i] != '\0' && i < 1023; ++i) out[i] = (char16_t)(unsigned char)text[i];
  out[i] = 0;
  return out;
}

static int Equals(const char16_t* text, const char* ascii) {
  size_t i = 0;
  for (; ascii[i] != '\0'; ++i) {
    if (text[i] != (char16_t)(unsigned char)ascii[i]) return 0;
  }
  return text[i] == 0;
}

static void WriteFile(const char* path, const char* content) {
  FILE* file = fopen(path, "wb");
  if (file == NULL) {
    perror(path);
    exit(2);
  }
  fputs(content, file);
  fclose(file);
}

static void MakeDirs(const char* path) {
  char partial[4096];
  for (size_t i = 1; path[i - 1] != '\0'; ++i) {
    if (path[i] == '/' || path[i] == '\0') {
      memcpy(partial, path, i);
      partial[i] = '\0';
      mkdir(partial, 0700);
    }
  }
}

static int RemoveEntry(const char* path, const struct stat* info, int flag, struct FTW* ftw) {
  (void)info, (void)flag, (void)ftw;
  return remove(path);
}

static int progress_lines = 0;
static int first_line_ok = 0;

static void OnProgress(const char16_t* text) {
  if (progress_lines++ == 0)
    first_line_ok = text != NULL && Equals(text, "Searching for PXT packages files");
}

static void* Export(void* library, const char* name) {
  void* symbol = dlsym(library, name);
  CHECK(symbol != NULL);
  if (symbol == NULL) {
    fprintf(stderr, "missing export %s\n", name);
    exit(1);
  }
  return symbol;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s <library>\n", argv[0]);
    return 2;
  }
  char base[] = "/tmp/qz-setuplib-XXXXXX";
  if (mkdtemp(base) == NULL) return 2;
  char path[4096], other[4096];

  /* A private machine: the user's and the system's config folders, an installed d29. */
  snprintf(path, sizeof path, "%s/home", base);
  setenv("HOME", path, 1);
  snprintf(path, sizeof path, "%s/home/.config", base);
  setenv("XDG_CONFIG_HOME", path, 1);
  snprintf(path, sizeof path, "%s/etc", base);
  setenv("XDG_CONFIG_DIRS", path, 1);
  snprintf(path, sizeof path, "%s/ide/bin", base);
  MakeDirs(path);
  snprintf(path, sizeof path, "%s/ide/bin/bds.exe", base);
  WriteFile(path, "");
  snprintf(path, sizeof path, "%s/etc/qz/registry", base);
  MakeDirs(path);
  snprintf(path, sizeof path, "%s/etc/qz/registry/machine.reg", base);
  snprintf(other, sizeof other,
           "QZ Registry 1\n[Software\\Embarcadero\\BDS\\23.0]\n\"RootDir\"=\"%s/ide\"\n", base);
  WriteFile(path, other);

  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == NULL) {
    fprintf(stderr, "dlopen: %s\n", dlerror());
    return 1;
  }
  *(void**)&get_last_error = Export(library, "GetLastError");
  *(void**)&read_config = Export(library, "ReadConfig");
  *(void**)&get_config_products = Export(library, "GetConfigProducts");
  Export(library, "GetConfigIdes");
  *(void**)&unzip = Export(library, "Unzip");
  *(void**)&get_installed_ides = Export(library, "GetInstalledIdes");
  *(void**)&is_ide_running = Export(library, "IsIdeRunning");
  *(void**)&get_ide_root_key = Export(library, "GetIdeRootKey");
  Export(library, "GetIdeBpl32Path");
  Export(library, "GetIdeBpl64Path");
  Export(library, "GetIdeBpl64XPath");
  *(void**)&cleanup_ide = Export(library, "CleanupIde");
  *(void**)&gen_proj_groups = Export(library, "GenProjGroups");

  /* Ask for the length, allocate, ask again. */
  char16_t text[256];
  int32_t length = get_installed_ides(NULL, 0);
  CHECK(length == 3);
  CHECK(get_installed_ides(text, length) == 3 && Equals(text, "d29"));
  CHECK(get_last_error(NULL, 0) == 0);

  CHECK(get_ide_root_key(U("d29"), text, 100) == 29);
  CHECK(Equals(text, "Software\\Embarcadero\\BDS\\23.0"));
  text[0] = u'#';
  CHECK(get_ide_root_key(U("d29"), text, 28) == 29 && text[0] == u'#');

  CHECK(get_ide_root_key(U("d99"), text, 100) == 0);
  length = get_last_error(NULL, 0);
  CHECK(length == 19);
  CHECK(get_last_error(text, length) == length && Equals(text, "Invalid IDE id: d99"));
  CHECK(is_ide_running(U("d29")) == 0 && is_ide_running(U("d16")) == 0);

  snprintf(path, sizeof path, "%s/setup.json", base);
  WriteFile(path, "{\"products\":\"QZ;PXT\",\"ides\":\"d29\"}");
  CHECK(read_config(U(path)) == 1);
  CHECK(get_config_products(text, 100) == 6 && Equals(text, "QZ;PXT"));

  CHECK(unzip(U("archive.zip"), U("")) == 0);
  CHECK(get_last_error(text, 100) > 0 && Equals(text, "Invalid args: empty zip-path or dest-path"));

  CHECK(cleanup_ide(U("d29"), OnProgress) == 1);
  CHECK(progress_lines == 20 && first_line_ok);
  CHECK(cleanup_ide(U("d28"), NULL) == 1);

  snprintf(path, sizeof path, "%s/packs.txt", base);
  WriteFile(path, "d29;core;PXTCore;{G1};w32 w64\n");
  snprintf(other, sizeof other, "%s/groups", base);
  CHECK(gen_proj_groups(U("d29"), U("core"), U(path), U(other), U("pxt")) == 1);
  snprintf(other, sizeof other, "%s/groups/pxt_b29.groupproj", base);
  CHECK(access(other, F_OK) == 0);

  dlclose(library);
  nftw(base, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
  printf("%d passed, %d failed\n", checks - failures, failures);
  return failures == 0 ? 0 : 1;
}
