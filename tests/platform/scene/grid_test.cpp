// The data grid and the scroll pane, built of plain display objects.

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/data_grid.h"
#include "tests/support/test_stage.h"

namespace {

using orv::DisplayObject;

// A holder of n rows of 40 units, each a clickable strip with a text.
DisplayObject* rows_holder(DisplayObject* parent, int n) {
  auto* holder = parent->add<DisplayObject>("historyvalues");
  for (int i = 0; i < n; ++i) {
    auto* row = holder->add<DisplayObject>("row" + std::to_string(i));
    // Rows sit 40 apart but are drawn 38 tall, so n rows end at 40n - 2: ten rows measure 398,
    // which leaves 198 to scroll in a 200-unit view.
    row->set_y(40.0 * i);
    row->graphics().begin_fill(0xCCCCCC).rect(0, 0, 300, 38).end_fill();
  }
  return holder;
}

TEST(ScrollPane, DragWheelAndMaskKeepTheViewInsideTheContent) {
  orv::test::TestStage t;
  auto* window = t.stage.add<DisplayObject>("historywindow");
  window->set_position(100, 100);
  auto* pane = window->add<orv::ScrollPane>("historyscrlpane", 320, 200);
  auto* rows = rows_holder(window, 10);  // 400 units tall
  pane->set_source(rows);
  EXPECT_EQ(rows->parent()->parent(), pane) << "the pane took the rows";
  EXPECT_EQ(pane->max_scroll_y(), 400 - 2 - 200);

  // Row 6 (y 240..278) lies below the window: masked, it takes no press.
  EXPECT_EQ(t.stage.hit({150, 100 + 250}), &t.stage);
  // Drag the content up by 100 units.
  t.press_at({150, 280});
  t.move_to({150, 230});
  t.move_to({150, 180});
  t.release_at({150, 180});
  EXPECT_EQ(pane->scroll_y(), 100);
  // Stage y 250 is 150 below the pane's top; with 100 scrolled away that is content y 250, inside
  // row 6.
  EXPECT_EQ(t.stage.hit({150, 100 + 150})->name(), "row6");
  t.move_to({150, 0});
  EXPECT_EQ(pane->scroll_y(), 100) << "the drag ended with the release";

  // Negative steps scroll towards the end. Ten of them stop at 198, and one positive step then
  // comes back by kWheelStep from there.
  t.wheel("historywindow/historyscrlpane", -10);
  EXPECT_EQ(pane->scroll_y(), pane->max_scroll_y()) << "never past the end";
  t.wheel("historywindow/historyscrlpane", 1);
  EXPECT_EQ(pane->scroll_y(), pane->max_scroll_y() - orv::ScrollPane::kWheelStep);

  // Fewer rows: given the same content again, the pane measures it anew.
  while (rows->num_children() > 3) rows->child_at(rows->num_children() - 1)->destroy();
  // Three rows end at 118, short of the 200-unit view, so the range becomes 0 and the old scroll
  // has to fall back with it.
  pane->set_source(rows);
  EXPECT_EQ(pane->max_scroll_y(), 0);
  EXPECT_EQ(pane->scroll_y(), 0);
}

TEST(ScrollPane, DestroyedDuringADrag) {
  orv::test::TestStage t;
  auto* pane = t.stage.add<orv::ScrollPane>("pane", 320, 100);
  pane->set_source(rows_holder(&t.stage, 10));
  t.press_at({50, 50});
  // The press has the pane listening to the stage's pointer moves; destroying the pane must take
  // that listener off, as the last expectation checks.
  pane->destroy();
  t.move_to({50, 10});  // the stage no longer calls the dead pane
  t.release_at({50, 10});
  EXPECT_TRUE(t.stage.on_pointer_move.empty());
}

TEST(DataGrid, RowsUnderColumnsInTheOrderAdded) {
  orv::test::TestStage t;
  auto* grid = t.stage.add<orv::DataGrid>("gameHistory_grid", 370, 200);
  grid->set_columns({{"No", "No", 50},
                     {"HandId", "HandId", 100},
                     {"Ball", "Ball Position", 100},
                     {"Play", "Play", 50},
                     {"Won", "Won", 70}});
  grid->set_row_height(14);
  EXPECT_EQ(t.text("gameHistory_grid/header/Ball"), "Ball Position");
  // A header label starts 4 units inside its column, so Won, after widths adding up to 300, sits
  // at 304.
  EXPECT_EQ(t.position("gameHistory_grid/header/Won").x, 50 + 100 + 100 + 50 + 4);

  for (int i = 0; i < 20; ++i) {
    grid->add_row({{"No", std::to_string(i + 1)}, {"HandId", "7RT6" + std::to_string(100 + i)},
                   {"Ball", "17"}, {"Play", "120"}, {"Won", i % 2 ? "0" : "17.5"}});
  }
  ASSERT_EQ(grid->row_count(), 20u);
  EXPECT_EQ(grid->cell(0, "Won")->text(), "17.5");
  EXPECT_EQ(grid->cell(19, "No")->text(), "20");
  // The body begins 20 below the grid's top, so row 19 starts at 20 + 266 = 286, past the grid's
  // height of 200: a cell has its position even when scrolled out of view.
  EXPECT_EQ(grid->cell(19, "No")->local_to_global({0, 0}).y, 20 + 19 * 14);
  EXPECT_EQ(grid->body()->max_scroll_y(), 20 * 14 - (200 - 20));

  grid->remove_row(0);
  EXPECT_EQ(grid->cell(0, "No")->text(), "2");
  EXPECT_EQ(grid->cell(0, "No")->local_to_global({0, 0}).y, 20) << "the rows close up";
  grid->remove_all();
  EXPECT_EQ(grid->row_count(), 0u);
  // A cell that does not exist comes back as null. The next check expects a single trace in the
  // whole test up to here.
  EXPECT_EQ(grid->cell(0, "No"), nullptr);
  EXPECT_EQ(t.traces.size(), 1u);
  EXPECT_EQ(grid->body()->max_scroll_y(), 0);
  grid->add_row({{"No", "1"}});
  EXPECT_EQ(grid->cell(0, "HandId")->text(), "") << "a missing field shows empty";
}

}  // namespace
