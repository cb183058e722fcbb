// ToolBar: a row of flat tool buttons laid out left to right, each showing one image of the bar's
// image list (greyed while disabled), and separators that only keep space.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/control.h"
#include "platform/ui/graphics.h"
#include "platform/ui/standard_controls.h"

namespace qz::ui {

enum class ToolButtonStyle { tbsButton, tbsSeparator };

// A button of a tool bar: place it in the bar with SetParent; the bar sizes and places it.
class QZ_EXPORT ToolButton : public SpeedButton {
  QZ_UI_CLASS(ToolButton)
  explicit ToolButton(Component* owner);
  int ImageIndex() const { return image_index_; }
  void SetImageIndex(int index);
  ToolButtonStyle ButtonStyle() const { return button_style_; }
  // A separator is 8 pixels wide unless given another width.
  void SetButtonStyle(ToolButtonStyle style);

 protected:
  void Paint() override;

 private:
  int image_index_ = -1;
  ToolButtonStyle button_style_ = ToolButtonStyle::tbsButton;
};

class QZ_EXPORT ToolBar : public CustomControl {
  QZ_UI_CLASS(ToolBar)
  explicit ToolBar(Component* owner);
  ~ToolBar() override;

  // The images the buttons show (borrowed; null shows none). Cleared when the list is freed.
  ImageList* Images() const { return images_.get(); }
  void SetImages(ImageList* images);
  int ButtonWidth() const { return button_width_; }
  int ButtonHeight() const { return button_height_; }
  void SetButtonSize(int width, int height);
  // The buttons in their order in the bar.
  int ButtonCount() const;
  ToolButton* Buttons(int index) const;
  // Places the buttons from the left: ButtonWidth x ButtonHeight, separators at their own width.
  void AlignControls() override;

 protected:
  void Paint() override;

 private:
  ComponentRef<ImageList> images_;
  int button_width_ = 23;
  int button_height_ = 22;
};

}  // namespace qz::ui
