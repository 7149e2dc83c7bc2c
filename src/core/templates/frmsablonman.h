#pragma once
// The one-line editor of a template text or a lab template's name, opened only from the open
// template editor (frmSablonszerk), on whose active page and selected row it works.
#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TfrmSablonMan;
}

namespace frmsablonman {
// A new row, or the editor's selected row.
enum class Mode { New, Edit };
}  // namespace frmsablonman

class TfrmSablonMan : public QDialog {
 public:
  explicit TfrmSablonMan(frmsablonman::Mode mode = frmsablonman::Mode::New, QWidget* parent = nullptr);
  ~TfrmSablonMan() override;

  void FormShow();
  // Writes the text; false when there is no editor to write for.
  bool btnOKClick();
  // The list and the edited text as stored now (after another workstation changed the row).
  void Reload();

 private:
  frmsablonman::Mode mode_;

  // The layout (frmsablonman.ui).
  std::unique_ptr<Ui::TfrmSablonMan> ui_;
};

inline TfrmSablonMan* frmSablonMan = nullptr;

void ShowfrmSablonManNew();
void ShowfrmSablonManEdit();
