/* The setup library's exported functions, as an installer calls them (C and C++).
 *
 * Strings are NUL-terminated UTF-16; a null pointer counts as the empty string, and a string that
 * holds a surrogate without its pair is refused (0, with the last error "Invalid <name of the
 * argument>: unpaired UTF-16 surrogate"). A function with a buffer returns the length of the full
 * text in UTF-16 units without the NUL, and copies the text and its NUL only when the buffer is
 * not null and `size` is at least that length: `size` counts the units the buffer holds besides
 * the NUL. Ask with size 0, allocate length + 1 units and ask again. Every function but
 * GetLastError clears the last error first; on failure it stores the error's text as the last
 * error and returns 0. IDE ids are "d16" to "d29" and "d37".
 *
 * Every function may be called from several threads at once. The last error is each thread's own:
 * GetLastError gives the text of the calling thread's last call. The list of installed IDEs is
 * made by the first call that needs it, while other such calls wait, and stays as made; after a
 * failure (a damaged registry store) the next call that needs it tries again. ReadConfig replaces
 * the configuration whole: a GetConfig call meanwhile gives the old text or the new one. A
 * progress procedure is called on the thread that called CleanupIde. */
#ifndef QZ_INSTALL_DLL_SETUPLIB_H_
#define QZ_INSTALL_DLL_SETUPLIB_H_

#include <stdint.h>
#include <uchar.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QZ_SETUPLIB_API __attribute__((visibility("default")))

/* Receives each progress line of CleanupIde; null for an empty line. */
typedef void (*TProgressProc)(const char16_t* text);

QZ_SETUPLIB_API int32_t GetLastError(char16_t* buffer, int32_t size);
/* 1 when the file exists and was read, else 0; the last error then says why (no such file, a
 * folder, or what kept the file from being read). */
QZ_SETUPLIB_API int32_t ReadConfig(const char16_t* path);
QZ_SETUPLIB_API int32_t GetConfigProducts(char16_t* buffer, int32_t size);
QZ_SETUPLIB_API int32_t GetConfigIdes(char16_t* buffer, int32_t size);
QZ_SETUPLIB_API int32_t Unzip(const char16_t* zip_path, const char16_t* dest_dir);
/* Ids of the installed IDE versions, separated by ";". */
QZ_SETUPLIB_API int32_t GetInstalledIdes(char16_t* buffer, int32_t size);
/* 1 when that IDE's main window is open, else 0 (also for unknown or not installed ids). */
QZ_SETUPLIB_API int32_t IsIdeRunning(const char16_t* id);
QZ_SETUPLIB_API int32_t GetIdeRootKey(const char16_t* id, char16_t* buffer, int32_t size);
QZ_SETUPLIB_API int32_t GetIdeBpl32Path(const char16_t* id, char16_t* buffer, int32_t size);
QZ_SETUPLIB_API int32_t GetIdeBpl64Path(const char16_t* id, char16_t* buffer, int32_t size);
QZ_SETUPLIB_API int32_t GetIdeBpl64XPath(const char16_t* id, char16_t* buffer, int32_t size);
QZ_SETUPLIB_API int32_t CleanupIde(const char16_t* id, TProgressProc progress);
/* `ides` and `projects` are lists separated by ";". */
QZ_SETUPLIB_API int32_t GenProjGroups(const char16_t* ides, const char16_t* projects,
                                      const char16_t* package_list_path, const char16_t* dest_dir,
                                      const char16_t* base_name);

#ifdef __cplusplus
}
#endif

#endif /* QZ_INSTALL_DLL_SETUPLIB_H_ */
