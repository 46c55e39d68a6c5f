/*
 * Draws a table as display objects derived from two plain lists, the columns and the rows. A
 * change of columns or sizes, or a removal, stores the new data and rebuilds the header and the
 * lines; adding a row builds just its own line. Line i of the holder must show row i, since cell
 * lookups count on it.
 */
#include "platform/scene/data_grid.h"

namespace orv {

DataGrid::DataGrid(std::string name, double width, double height)
    : DisplayObject(std::move(name)), width_(width), height_(height) {
  header_ = add<DisplayObject>("header");
  body_ = add<ScrollPane>("body", width_, height_ - kHeaderHeight);
  body_->set_y(kHeaderHeight);
  // The tree owns all three objects and the members only point at them; rebuild() uses each, so it
  // comes last.
  lines_ = body_->set_content(std::make_unique<DisplayObject>("rows"));
  rebuild();
}

void DataGrid::add_column(GridColumn column) {
  columns_.push_back(std::move(column));
  rebuild();
}

void DataGrid::set_columns(std::vector<GridColumn> columns) {
  columns_ = std::move(columns);
  rebuild();
}

void DataGrid::set_row_height(double h) {
  row_height_ = h;
  rebuild();
}

void DataGrid::set_size(double width, double height) {
  width_ = width;
  height_ = height;
  body_->set_size(width_, height_ - kHeaderHeight);
  rebuild();
}

void DataGrid::add_row(GridRow row) {
  rows_.push_back(std::move(row));
  // rows_ is kept state of the grid itself, while building the line marks only the holder as
  // changed and the objects above it as having a change below.
  note_change();
  build_row(rows_.size() - 1);
  body_->refresh();
}

void DataGrid::remove_row(std::size_t index) {
  if (index >= rows_.size()) return;
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
  // Names, positions and stripes of the lines come from the index: with rows 20 high, removing row
  // 1 puts old row 2 at y 20 instead of 40.
  rebuild();
}

void DataGrid::remove_all() {
  rows_.clear();
  rebuild();
}

TextField* DataGrid::cell(std::size_t row, std::string_view field) const {
  if (row >= rows_.size()) {
    scene_trace("no row " + std::to_string(row) + " in grid '" + name() + "'");
    return nullptr;
  }
  // Text written into the returned field does not reach rows_, and the next rebuild() destroys the
  // field.
  auto* line = lines_->child_at(row);
  return line ? line->find_as<TextField>(field) : nullptr;
}

std::unique_ptr<DisplayObject::Kept> DataGrid::keep() const {
  auto k = std::make_unique<GridKept>();
  keep_into(*k);
  k->width = width_, k->height = height_, k->row_height = row_height_;
  k->columns = columns_, k->rows = rows_;
  return k;
}

void DataGrid::put_back(Kept& kept) {
  // The header's and the rows' objects are put back as the grid's children.
  DisplayObject::put_back(kept);
  auto& k = static_cast<GridKept&>(kept);
  width_ = k.width, height_ = k.height, row_height_ = k.row_height;
  if (columns_ != k.columns) columns_ = k.columns;
  if (rows_ != k.rows) rows_ = k.rows;
}

void DataGrid::describe(std::string& out) const {
  DisplayObject::describe(out);
  out += "grid=" + std::to_string(width_) + "x" + std::to_string(height_) + " row " + std::to_string(row_height_) +
         "\ncolumns=";
  for (auto& c : columns_) out += c.field + ":" + c.header + ":" + std::to_string(c.width) + " ";
  out += "\nrows=";
  for (auto& r : rows_) {
    for (auto& [field, text] : r) out += field + ":" + text + ",";
    out += " ";
  }
  out += "\n";
}

void DataGrid::rebuild() {
  note_change();
  build_header();
  lines_->remove_children();
  for (std::size_t i = 0; i < rows_.size(); ++i) build_row(i);
  body_->refresh();
}

void DataGrid::build_header() {
  header_->remove_children();
  // The header object outlives a rebuild, so its old drawing is cleared; the lines are new objects
  // each time.
  header_->graphics().clear().begin_fill(0xE6E6E6).rect(0, 0, width_, kHeaderHeight).end_fill();
  double x = 0;
  for (auto& c : columns_) {
    auto* t = header_->add<TextField>(c.field, c.header);
    t->set_position(x + 4, 0);
    t->set_size(c.width - 8, kHeaderHeight);
    t->set_font_size(kFontSize);
    t->set_bold(true);
    t->set_mouse_enabled(false);
    x += c.width;
  }
}

void DataGrid::build_row(std::size_t index) {
  auto* line = lines_->add<DisplayObject>("row" + std::to_string(index));
  line->set_y(static_cast<double>(index) * row_height_);
  line->graphics().begin_fill(index % 2 ? 0xF3F3F3 : 0xFFFFFF).rect(0, 0, width_, row_height_).end_fill();
  double x = 0;
  const GridRow& data = rows_[index];
  for (auto& c : columns_) {
    auto it = data.find(c.field);
    // A row without this field still gets a text field, an empty one, so cell() finds it.
    auto* t = line->add<TextField>(c.field, it == data.end() ? "" : it->second);
    // Leaves 4 units free on both sides: after a first column 100 wide, a second of 100 has its
    // text at 104, 92 wide.
    t->set_position(x + 4, 0);
    t->set_size(c.width - 8, row_height_);
    t->set_font_size(kFontSize);
    t->set_mouse_enabled(false);
    x += c.width;
  }
}

}  // namespace orv
