// Pictures: bitmaps (with their own canvas), icons, the picture container that holds either, image
// lists, and the registry of named images that stands in for a library's bitmap resources.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/color.h"
#include "platform/ui/component.h"
#include "platform/ui/persistent.h"
#include "platform/ui/types.h"

namespace qz::ui {

class Canvas;

namespace ui_internal {
struct ImageData;
}

class QZ_EXPORT Graphic : public Persistent {
  QZ_UI_CLASS(Graphic)
  Graphic();
  ~Graphic() override;

  int Width() const;
  int Height() const;
  bool Empty() const;
  // Drawn with its transparent colour (or alpha) left out.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  // The colour treated as transparent; clDefault takes the bottom-left pixel.
  Color TransparentColor() const { return transparent_color_; }
  void SetTransparentColor(Color color) { transparent_color_ = color; }
  void Assign(const Persistent& source) override;

  std::function<void(Graphic&)> on_change;
  ui_internal::ImageData& Data() const { return *data_; }

 protected:
  void Changed();

 private:
  std::unique_ptr<ui_internal::ImageData> data_;
  bool transparent_ = false;
  Color transparent_color_ = clDefault;
};

class QZ_EXPORT Bitmap : public Graphic {
  QZ_UI_CLASS(Bitmap)
  Bitmap();
  Bitmap(int width, int height);
  ~Bitmap() override;

  // Resizes, keeping the pixels that still fit; new pixels are white.
  void SetSize(int width, int height);
  void SetWidth(int width) { SetSize(width, Height()); }
  void SetHeight(int height) { SetSize(Width(), height); }
  Canvas& GetCanvas();
  // Loads a registered image; throws EResNotFound "Resource <name> not found".
  void LoadFromResourceName(const std::string& name);
  // Writes the bitmap to a PNG file, which keeps its old bytes until the new ones are whole;
  // false when it cannot be written.
  bool SaveToPngFile(const std::string& path) const;

 private:
  std::unique_ptr<Canvas> canvas_;
};

class QZ_EXPORT Icon : public Graphic {
  QZ_UI_CLASS(Icon)
  // Loads a registered image at the size asked (0 keeps its own size); throws EResNotFound.
  void LoadFromResourceName(const std::string& name, int width = 0, int height = 0);
};

// Holds one graphic (or none) and reports changes.
class QZ_EXPORT Picture : public Persistent {
  QZ_UI_CLASS(Picture)
  Picture();
  ~Picture() override;

  Graphic* GetGraphic() const { return graphic_.get(); }
  void SetGraphic(std::unique_ptr<Graphic> graphic);
  // The held bitmap, replacing any other graphic by an empty bitmap first.
  Bitmap& GetBitmap();
  Icon& GetIcon();
  int Width() const;
  int Height() const;
  bool HasGraphic() const { return graphic_ != nullptr && !graphic_->Empty(); }
  void Clear() { SetGraphic(nullptr); }
  void Assign(const Persistent& source) override;

  std::function<void(Picture&)> on_change;

 private:
  void Changed();
  std::unique_ptr<Graphic> graphic_;
};

class ImageList;

// How a control hears of changes to an image list it shows: registered with the list
// (ImageList::RegisterChanges), it runs OnChange after every change. The list forgets the link
// when the link goes, and the link forgets the list when the list goes.
class QZ_EXPORT ChangeLink {
 public:
  ChangeLink() = default;
  ChangeLink(const ChangeLink&) = delete;
  ChangeLink& operator=(const ChangeLink&) = delete;
  ~ChangeLink();
  // The list the link is registered with, or null.
  ImageList* Sender() const { return sender_; }

  std::function<void(ImageList& sender)> OnChange;

 private:
  friend class ImageList;
  ImageList* sender_ = nullptr;
};

// A list of images of one size, drawn by index.
class QZ_EXPORT ImageList : public Component {
  QZ_UI_CLASS(ImageList)
  explicit ImageList(Component* owner, int width = 16, int height = 16);
  ~ImageList() override;
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return static_cast<int>(images_.size()); }
  int Add(const Graphic& image);
  void Clear();
  void Draw(Canvas& canvas, int x, int y, int index, bool enabled = true) const;
  // Draws image `index` scaled into `rect`.
  void StretchDraw(Canvas& canvas, const Rect& rect, int index) const;

  // A link registered with another list leaves that one first.
  void RegisterChanges(ChangeLink& link);
  void UnRegisterChanges(ChangeLink& link);

 private:
  void Changed();
  int width_;
  int height_;
  std::vector<std::unique_ptr<Bitmap>> images_;
  std::vector<ChangeLink*> links_;
};

// Named images a library provides in place of bitmap and icon resources: `paint` draws the image
// into a bitmap of the given size when it is first loaded.
QZ_EXPORT void RegisterImageResource(const std::string& name, int width, int height,
                                     std::function<void(Canvas&)> paint);
QZ_EXPORT bool ImageResourceExists(const std::string& name);

}  // namespace qz::ui
