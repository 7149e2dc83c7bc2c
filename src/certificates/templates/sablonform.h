#pragma once
// The maintenance window of the referral and of the certificate templates: the list of one kind
// by name, and below it the template's name and texts, read-only at rest and edited after
// "Új sablon készítése" or "Módosítás" until "Új rögzítése"/"Módosítás" stores or "Mégsem" drops
// the change. The two windows differ only in their captions, the kind and the addressee.
#include <QApplication>
#include <QDialog>
#include <optional>
#include <vector>

#include "certificates/templates/beutsablstore.h"
#include "core/modal.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace platform::ui {
class DataGrid;
}
namespace Ui {
class TSablonForm;
}

class TSablonForm : public QDialog {
 public:
  ~TSablonForm() override;

  void FormShow();
  // Rest state: the list in hand, the texts of its current template shown read-only.
  void Alaphelyzetbe();
  void UjBtnClick();
  void ModositBtnClick();
  void RogzitBtnClick();
  void MegsemBtnClick();
  void TorolBtnClick();

 protected:
  struct Captions {
    const char* caption;
    const char* listCaption;
    int helpContext;
  };
  TSablonForm(beutsablstore::TemplateKind kind, const Captions& captions, QWidget* parent);

 private:
  void TakeWidgets(const Ui::TSablonForm& ui);
  void Reload(int selectId);
  void ShowCurrent();
  void Edit(const beutsablstore::Template& t, const QString& storeCaption);
  void PaintPanel(bool editing);

  platform::ui::DataGrid* SablonGrid;
  QLabel* ListaLabel;
  QFrame* Panel1;
  QLabel* CelLabel;
  QLineEdit* DBEdit1;
  QPlainTextEdit* DBMemo1;
  QLabel* UjneveLbl;
  QLineEdit* UjneveEdit;
  QPushButton* UjBtn;
  QPushButton* ModositBtn;
  QPushButton* TorolBtn;
  QPushButton* RogzitBtn;
  QPushButton* MegsemBtn;
  QPushButton* KilepBtn;

  beutsablstore::TemplateKind kind_;
  std::vector<beutsablstore::Template> rows_;
  // The template being edited (id 0: a new one); none at rest.
  std::optional<beutsablstore::Template> editing_;
};

// Shows one of the two windows modally, as its entry routine does.
template <class Form>
void RunSablonForm(Form*& formVariable) {
  modal::Run<Form>(formVariable, [] { return new Form(QApplication::activeWindow()); },
                   {.show = [](Form& f) {
                     f.FormShow();
                     return true;
                   }});
}
