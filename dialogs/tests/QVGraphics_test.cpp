#include "dialogs/QVGraphics.h"

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/exceptions.h"
#include "platform/ui/graphics.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/text_measurer.h"
#include "platform/ui/url_opener.h"

namespace qz {
namespace {

class QVCaptionTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
  std::vector<std::string> Parse(const std::string& caption) {
    TQVBackground background(ui::clNone, nullptr, EmptyRect, true, false);
    TQVCaption c(nullptr, caption, background, font_, -1, 100, EmptyPoint, nullptr,
                 ui::BiDiMode::bdLeftToRight);
    link_ = c.LinkInfo().Link;
    link_text_ = c.LinkInfo().Text;
    return c.Segments();
  }
  int Height(const std::string& caption, int width) {
    return TQVCaption::MinimumHeight(bitmap_.GetCanvas(), caption, font_, width);
  }
  ui::FixedTextMeasurer fixed_{7, 14};
  ui::ScopedTextMeasurer scoped_{fixed_};
  ui::Font font_;
  ui::Bitmap bitmap_{10, 10};
  std::string link_, link_text_;
};

using Segments = std::vector<std::string>;

TEST_F(QVCaptionTest, ParsesEveryMarkupKind) {
  struct Row {
    const char* caption;
    Segments segments;
  };
  const Row rows[] = {
      {"see <a href=\"x\">here</a> now", {"see ", "<LINK>here", " now"}},
      {"<B>Bold</B> tail", {"", "<BOLD>Bold", " tail"}},
      {"<b>a<i>b</i></b>", {"", "<BOLD>a<i>b</i>"}},
      {"x <b>no end", {"x <b>no end"}},
      {"<u>U</u><i>I</i>", {"", "<UNDERLINE>U", "", "<ITALIC>I"}},
      {"one\r\ntwo<NEWLINE>three", {"one", "<NEWLINE>", "two", "<NEWLINE>", "three"}},
      // A bare LF or CR ends a line as CR LF does.
      {"one\ntwo\rthree", {"one", "<NEWLINE>", "two", "<NEWLINE>", "three"}},
      {"a\n\r\nb", {"a", "<NEWLINE>", "<NEWLINE>", "b"}},
      {"", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    EXPECT_EQ(Parse(row.caption), row.segments);
  }
  Parse("a <a href=\"first\">1</a> b <a href=\"second\">2</a>");
  EXPECT_EQ(link_, "second");
  EXPECT_EQ(link_text_, "2");
  TQVBackground background(ui::clNone, nullptr, EmptyRect, true, false);
  TQVCaption rtl(nullptr, "<b>x</b>", background, font_, -1, 100, EmptyPoint, nullptr,
                 ui::BiDiMode::bdRightToLeft);
  EXPECT_EQ(rtl.Segments(), Segments{"<b>x</b>"});
}

TEST_F(QVCaptionTest, MinimumHeightWrapsWords) {
  struct Row {
    const char* caption;
    int width;
    int height;
  };
  const Row rows[] = {
      {"Hello", 0, 0},
      {"", 100, 0},
      {"Hello", 100, 14},
      {"aaa bbb ccc", 50, 28},      // "aaa " | "bbb ccc"
      {"aaaaaaaaaaaaaaa", 35, 42},  // broken inside the word: 5 + 5 + 5
      {"one\r\ntwo", 100, 28},
      {"one\ntwo\nthree", 100, 42},  // measured as the painting breaks it
      {"one\rtwo\rthree", 100, 42},
      {"<b>one\ntwo</b>", 100, 28},
      {"ab <b>cdefgh</b>", 49, 28},  // the bold word moves whole to the next line
      // Narrower than a character: nothing fits the first line, then one character per line.
      {"abc", 3, 56},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.caption);
    EXPECT_EQ(Height(row.caption, row.width), row.height);
  }
}

// A caption drawn after an offset (the header's text beside its icon) was broken for the whole
// width and lost its last letters past the right edge. Lines are broken for the room the offset
// leaves, the continuation lines as well.
TEST_F(QVCaptionTest, LinesAreBrokenForTheRoomAfterTheOffset) {
  struct Row {
    int offset;
    int height;
  };
  // Ten words of five characters with the blank (35 pixels each) in 200 pixels.
  const std::string text = "abcd abcd abcd abcd abcd abcd abcd abcd abcd abcd";
  for (const Row& row : {Row{0, 28}, Row{60, 42}, Row{130, 5 * 14}}) {
    SCOPED_TRACE(row.offset);
    TQVBackground background(ui::clNone, nullptr, EmptyRect, true, false);
    TQVCaption caption(&bitmap_.GetCanvas(), text, background, font_, -1, 200,
                       TPoint{row.offset, 0}, nullptr, ui::BiDiMode::bdLeftToRight);
    caption.PaintCaption(false);
    EXPECT_EQ(caption.Height(), row.height);
  }
}

// A measure stopped near the screen's height (a painting buffer's limit), so a long text
// in a slot that scrolls showed only its first part. The measure is the whole text's.
TEST_F(QVCaptionTest, MinimumHeightTakesTheWholeTextPastTheScreen) {
  ui::Screen::SetSize(800, 600);
  std::string text = "line";
  for (int i = 1; i < 100; ++i) text += "\r\nline";
  EXPECT_EQ(Height(text, 100), 100 * 14);
  ui::Screen::SetSize(0, 0);
}

TEST_F(QVCaptionTest, LinkRectanglesFollowThePaintedLinkText) {
  TQVBackground background(ui::clWhite, nullptr, EmptyRect, true, false);
  ui::Bitmap target(200, 50);
  TQVCaption caption(&target.GetCanvas(),
                     "ab <a href=\"http://one\">here</a> cd <a href=\"http://two\">xy</a>",
                     background, font_, 50, 200, EmptyPoint, nullptr, ui::BiDiMode::bdLeftToRight);
  caption.Paint();
  ASSERT_EQ(caption.LinkRectCount(), 2);
  EXPECT_EQ(caption.GetLinkRect(0), (TRect{21, 0, 49, 14}));
  EXPECT_EQ(caption.GetLinkRect(1), (TRect{77, 0, 91, 14}));  // after " cd "
  EXPECT_EQ(caption.GetLinkRect(-1), EmptyRect);
  EXPECT_EQ(caption.GetLinkRect(2), EmptyRect);
  EXPECT_TRUE(caption.MouseInLink(21, 0));
  EXPECT_FALSE(caption.MouseInLink(49, 0));
  EXPECT_EQ(caption.LinkInfo().Link, "http://two");
}

TEST_F(QVCaptionTest, LinkRectsRefuseBadIndexes) {
  TQVLinkRects rects;
  rects.Add({1, 1, 2, 2});
  rects.Add({1, 1, 2, 2});
  EXPECT_EQ(rects.Count(), 1);
  try {
    rects.GetItem(1);
    FAIL();
  } catch (const ui::Exception& e) {
    EXPECT_STREQ(e.what(), "Invalid index");
  }
  EXPECT_THROW(rects.SetItem(-1, {}), ui::Exception);
}

TEST_F(QVCaptionTest, ControlOpensLinksOnlyWhenNoHandlerTakesThem) {
  std::vector<std::string> opened;
  ui::SetUrlLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  TQVCaptionControl control(nullptr);
  control.SetBounds(0, 0, 200, 40);
  control.SetText("go <a href=\"https://example.com\">there</a>");
  ui::Bitmap surface(200, 40);
  control.PaintTo(surface.GetCanvas());
  ASSERT_TRUE(control.HasLinks());
  TRect link = control.Caption()->GetLinkRect(0);
  bool handled_by_event = true;
  control.OnLinkClick = [&](ui::Object*, const std::string& target, bool& handled) {
    EXPECT_EQ(target, "https://example.com");
    handled = handled_by_event;
  };
  control.MouseUp(ui::MouseButton::mbLeft, 0, link.left, link.top);
  EXPECT_TRUE(opened.empty());
  handled_by_event = false;
  control.MouseUp(ui::MouseButton::mbLeft, 0, link.left, link.top);
  control.MouseUp(ui::MouseButton::mbLeft, 0, link.right + 5, link.top);  // beside the link
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com"});
  // A target that is no web or mail link is never launched.
  control.SetText("<a href=\"file:///etc/passwd\">local</a>");
  control.PaintTo(surface.GetCanvas());
  control.OnLinkClick = nullptr;
  control.DoLinkClick();
  ui::SetUrlLauncher(nullptr);
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace qz
