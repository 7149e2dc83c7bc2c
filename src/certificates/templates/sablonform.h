#pragma once
// The maintenance window of the referral and of the certificate templates: the list of one kind
// by name, and below it the template's name and texts, read-only at rest and edited after
// "Új sablon készítése" or "Módosítás" until "Új rögzítése"/"Módosítás" stores or "Mégsem" drops
// the change. The two windows differ only in their captions, the kind and the addressee.
#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

#include "certificates/templates/beutsablstore.h"
#include "core/modal.h"
#include "platform/ui/workwindow.h"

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
  void Reload(int selectId);
  void ShowCurrent();
  void Edit(const beutsablstore::Template& t, const QString& storeCaption);
  void PaintPanel(bool editing);

  beutsablstore::TemplateKind kind_;
  std::vector<beutsablstore::Template> rows_;
  // The template being edited (id 0: a new one); none at rest.
  std::optional<beutsablstore::Template> editing_;

  // The layout's widgets (sablonform.ui).
  std::unique_ptr<Ui::TSablonForm> ui_;
};

// Shows one of the two windows modally, as its entry routine does.
template <class Form>
void RunSablonForm(Form*& formVariable) {
  modal::Run<Form>(formVariable, [] { return new Form(platform::ui::WorkWindow()); },
                   {.show = [](Form& f) {
                     f.FormShow();
                     return true;
                   }});
}
