#pragma once
// "Sablonok": the practice's templates of one kind beside the visit sheet; each double click adds
// the template's text to the sheet's field of that kind, and the picker stays open for more.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <vector>

#include "core/templates/sablonstore.h"

class QPushButton;
class QTableWidget;

namespace frmsablonval {
// The kind the open picker lists ("p", "s", "t").
inline QString Kind;
}  // namespace frmsablonval

class TfrmSablonVal : public QDialog {
 public:
  // field: the edit the templates go into (a QPlainTextEdit, QTextEdit or QLineEdit).
  explicit TfrmSablonVal(QWidget* field, QWidget* parent = nullptr);
  ~TfrmSablonVal() override;

  QTableWidget* SablonGrid;  // one column, no title
  QPushButton* KilepBtn;     // "Kilép", also Esc

  void FormShow();
  // Adds the template of the list row to the field.
  void SablonGridDblClick(int row);
  const std::vector<sablonstore::Row>& Rows() const { return rows_; }
  // Right edge 10 pixels from the screen's, top 30 pixels below the visit sheet's (once its
  // size is final, when shown).
  void Place();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QPointer<QWidget> field_;
  std::vector<sablonstore::Row> rows_;
};

inline TfrmSablonVal* frmSablonVal = nullptr;

// Opens the picker for the kind ("p" complaint, "s" status, "t" therapy) on the given field of
// the open visit sheet.
void ShowfrmSablonVal(const QString& kind, QWidget* field);
// The same for the field of that kind (templatefields::FieldName) on the open visit sheet;
// nothing when no sheet is open or it has no such field.
void ShowfrmSablonVal(const QString& kind);
