/*
 * Shows a boat picture in one grid column for rows whose hajo value is ticked. ShowIn installs
 * BoatSignDelegate on the column. The delegate removes the cell's text and paints the picture over
 * the standard cell background. IsBoatRow applies the same test for code that needs it outside
 * painting.
 */
#include "certificates/driving/boatsign.h"

#include <QPainter>

#include "platform/ui/datagrid.h"

namespace boatsign {

namespace {
const QString kHajo = QStringLiteral("hajo");
}

const QImage& BoatPicture() {
  // The picture is loaded from the resources once, on first use, and the same image is returned on
  // every later call.
  static const QImage picture(QStringLiteral(":/certificates/driving/pictures/hajo.png"));
  return picture;
}

void BoatSignDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  option->text.clear();
  option->features &= ~QStyleOptionViewItem::HasDisplay;
}

void BoatSignDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  const auto* model = dynamic_cast<const platform::ui::GridModel*>(index.model());
  // Cells of another model, or rows past the model's count, keep only the standard background.
  if (!model || index.row() >= model->RowCount()) return;
  if (!platform::ui::GridModel::IsTicked(model->Value(index.row(), kHajo))) return;
  // The picture keeps its transparent background over the row's colours.
  painter->drawImage(option.rect.topLeft() + QPoint(2, 0), BoatPicture());
}

bool IsBoatRow(const platform::ui::DataGrid& grid, int row) {
  return row >= 0 && row < grid.Model()->RowCount() &&
         platform::ui::GridModel::IsTicked(grid.Model()->Value(row, kHajo));
}

void ShowIn(platform::ui::DataGrid* grid, int column) {
  // The grid becomes the delegate's parent and so owns it.
  grid->setItemDelegateForColumn(column, new BoatSignDelegate(grid));
}

}  // namespace boatsign
