// The template windows on a real database: the rest and editing states, a new template dropped
// with "Mégsem" or stored, a change, one changed elsewhere meanwhile, deleting down to none, each
// window's own kind, and a new referral template offered by the referral page.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "certificates/certfixture.h"
#include "certificates/referral/beutalodlg.h"
#include "certificates/templates/beutsablondlg.h"
#include "certificates/templates/igazolsablondlg.h"
#include "platform/sql/sql.h"
#include "platform/ui/datagrid.h"
#include "support/child.h"
#include "support/database.h"
#include "support/messagescript.h"
#include "support/visitcontext.h"

namespace sablonform_test {

using testsupport::Child;
using testsupport::S;

// form_ is held as the TSablonForm base, so the same helpers serve both the referral and the
// certificate window.
class TemplateWindows : public certtest::CertificateFixture {
 protected:
  template <class Form>
  Form& Open() {
    // ShowForm stores the new window in form_ and hands back a reference of the concrete type.
    return certtest::ShowForm<Form>(form_);
  }
  template <class W>
  W* W_(const char* name) {
    // Looks up a child of the current window by object name.
    return Child<W>(form_, QString::fromLatin1(name));
  }
  // isHidden reports whether the widget was hidden explicitly, independent of whether the window
  // itself is on screen.
  bool Shown(const char* name) { return !W_<QWidget>(name)->isHidden(); }
  QStringList Listed() {
    QStringList names;
    const platform::ui::GridModel* m = W_<platform::ui::DataGrid>("SablonGrid")->Model();
    for (int row = 0; row < m->RowCount(); ++row) names << m->Value(row, "SABLONNEV").toString();
    return names;
  }
  // Fills the name, the addressee and the text, the three fields a template stores.
  void Type(const QString& name, const QString& cel, const QString& text) {
    W_<QLineEdit>("UjneveEdit")->setText(name);
    W_<QLineEdit>("DBEdit1")->setText(cel);
    W_<QPlainTextEdit>("DBMemo1")->setPlainText(text);
  }

