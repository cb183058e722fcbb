/*
 * Takes one snapshot of the view and judges it by its pixels. The walk over the laid-out rows
 * tests the text of chunks that are fully visible and clear of the edit box, and adds up the drawn
 * pixels of all chunks. That sum is compared at the end with the count over the whole client area,
 * so drawing outside the chunks shows as a difference.
 */
#include "design/apiexplorer/tests/row_view_pixels.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/canvas.h"
#include "platform/ui/color.h"
#include "platform/ui/graphics.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/pixels.h"

namespace qz::testing {

void ExpectChunksDrawnInTheirColours(TQZRestView& view) {
  std::unique_ptr<ui::Bitmap> shot = ui::SnapshotControl(view);
  const ui::Color ground = ui::ColorToRGB(view.GetColor());
  const auto drawn = [&](ui::Color c) { return c != ground; };
  const bool editing = view.EditorShown();
  const ui::Rect editor = editing ? view.Editor().BoundsRect() : ui::Rect{};
  // Touching edges do not overlap: with a chunk ending at 64 and the box starting at 64, 64 < 64
  // is false.
  const auto under_editor = [&](const ui::Rect& r) {
    return editing && r.left < editor.right && editor.left < r.right && r.top < editor.bottom &&
           editor.top < r.bottom;
  };
  const ui::Rect client = view.ClientRect();
  const auto partly_hidden = [&](const ui::Rect& r) {
    return r.top < client.top || r.bottom > client.bottom;
  };
  int inside_chunks = 0;
  for (const TQZViewRowLayout* row = view.Layouts().First(); row != nullptr; row = row->Next()) {
    for (int i = 0; i < row->ChunkCount(); ++i) {
      const TQZRowChunk& chunk = row->Chunks(i);
      // Chunk bounds are relative to their row: {4, 6, 36, 22} in a row with top 28 becomes {4,
      // 34, 36, 50}.
      const ui::Rect bounds = chunk.Bounds.Offset(row->Bounds().left, row->Bounds().top);
      // Counted before the skip below, since cut-off and empty chunks belong to the total too.
      inside_chunks += ui::testing::CountPixels(*shot, bounds, drawn);
      if (chunk.Text.empty() || under_editor(bounds) || partly_hidden(bounds)) continue;
      SCOPED_TRACE(chunk.Text);
      ui::Color color = ui::ColorToRGB(view.GetFont().GetColor());
      if (chunk.TextToken == ctGray) color = ui::ColorToRGB(view.GrayColor());
      if (chunk.TextToken == ctSymbol) color = ui::ColorToRGB(view.SymbolColor());
      if (chunk.TextToken == ctError) color = ui::ColorToRGB(view.ErrorColor());
      EXPECT_TRUE(ui::testing::IsTextIn(*shot, bounds, color, ground));
    }
  }
  // Without an edit box, every pixel that is not the ground belongs to a chunk.
  if (!editing) {
    EXPECT_EQ(ui::testing::CountPixels(*shot, client, drawn), inside_chunks);
  }
}

}  // namespace qz::testing
