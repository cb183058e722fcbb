// The host's services a package may use: the main menu, the About box and splash screen entries,
// theming and dock windows. Each is optional: a host (or a test) that offers none leaves the
// pointer null, and callers check for it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/control.h"
#include "platform/ui/graphics.h"
#include "platform/ui/style_services.h"

namespace qz::ide {

struct MenuItem {
  std::string name;  // "ToolsMenu", "ToolsToolsItem", "HelpThirdPartyMenuItem"
  std::string caption;
  std::function<void()> on_click;
  std::vector<MenuItem> items;
  int tag = 0;           // the package's own number for the item
  int image_index = -1;  // the picture in the host's menu images; -1 for none
};

class QZ_EXPORT IMenuServices {
 public:
  virtual ~IMenuServices();
  // The main menu's items; packages insert theirs next to a named one.
  virtual std::vector<MenuItem>& MainMenu() = 0;
  // The item of that name anywhere in the menu, or null.
  MenuItem* FindMenuItem(const std::string& name);
};

// A product's picture in one or more sizes (16, 24 and 32 pixels square), smallest first. The
// package owns the bitmaps and frees them when it is unloaded.
using ProductPictures = std::vector<const ui::Bitmap*>;

struct ProductEntry {
  std::string title;
  std::string description;
  std::string licence;
  // Borrowed until the entry is removed.
  ProductPictures pictures = {};
};

class QZ_EXPORT IAboutBoxServices {
 public:
  virtual ~IAboutBoxServices();
  // Returns the entry's index for RemovePluginInfo.
  virtual int AddPluginInfo(const ProductEntry& entry) = 0;
  virtual void RemovePluginInfo(int index) = 0;
};

class QZ_EXPORT ISplashScreenServices {
 public:
  virtual ~ISplashScreenServices();
  // The entry stays for the host's life, so the host copies what it keeps of the pictures.
  virtual void AddPluginBitmap(const std::string& title, const ProductPictures& pictures) = 0;
};

// Theming: the host's light or dark theme. The theme is the layer's system-colour table, so
// controls that paint with system colours (clWindow, clBtnFace...) follow it; notifiers hear of
// every change, after the table was switched.
class QZ_EXPORT IThemingServices {
 public:
  // The style the host uses for its dark theme.
  static constexpr char kDarkStyleName[] = "Win10IDE_Dark";
  virtual ~IThemingServices();
  virtual bool IDEThemingEnabled() const = 0;
  // "Light" or "Dark".
  virtual std::string ActiveTheme() const = 0;
  // The style name of the theme; kDarkStyleName when the theme is dark.
  virtual std::string StyleName() const = 0;
  // The style services the host draws its own windows with; null when it offers none.
  virtual ui::StyleServices* StyleServices() const { return nullptr; }
  // Gives `form` (a ui::Control: a form or frame) and its controls the theme and repaints them.
  // The theme's colour for a system colour is ui::ColorToRGB's while the host themes.
  virtual void ApplyTheme(void* form) = 0;
  // Forms of a registered class are shown in the theme.
  virtual void RegisterFormClass(const std::string& class_name) = 0;
  // Returns an index for RemoveNotifier; the notifier runs after every theme change.
  virtual int AddNotifier(std::function<void()> changed) = 0;
  virtual void RemoveNotifier(int index) = 0;
};

// The dock site of the host's main window: a package docks a frame there in a tool window with
// a caption, which is the window's key.
class QZ_EXPORT IDockServices {
 public:
  virtual ~IDockServices();
  // Docks `frame` in a window with this caption (replacing and freeing a frame docked under it
  // before), shows it and returns the frame. The host owns the frame: it frees it when the window
  // is closed or the host ends; hold it through a ComponentRef to notice.
  virtual ui::WinControl& DockFrame(const std::string& caption,
                                    std::unique_ptr<ui::WinControl> frame) = 0;
  // The frame docked under the caption, or null.
  virtual ui::WinControl* DockedFrame(const std::string& caption) const = 0;
  // Shows and brings forward the window; false when nothing is docked under the caption.
  virtual bool ShowDockWindow(const std::string& caption) = 0;
  // Closes the window and frees its frame; false when nothing is docked under the caption.
  virtual bool CloseDockWindow(const std::string& caption) = 0;
};

struct Services {
  IMenuServices* menu = nullptr;
  IAboutBoxServices* about_box = nullptr;
  ISplashScreenServices* splash_screen = nullptr;
  IThemingServices* theming = nullptr;
  IDockServices* dock = nullptr;
};

// The host's services; all null until the host sets them.
QZ_EXPORT Services& IDEServices();

}  // namespace qz::ide
