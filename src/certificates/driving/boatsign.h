#pragma once
// The boat sign of the examination lists: a column whose cell shows the boat picture for a
// small-boat examination (the row's hajo), drawn at the cell's left edge plus 2 pixels and its
// top edge.
#include <QImage>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

class QPainter;

namespace platform::ui {
class DataGrid;
}

namespace boatsign {

// The boat picture of the family's pictures.
const QImage& BoatPicture();

class BoatSignDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  // The cell shows the picture alone, never the row's flag ("0", "1") as text.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// Whether the grid's row is a small-boat examination.
bool IsBoatRow(const platform::ui::DataGrid& grid, int row);
// Draws the sign in the grid's column.
void ShowIn(platform::ui::DataGrid* grid, int column);

}  // namespace boatsign
