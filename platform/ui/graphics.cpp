#include "platform/ui/graphics.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/internal/canvas_impl.h"
#include "platform/ui/internal/image_data.h"
#include "platform/ui/internal/png_file.h"
#include "platform/ui/internal/qt_convert.h"

namespace qz::ui {
namespace ui_internal {

QImage BlankImage(int width, int height) {
  if (width <= 0 || height <= 0) return QImage();
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

QImage DrawableImage(const Graphic& graphic) {
  const QImage& image = graphic.Data().image;
  if (!graphic.Transparent() || image.isNull()) return image;
  QImage result = image.convertToFormat(QImage::Format_ARGB32);
  QRgb key = graphic.TransparentColor() == clDefault ? result.pixel(0, result.height() - 1)
                                                     : ToQColor(graphic.TransparentColor()).rgba();
  for (int y = 0; y < result.height(); ++y) {
    for (int x = 0; x < result.width(); ++x) {
      if (result.pixel(x, y) == key) result.setPixel(x, y, 0);
    }
  }
  return result;
}

}  // namespace ui_internal

namespace {

struct ImageResource {
  int width;
  int height;
  std::function<void(Canvas&)> paint;
};

std::map<std::string, ImageResource>& Resources() {
  static std::map<std::string, ImageResource> resources;
  return resources;
}

QImage LoadResource(const std::string& name) {
  auto it = Resources().find(name);
  if (it == Resources().end()) throw EResNotFound("Resource " + name + " not found");
  QImage image(it->second.width, it->second.height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    Canvas canvas(ui_internal::CanvasOver(&image));
    it->second.paint(canvas);
  }
  return image;
}

}  // namespace

void RegisterImageResource(const std::string& name, int width, int height,
                           std::function<void(Canvas&)> paint) {
  Resources()[name] = ImageResource{width, height, std::move(paint)};
}

bool ImageResourceExists(const std::string& name) { return Resources().count(name) != 0; }

QZ_UI_DEFINE_CLASS(Graphic, Persistent)

Graphic::Graphic() : data_(std::make_unique<ui_internal::ImageData>()) {}
Graphic::~Graphic() = default;

int Graphic::Width() const { return data_->image.isNull() ? 0 : data_->image.width(); }
int Graphic::Height() const { return data_->image.isNull() ? 0 : data_->image.height(); }
bool Graphic::Empty() const { return data_->image.isNull(); }

void Graphic::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  Changed();
}

void Graphic::Assign(const Persistent& source) {
  if (auto* other = dynamic_cast<const Graphic*>(&source)) {
    data_->image = other->data_->image.copy();
    transparent_ = other->transparent_;
    transparent_color_ = other->transparent_color_;
    Changed();
    return;
  }
  Persistent::Assign(source);
}

void Graphic::Changed() {
  if (on_change) on_change(*this);
}

QZ_UI_DEFINE_CLASS(Bitmap, Graphic)

Bitmap::Bitmap() = default;
Bitmap::Bitmap(int width, int height) { SetSize(width, height); }
Bitmap::~Bitmap() = default;

void Bitmap::SetSize(int width, int height) {
  if (width == Width() && height == Height()) return;
  if (canvas_) canvas_->Impl().End();
  QImage resized = ui_internal::BlankImage(width, height);
  if (!resized.isNull() && !Data().image.isNull()) {
    QPainter p(&resized);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, Data().image);
  }
  Data().image = resized;
  Changed();
}

Canvas& Bitmap::GetCanvas() {
  if (!canvas_) canvas_ = std::make_unique<Canvas>(ui_internal::CanvasOver(&Data().image));
  return *canvas_;
}

void Bitmap::LoadFromResourceName(const std::string& name) {
  QImage image = LoadResource(name);
  if (canvas_) canvas_->Impl().End();
  Data().image = image;
  Changed();
}

bool Bitmap::SaveToPngFile(const std::string& path) const {
  if (canvas_) canvas_->Impl().End();
  return ui_internal::WritePngFile(Data().image, path);
}

QZ_UI_DEFINE_CLASS(Icon, Graphic)

