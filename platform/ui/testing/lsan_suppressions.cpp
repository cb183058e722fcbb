// Leak reports that come from Qt's and fontconfig's process-wide caches, which live until exit.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:libQt6Core\n"
         "leak:libQt6Gui\n"
         "leak:libQt6Widgets\n"
         "leak:libglib\n"
         "leak:libfreetype\n";
}
