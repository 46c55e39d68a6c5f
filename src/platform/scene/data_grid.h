#pragma once
// DataGrid: a table of text rows under a header, built of text fields in a
// scroll pane. Columns have a field, a header text and a width; every row has
// the same height; rows are maps from field to text, shown in the order they
// were added (the grid never sorts).
//
// Children, for lookups: "header/<field>", and through cell(): the text field
// of a row's column.

#include <map>
#include <string>
#include <vector>

#include "platform/scene/scroll_pane.h"
#include "platform/scene/text_field.h"

namespace orv {

struct GridColumn {
  std::string field;
  std::string header;
  double width = 100;
  bool operator==(const GridColumn&) const = default;
};

using GridRow = std::map<std::string, std::string>;

class DataGrid : public DisplayObject {
 public:
  explicit DataGrid(std::string name = {}, double width = 370, double height = 200);

  void add_column(GridColumn column);
  void set_columns(std::vector<GridColumn> columns);
  const std::vector<GridColumn>& columns() const { return columns_; }
  double row_height() const { return row_height_; }
  void set_row_height(double h);
  void set_size(double width, double height);

  void add_row(GridRow row);
  void remove_row(std::size_t index);
  void remove_all();
  std::size_t row_count() const { return rows_.size(); }
  const GridRow& row(std::size_t index) const { return rows_.at(index); }
  // The text field that shows a row's column; null, reported, if out of range.
  TextField* cell(std::size_t row, std::string_view field) const;
  ScrollPane* body() const { return body_; }

  double header_height() const { return kHeaderHeight; }
  static constexpr double kHeaderHeight = 20;
  static constexpr double kFontSize = 11;

  std::unique_ptr<Kept> keep() const override;
  void put_back(Kept& kept) override;
  void describe(std::string& out) const override;

 private:
  struct GridKept : Kept {
    double width, height, row_height;
    std::vector<GridColumn> columns;
    std::vector<GridRow> rows;
  };
  void rebuild();
  void build_header();
  void build_row(std::size_t index);

  double width_, height_;
  double row_height_ = 20;
  std::vector<GridColumn> columns_;
  std::vector<GridRow> rows_;
  DisplayObject* header_;
  ScrollPane* body_;
  DisplayObject* lines_;  // the rows' holder, the body's content
};

}  // namespace orv
