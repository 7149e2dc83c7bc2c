#pragma once
// "Sablonok": the practice's templates of one kind beside the visit sheet; each double click adds
// the template's text to the sheet's field of that kind, and the picker stays open for more.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/templates/sablonstore.h"
#include "patients/visit/openvisit.h"

namespace Ui {
class TfrmSablonVal;
}

class TfrmSablonVal : public QDialog {
 public:
  // kind: the templates listed ("p", "s", "t"); field: the edit they go into (a QPlainTextEdit,
  // QTextEdit or QLineEdit).
  TfrmSablonVal(const QString& kind, QWidget* field, QWidget* parent = nullptr);
  // The open visit's text of that kind (the visit sheet, the parent, shows it).
  TfrmSablonVal(const QString& kind, openvisit::Text text, QWidget* parent);
  ~TfrmSablonVal() override;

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
  QString kind_;
  QPointer<QWidget> field_;
  std::optional<openvisit::Text> text_;
  std::vector<sablonstore::Row> rows_;

  // The layout (frmsablonval.ui).
  std::unique_ptr<Ui::TfrmSablonVal> ui_;
};

inline TfrmSablonVal* frmSablonVal = nullptr;

// Opens the picker for the kind ("p" complaint, "s" status, "t" therapy) on the given field of
// the open visit sheet.
void ShowfrmSablonVal(const QString& kind, QWidget* field);
// The same for the open visit's text of that kind, beside the active window (the visit sheet);
// nothing when no sheet is open or the kind names no text.
void ShowfrmSablonVal(const QString& kind);
