#pragma once
// "Beteglista": the patients the criteria dialog chose, sortable by name or birth date, printed
// or exported as a CSV file into the "jelentes" folder.
#include <QColor>
#include <QDialog>
#include <QStandardItemModel>
#include <memory>
#include <vector>

#include "patients/lists/patientlist.h"

namespace blistaablak {
inline const QColor kSortedTitle{Qt::blue};
inline const QColor kPlainTitle{Qt::black};
enum Column { colNev = 0, colSzuldatum = 1, colTaj = 2, colCim = 3 };
}  // namespace blistaablak

namespace Ui {
class TBlistaablak;
}

class TBlistaablak : public QDialog {
 public:
  explicit TBlistaablak(QWidget* parent = nullptr);
  ~TBlistaablak() override;

  // The query and criteria text of the criteria dialog; loads the rows sorted by name.
  void Open(const patientlist::ListQuery& query, const QString& feltetel);
  void FormShow();
  void TitleClick(int column);
  void NyomtatBtnClick();
  void ExportBtnClick();

  const std::vector<patientlist::Row>& Rows() const { return rows_; }
  patientlist::SortKey Sort() const { return sort_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Reload();
  QStandardItemModel* Model;  // the rows BetegGrid shows
  patientlist::ListQuery query_;
  QString feltetel_;
  std::vector<patientlist::Row> rows_;
  patientlist::SortKey sort_ = patientlist::SortKey::Name;
  bool shown_ = false;

  // The layout (blistaablak.ui).
  std::unique_ptr<Ui::TBlistaablak> ui_;
};

inline TBlistaablak* Blistaablak = nullptr;

// Opens the list on the query the criteria dialog built.
void ShowBlistaablak(const patientlist::ListQuery& query);
