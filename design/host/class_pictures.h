// Draws the palette picture of a component class, 24 by 24: the class's image resource, loaded
// once, or the host's default picture for a class without one.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"

namespace qz::design {

class ClassPictures {
 public:
  ClassPictures();
  ~ClassPictures();
  ClassPictures(const ClassPictures&) = delete;
  ClassPictures& operator=(const ClassPictures&) = delete;

  // Draws the picture of the class with its top-left corner at `at`.
  void Draw(ui::Canvas& canvas, ui::Point at, std::string_view class_name);

 private:
  // The loaded picture, or null when the class has none.
  const ui::Bitmap* Find(std::string_view class_name);

  std::map<std::string, std::unique_ptr<ui::Bitmap>, std::less<>> loaded_;
};

// The default picture: three stacked blocks in system colours.
void DrawDefaultPicture(ui::Canvas& canvas, const ui::Rect& rect);

}  // namespace qz::design