  testsupport::MessageScript messages_;
  std::unique_ptr<TSablonForm> form_;
};

TEST_F(TemplateWindows, NewDroppedOrStoredChangedAndDeletedDownToNone) {
  TBeutSablonDlg& f = Open<TBeutSablonDlg>();
  EXPECT_EQ(f.windowTitle(), S("Beutaló sablonok"));
  EXPECT_EQ(W_<QLabel>("ListaLabel")->text(), S("Rögzített beutaló sablonok:"));
  // At rest, the edit controls and every button but New are hidden and the editing panel is
  // disabled.
  for (const char* hidden : {"TorolBtn", "ModositBtn", "RogzitBtn", "MegsemBtn", "UjneveEdit", "UjneveLbl"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  EXPECT_FALSE(W_<QFrame>("Panel1")->isEnabled());

  // "Mégsem" after a new one leaves no row.
  f.UjBtnClick();
  // While a new template is edited, the list is disabled, the panel is enabled, the store button
  // carries the new-record label and delete is hidden.
  EXPECT_FALSE(W_<platform::ui::DataGrid>("SablonGrid")->isEnabled());
  EXPECT_TRUE(W_<QFrame>("Panel1")->isEnabled());
  EXPECT_EQ(W_<QPushButton>("RogzitBtn")->text(), S("Új rögzítése"));
  EXPECT_TRUE(Shown("UjneveEdit") && Shown("MegsemBtn"));
  EXPECT_FALSE(Shown("TorolBtn"));
  Type(S("Szemészet"), S("Szemészeti Szakrendelés"), S("Kérem betegem szemészeti vizsgálatát."));
  // Dropping the new template stores nothing and clears the memo typed into.
  f.MegsemBtnClick();
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM beutsabl"), QStringList({"0"}));
  EXPECT_EQ(W_<QPlainTextEdit>("DBMemo1")->toPlainText(), "");

  f.UjBtnClick();
  Type(S("Szemészet"), S("Szemészeti Szakrendelés"), S("Kérem betegem szemészeti vizsgálatát."));
  f.RogzitBtnClick();
  // The referral window stores its templates with tipus 0.
  EXPECT_EQ(Rows("SELECT tipus, SABLONNEV, CEL, SZOVEG FROM beutsabl"),
            QStringList({S("0|Szemészet|Szemészeti Szakrendelés|Kérem betegem szemészeti vizsgálatát.")}));
  // Back at rest with one row: delete and modify are shown and store is hidden again.
  EXPECT_TRUE(Shown("TorolBtn") && Shown("ModositBtn"));
  EXPECT_FALSE(Shown("RogzitBtn"));
  EXPECT_EQ(Listed(), QStringList({S("Szemészet")}));

  // Modify relabels the store button and fills the name edit with the selected template's name.
  f.ModositBtnClick();
  EXPECT_EQ(W_<QPushButton>("RogzitBtn")->text(), S("Módosítás"));
  EXPECT_EQ(W_<QLineEdit>("UjneveEdit")->text(), S("Szemészet"));
  W_<QPlainTextEdit>("DBMemo1")->setPlainText(S("Kérem betegem sürgős szemészeti vizsgálatát."));
  f.RogzitBtnClick();
  EXPECT_EQ(Rows("SELECT SABLONNEV, SZOVEG FROM beutsabl"),
            QStringList({S("Szemészet|Kérem betegem sürgős szemészeti vizsgálatát.")}));

  // No() scripts the answer to the next question, so the first delete is refused and the row
  // stays.
  messages_.No();
  f.TorolBtnClick();
  EXPECT_EQ(messages_.Last().text, S("Töröljük a kijelölt sablont?"));
  EXPECT_EQ(messages_.Last().caption, S("Törlés"));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM beutsabl"), QStringList({"1"}));
  // With Yes scripted, the same click removes the row.
  messages_.Yes();
  f.TorolBtnClick();
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM beutsabl"), QStringList({"0"}));
  // With no row left, delete and modify are hidden again and the list is empty.
  EXPECT_FALSE(Shown("TorolBtn"));
  EXPECT_FALSE(Shown("ModositBtn"));
  EXPECT_TRUE(Listed().isEmpty());
}

// Another workstation changed the template after this window listed it: the change typed here
// is not stored, the window stays in edit with it and says what changed.
TEST_F(TemplateWindows, ATemplateChangedElsewhereMeanwhileIsNotOverwritten) {
  // Only one row exists, so the opened window selects it and Modify edits it.
  Exec("INSERT INTO beutsabl (tipus, SABLONNEV, CEL, SZOVEG) VALUES (0, 'Fül', 'Fülészet', 'Kérem')");
  TBeutSablonDlg& f = Open<TBeutSablonDlg>();
  f.ModositBtnClick();
  // A separate connection name gives a second session on the same practice database, as another
  // workstation would have.
  QSqlDatabase other = testsupport::Connect("beutsabl_other", testsupport::kPracticeDb);
  platform::sql::Exec(other, "UPDATE beutsabl SET SZOVEG='Kérem sürgősen'");
  W_<QPlainTextEdit>("DBMemo1")->setPlainText(S("Kérem hallásvizsgálatát."));
  // The button is clicked rather than the handler called, so the store goes through the button's
  // own signal.
  W_<QPushButton>("RogzitBtn")->click();
  // Exactly one message is raised, the conflict warning, and it names the changed field in
  // parentheses.
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
  EXPECT_TRUE(messages_.Last().text.startsWith(S("A rekordot időközben egy másik munkaállomáson módosították (Szöveg).")))
      << messages_.Last().text.toStdString();
  // The window stays in edit with the text typed here, and the database keeps the other session's
  // text.
  EXPECT_TRUE(Shown("RogzitBtn"));
  EXPECT_EQ(W_<QPlainTextEdit>("DBMemo1")->toPlainText(), S("Kérem hallásvizsgálatát."));
  EXPECT_EQ(Rows("SELECT SZOVEG FROM beutsabl"), QStringList({S("Kérem sürgősen")}));
}

TEST_F(TemplateWindows, TheCertificateWindowKeepsToItsKindWithoutAnAddressee) {
  // One template of each kind; the certificate template has a NULL addressee.
  Exec("INSERT INTO beutsabl (tipus, SABLONNEV, CEL, SZOVEG) VALUES (0, 'Beutaló', 'X', 'Y'), (2, 'Iskola', NULL, 'Z')");
  TIgazolSablonDlg& f = Open<TIgazolSablonDlg>();
  EXPECT_EQ(f.windowTitle(), S("Igazolás sablonok"));
  EXPECT_EQ(W_<QLabel>("ListaLabel")->text(), S("Rögzített igazolás sablonok:"));
  // Only tipus 2 is listed, and the memo shows the text of the selected row.
  EXPECT_EQ(Listed(), QStringList({"Iskola"}));
  EXPECT_EQ(W_<QPlainTextEdit>("DBMemo1")->toPlainText(), "Z");
  f.UjBtnClick();
  // The certificate window hides the addressee field.
  EXPECT_FALSE(Shown("DBEdit1"));
  // An empty addressee is stored as NULL.
  Type(S("Sportolhat"), QString(), S("Nevezett sportolhat."));
  f.RogzitBtnClick();
  // ORDER BY fixes the row order, so the comparison does not depend on storage order.
  EXPECT_EQ(Rows("SELECT tipus, SABLONNEV, CEL, SZOVEG FROM beutsabl WHERE tipus=2 ORDER BY SABLONNEV"),
            QStringList({"2|Iskola|<NULL>|Z", S("2|Sportolhat|<NULL>|Nevezett sportolhat.")}));
  EXPECT_EQ(Listed(), QStringList({"Iskola", "Sportolhat"}));
}

TEST_F(TemplateWindows, ANewReferralTemplateIsOfferedByTheReferralPage) {
  TBeutSablonDlg& f = Open<TBeutSablonDlg>();
  f.UjBtnClick();
  Type(S("Belgyógyászat"), S("Városi Kórház Belgyógyászat"), S("Kérem betegem kivizsgálását."));
  f.RogzitBtnClick();
  // The template window is closed before the referral dialog is built.
  form_.reset();

  // The referral dialog needs a current patient and an open visit before FormShow.
  AddCurrentPatient();
  testsupport::OpenVisitContext visit;
  TBeutaloDlg referral;
  referral.FormShow();
  // Asking for the Referral kind lists only referral templates, here the single one just stored.
  referral.SablonbolBtnClick(beutsablstore::TemplateKind::Referral);
  const platform::ui::GridModel* m = Child<platform::ui::DataGrid>(referral, "SablonGrid")->Model();
  ASSERT_EQ(m->RowCount(), 1);
  EXPECT_EQ(m->Value(0, "SABLONNEV").toString(), S("Belgyógyászat"));
  // Filling copies the selected template's addressee into CelEdit and its text into BeutMemo.
  referral.KitoltesBtnClick();
  EXPECT_EQ(Child<QLineEdit>(referral, "CelEdit")->text(), S("Városi Kórház Belgyógyászat"));
  EXPECT_EQ(Child<QPlainTextEdit>(referral, "BeutMemo")->toPlainText(), S("Kérem betegem kivizsgálását."));
  EXPECT_TRUE(messages_.Messages().empty());
}

}  // namespace sablonform_test