void Icon::LoadFromResourceName(const std::string& name, int width, int height) {
  QImage image = LoadResource(name);
  if (width > 0 && height > 0 && (width != image.width() || height != image.height())) {
    image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  Data().image = image;
  Changed();
}

QZ_UI_DEFINE_CLASS(Picture, Persistent)

Picture::Picture() = default;
Picture::~Picture() = default;

void Picture::SetGraphic(std::unique_ptr<Graphic> graphic) {
  graphic_ = std::move(graphic);
  if (graphic_) graphic_->on_change = [this](Graphic&) { Changed(); };
  Changed();
}

Bitmap& Picture::GetBitmap() {
  if (auto* bitmap = dynamic_cast<Bitmap*>(graphic_.get())) return *bitmap;
  SetGraphic(std::make_unique<Bitmap>());
  return static_cast<Bitmap&>(*graphic_);
}

Icon& Picture::GetIcon() {
  if (auto* icon = dynamic_cast<Icon*>(graphic_.get())) return *icon;
  SetGraphic(std::make_unique<Icon>());
  return static_cast<Icon&>(*graphic_);
}

int Picture::Width() const { return graphic_ ? graphic_->Width() : 0; }
int Picture::Height() const { return graphic_ ? graphic_->Height() : 0; }

void Picture::Assign(const Persistent& source) {
  if (auto* other = dynamic_cast<const Picture*>(&source)) {
    if (other == this) return;
    if (!other->graphic_) {
      SetGraphic(nullptr);
      return;
    }
    std::unique_ptr<Graphic> copy;
    if (dynamic_cast<const Icon*>(other->graphic_.get()))
      copy = std::make_unique<Icon>();
    else
      copy = std::make_unique<Bitmap>();
    copy->Assign(*other->graphic_);
    SetGraphic(std::move(copy));
    return;
  }
  if (auto* graphic = dynamic_cast<const Graphic*>(&source)) {
    std::unique_ptr<Graphic> copy;
    if (dynamic_cast<const Icon*>(graphic))
      copy = std::make_unique<Icon>();
    else
      copy = std::make_unique<Bitmap>();
    copy->Assign(*graphic);
    SetGraphic(std::move(copy));
    return;
  }
  Persistent::Assign(source);
}

void Picture::Changed() {
  if (on_change) on_change(*this);
}

ChangeLink::~ChangeLink() {
  if (sender_ != nullptr) sender_->UnRegisterChanges(*this);
}

QZ_UI_DEFINE_CLASS(ImageList, Component)

ImageList::ImageList(Component* owner, int width, int height)
    : Component(owner), width_(width), height_(height) {}

ImageList::~ImageList() {
  for (ChangeLink* link : links_) link->sender_ = nullptr;
}

int ImageList::Add(const Graphic& image) {
  auto bitmap = std::make_unique<Bitmap>();
  bitmap->Assign(image);
  if (bitmap->Width() != width_ || bitmap->Height() != height_) {
    bitmap->Data().image = bitmap->Data().image.scaled(width_, height_);
  }
  images_.push_back(std::move(bitmap));
  Changed();
  return Count() - 1;
}

void ImageList::Clear() {
  images_.clear();
  Changed();
}

void ImageList::Draw(Canvas& canvas, int x, int y, int index, bool enabled) const {
  if (index < 0 || index >= Count()) return;
  canvas.Draw(x, y, *images_[index], enabled);
}

void ImageList::StretchDraw(Canvas& canvas, const Rect& rect, int index) const {
  if (index < 0 || index >= Count()) return;
  canvas.StretchDraw(rect, *images_[index]);
}

void ImageList::RegisterChanges(ChangeLink& link) {
  if (link.sender_ == this) return;
  if (link.sender_ != nullptr) link.sender_->UnRegisterChanges(link);
  link.sender_ = this;
  links_.push_back(&link);
}

void ImageList::UnRegisterChanges(ChangeLink& link) {
  if (link.sender_ != this) return;
  link.sender_ = nullptr;
  std::erase(links_, &link);
}

void ImageList::Changed() {
  // A handler may unregister links (its own or others) while they run.
  const std::vector<ChangeLink*> links = links_;
  for (ChangeLink* link : links) {
    const bool registered = std::find(links_.begin(), links_.end(), link) != links_.end();
    if (registered && link->OnChange) link->OnChange(*this);
  }
}

}  // namespace qz::ui
