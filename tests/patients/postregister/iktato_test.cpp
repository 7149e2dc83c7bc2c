// The post register: views and their columns, edits written at once, the direction upper-cased,
// a typed row stored only with its date (asked for, never dropped unasked), the closing
// clean-up of undated rows limited to the view shown, an edit that another workstation's
// change of the same row overtook, and a refused cell told once the view is done with its editor
// and mended in place, driven with real keys, clicks and message boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <memory>
#include <optional>
#include <string>

#include "patients/patientfixture.h"
#include "patients/postregister/iktatodlg.h"
#include "patients/postregister/postregister.h"
#include "support/child.h"
#include "support/messagescript.h"
#include "support/realboxes.h"
#include "support/text.h"
#include "support/workstation.h"

namespace iktatotest {

using namespace patienttest;
using namespace postregister;
using platform::sql::Exec;
using platform::sql::Scalar;
using testsupport::S;

class PostRegisterTest : public DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    FillRegister();
  }
  static void FillRegister() {
    Exec(Db(), "DELETE FROM iktato");
    Exec(Db(), "INSERT INTO iktato (IKT_SZAM, DATUM, JEL, HONNAN, HOVA, TARGY) VALUES "
               "('1/2025', '2025-01-10', 'BE', 'MÁK Pécs', NULL, 'Értesítés'),"
               "('2/2025', '2025-01-12', 'KI', NULL, 'Megyei Kórház', 'Zárójelentés kérése'),"
               "('3/2025', NULL, 'KI', NULL, 'Régi tétel', NULL),"
               "('4/2025', NULL, 'BE', 'Régi feladó', NULL, NULL)");
  }
  static int Count(const char* where = "1=1") {
    return Scalar(Db(), QStringLiteral("SELECT COUNT(*) FROM iktato WHERE ") + QString::fromLatin1(where)).toInt();
  }
  static void Edit(TIktatoDlg& form, int row, int column, const QString& text) {
    form.Model().setData(form.Model().index(row, column), text, Qt::EditRole);
  }
  testsupport::MessageScript messages_;
};

TEST_F(PostRegisterTest, ViewsFilterTheDirectionAndHideAColumn) {
  EXPECT_EQ(Read(Db(), View::All).size(), 4u);
  const auto out = Read(Db(), View::Outgoing);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].hova, S("Megyei Kórház"));
  EXPECT_EQ(Read(Db(), View::Incoming)[0].honnan, S("MÁK Pécs"));

  TIktatoDlg form;
  form.FormShow();
  EXPECT_EQ(form.Model().rowCount(), 4);
  EXPECT_EQ(testsupport::Child<QTableView>(form, "DBGrid1")->currentIndex().row(), 3);  // the last row
  EXPECT_EQ(form.Model().headerData(ColTargy, Qt::Horizontal, Qt::DisplayRole).toString(), S("Levél tárgya"));
  testsupport::Child<QRadioButton>(form, "KimenoRadio")->click();
  EXPECT_EQ(form.Model().rowCount(), 2);
  EXPECT_TRUE(testsupport::Child<QTableView>(form, "DBGrid1")->isColumnHidden(ColHonnan));
  EXPECT_FALSE(testsupport::Child<QTableView>(form, "DBGrid1")->isColumnHidden(ColHova));
  testsupport::Child<QRadioButton>(form, "BeerkezoRadio")->click();
  EXPECT_FALSE(testsupport::Child<QTableView>(form, "DBGrid1")->isColumnHidden(ColHonnan));
  EXPECT_TRUE(testsupport::Child<QTableView>(form, "DBGrid1")->isColumnHidden(ColHova));
  testsupport::Child<QRadioButton>(form, "MindRadio")->click();
  EXPECT_FALSE(testsupport::Child<QTableView>(form, "DBGrid1")->isColumnHidden(ColHonnan) || testsupport::Child<QTableView>(form, "DBGrid1")->isColumnHidden(ColHova));
}

TEST_F(PostRegisterTest, StoredRowsAreWrittenAtOnceAndKeepTheirDate) {
  TIktatoDlg form;
  form.FormShow();
  Edit(form, 0, ColJel, QStringLiteral(" ki"));
  Edit(form, 0, ColTargy, S("Őrzött levél"));
  EXPECT_EQ(Scalar(Db(), "SELECT JEL FROM iktato WHERE IKT_SZAM='1/2025'").toString(), QStringLiteral("KI"));
  EXPECT_EQ(Scalar(Db(), "SELECT TARGY FROM iktato WHERE IKT_SZAM='1/2025'").toString(), S("Őrzött levél"));
  // A stored date is not cleared, and a date that is no date is refused.
  Edit(form, 0, ColDatum, QString());
  Edit(form, 0, ColDatum, QStringLiteral("2025.02.30"));
  testsupport::ProcessPosted();  // told once the edits are over
  EXPECT_EQ(Scalar(Db(), "SELECT DATUM FROM iktato WHERE IKT_SZAM='1/2025'").toDate(), QDate(2025, 1, 10));
  EXPECT_EQ(messages_.Texts(), (QStringList{S("Adja meg a küldemény dátumát!"), S("Nem megfelelő dátum formátum!")}));
  Edit(form, 0, ColDatum, QStringLiteral("2025.01.11"));
  EXPECT_EQ(Scalar(Db(), "SELECT DATUM FROM iktato WHERE IKT_SZAM='1/2025'").toDate(), QDate(2025, 1, 11));
}

TEST_F(PostRegisterTest, TypedRowIsStoredWithItsDateAndAskedAboutWithout) {
  TIktatoDlg form;
  form.FormShow();
  form.show();
  testsupport::Child<QRadioButton>(form, "KimenoRadio")->click();
  form.UjBtnClick();
  const int row = form.Model().rowCount() - 1;
  EXPECT_EQ(form.Model().Rows()[row].jel, QStringLiteral("KI"));  // the view's direction
  Edit(form, row, ColIktSzam, QStringLiteral("5/2025"));
  Edit(form, row, ColHova, S("Önkormányzat"));
  // Leaving the row without a date: told, and the cursor goes back to the date.
  testsupport::Child<QTableView>(form, "DBGrid1")->setCurrentIndex(form.Model().index(0, ColIktSzam));
  testsupport::ProcessPosted();  // stored once the move is over
  EXPECT_EQ(messages_.Texts(), (QStringList{S("Adja meg a küldemény dátumát!")}));
  EXPECT_EQ(testsupport::Child<QTableView>(form, "DBGrid1")->currentIndex(), form.Model().index(row, ColDatum));
  EXPECT_EQ(Count("IKT_SZAM='5/2025'"), 0);
  // Closing asks; "Igen" keeps the window open on the row.
  messages_.Yes();
  form.reject();
  EXPECT_EQ(messages_.Last().text, S("A felvett tételnek nincs dátuma, ezért nem menthető.\rMegadja a dátumot?"));
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.Model().rowCount(), row + 1);
  // With its date the OK button stores it and the window closes.
  Edit(form, row, ColDatum, QStringLiteral("2025.03.01"));
  form.OKBtnClick();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), int(QDialog::Accepted));
  EXPECT_EQ(Scalar(Db(), "SELECT HOVA FROM iktato WHERE IKT_SZAM='5/2025' AND DATUM='2025-03-01' AND JEL='KI'")
                .toString(),
            S("Önkormányzat"));
}

TEST_F(PostRegisterTest, ClosingClearsOnlyTheUndatedRowsOfTheViewShown) {
  {
    TIktatoDlg form;
    form.FormShow();
    testsupport::Child<QRadioButton>(form, "KimenoRadio")->click();
    form.UjBtnClick();  // an empty row goes without a question
    form.reject();
  }
  EXPECT_EQ(Count("DATUM IS NULL"), 1);
  EXPECT_EQ(Count("IKT_SZAM='3/2025'"), 0);  // the outgoing undated row went
  EXPECT_EQ(Count("IKT_SZAM='4/2025'"), 1);  // the incoming one was not shown
  EXPECT_EQ(Count(), 3);
  {
    // A typed row left undated when the user says no to the question is not stored.
    TIktatoDlg form;
    form.FormShow();
    form.UjBtnClick();
    Edit(form, form.Model().rowCount() - 1, ColTargy, S("Félbehagyott"));
    messages_.No();
    form.reject();
  }
  EXPECT_EQ(Count("DATUM IS NULL"), 0);
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(messages_.Messages().size(), 1u);
}

// Texts as gtest prints them readably.
std::string Str(const QString& text) { return text.toStdString(); }

// A value the database cannot hold is named by the column's title, and a typed row holding one
// keeps the closing window open on its field, named, with nothing of it stored; the editors take
// no more than their columns hold.
TEST_F(PostRegisterTest, ARefusedValueIsNamedByItsTitleAndATypedRowKeepsTheWindowOpen) {
  TIktatoDlg form;
  form.FormShow();
  form.show();
  const QString told = S("A(z) „Levél tárgya” mezőben álló „€” karakter (U+20AC) nem tárolható az adatbázisban. "
                         "Cserélje le vagy törölje, majd rögzítsen újra!");
  Edit(form, 0, ColTargy, S("Értesítés €"));
  testsupport::ProcessPosted();
  EXPECT_EQ(Str(messages_.Texts().join("|")), Str(told));
  EXPECT_EQ(Str(Scalar(Db(), "SELECT TARGY FROM iktato WHERE IKT_SZAM='1/2025'").toString()), Str(S("Értesítés")));
  Edit(form, 0, ColTargy, S("Értesítés"));  // mended, it keeps the window open no longer

  messages_.Clear();
  form.UjBtnClick();
  const int row = form.Model().rowCount() - 1;
  Edit(form, row, ColIktSzam, QStringLiteral("5/2025"));
  Edit(form, row, ColDatum, QStringLiteral("2025.03.01"));
  Edit(form, row, ColTargy, S("Levél €"));
  form.reject();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(Str(messages_.Texts().join("|")),
            Str(S("A(z) „5/2025 2025.03.01” sor módosítása nem lett rögzítve.\r") + told));
  EXPECT_EQ(testsupport::Child<QTableView>(form, "DBGrid1")->currentIndex(), form.Model().index(row, ColTargy));
  EXPECT_EQ(Str(form.Model().data(form.Model().index(row, ColTargy), Qt::DisplayRole).toString()), Str(S("Levél €")));
  EXPECT_EQ(Count("IKT_SZAM='5/2025'"), 0);
  Edit(form, row, ColTargy, S("Levél"));
  form.reject();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(Str(Scalar(Db(), "SELECT TARGY FROM iktato WHERE IKT_SZAM='5/2025'").toString()), Str(S("Levél")));

  auto* grid = testsupport::Child<QTableView>(form, "DBGrid1");
  const struct {
    int column;
    int limit;
  } limits[] = {{ColIktSzam, 20}, {ColHova, 100}, {ColTargy, 200}, {ColJel, 2}};
  for (const auto& l : limits) {
    QWidget parent;
    const QModelIndex cell = form.Model().index(0, l.column);
    std::unique_ptr<QWidget> editor(grid->itemDelegateForIndex(cell)->createEditor(&parent, {}, cell));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    auto* line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(line, nullptr) << l.column;
    EXPECT_EQ(line->maxLength(), l.limit) << l.column;
  }
}

// A click on the cell as the user gives it, and what it set off.
void ClickCell(QTableView* grid, const QModelIndex& cell) {
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
  testsupport::ProcessPosted();
}

// The user's road after a refused cell, with real keys, clicks and boxes. "€" typed in the subject
// of a stored row (written as its editor hands it over) or of a typed row (stored as the row is
// left) is handed over by Enter or by a click on another row with the editor still open. The
// refusal is told once, after the editor is gone, with the cursor on the cell and the typed text
// on the screen; nothing of it is stored. The cell is mended in place (F2, a double-click or typing
// over it), another row is edited, and "OK" closes with both stored.
TEST_F(PostRegisterTest, ARefusedCellIsToldOnceAndMendedInPlace) {
  using testsupport::OpenBy;
  const QString told = S("A(z) „Levél tárgya” mezőben álló „€” karakter (U+20AC) nem tárolható az adatbázisban. "
                         "Cserélje le vagy törölje, majd rögzítsen újra!");
  enum class Handed { ByEnter, ByClickingAway };
  const struct {
    bool typedRow;
    Handed handed;
  } roads[] = {{false, Handed::ByEnter}, {false, Handed::ByClickingAway}, {true, Handed::ByEnter},
               {true, Handed::ByClickingAway}};
  for (const auto& road : roads) {
    for (const OpenBy by : {OpenBy::F2, OpenBy::DoubleClick, OpenBy::Typing}) {
      SCOPED_TRACE(std::string(road.typedRow ? "typed row" : "stored row") +
                   (road.handed == Handed::ByEnter ? ", Enter" : ", clicked away") + ", mended by " +
                   testsupport::OpenByName(by));
      FillRegister();
      testsupport::RealBoxes boxes;
      TIktatoDlg form;
      form.FormShow();
      ASSERT_TRUE(testsupport::ShowActive(&form));
      auto* grid = testsupport::Child<QTableView>(form, "DBGrid1");
      int row = 0;
      if (road.typedRow) {
        testsupport::UserClick(testsupport::Child<QPushButton>(form, "UjBtn"));
        row = form.Model().rowCount() - 1;
        ASSERT_TRUE(testsupport::TypeIntoCell(grid, form.Model().index(row, ColIktSzam), OpenBy::F2, "5/2025"));
        ASSERT_TRUE(testsupport::TypeIntoCell(grid, form.Model().index(row, ColDatum), OpenBy::F2, "2025.03.01"));
      }
      ASSERT_EQ(form.Model().Rows()[1].iktSzam, QStringLiteral("2/2025"));
      const QModelIndex subject = form.Model().index(row, ColTargy);
      const QModelIndex elsewhere = form.Model().index(1, ColHova);
      if (road.handed == Handed::ByEnter) {
        ASSERT_TRUE(testsupport::TypeIntoCell(grid, subject, by, S("Levél €")));
        if (road.typedRow) {
          EXPECT_TRUE(boxes.Texts().isEmpty()) << Str(boxes.Texts().join(" | "));
          ClickCell(grid, elsewhere);
        }
      } else {
        ASSERT_TRUE(testsupport::TypeIntoOpenCell(grid, subject, OpenBy::F2, S("Levél €")));
        ClickCell(grid, elsewhere);
      }
      ASSERT_TRUE(form.isVisible());
      EXPECT_EQ(Str(boxes.Texts().join(" | ")),
                Str(road.typedRow ? S("A(z) „5/2025 2025.03.01” sor módosítása nem lett rögzítve.\r") + told : told));
      ASSERT_FALSE(boxes.Messages().empty());
      EXPECT_EQ(boxes.Messages().front().icon, platform::ui::Icon::Warning);
      EXPECT_EQ(boxes.Messages().front().caption, platform::ui::ApplicationTitle());
      EXPECT_EQ(grid->currentIndex(), subject);
      // The window is active again once the box has gone; then the keys go to the cell.
      EXPECT_TRUE(testsupport::ProcessUntil([grid] { return QApplication::focusWidget() == grid; }, 1000))
          << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
      EXPECT_EQ(Str(form.Model().data(subject, Qt::DisplayRole).toString()), Str(S("Levél €")));
      EXPECT_EQ(Str(Scalar(Db(), "SELECT TARGY FROM iktato WHERE IKT_SZAM='1/2025'").toString()), Str(S("Értesítés")));
      EXPECT_EQ(Count("IKT_SZAM='5/2025'"), 0);
      boxes.Clear();

      // A stored row is written as the editor hands the mended text over, a typed one as it is left.
      ASSERT_TRUE(testsupport::TypeIntoCell(grid, subject, by, S("Levél")));
      ASSERT_TRUE(testsupport::TypeIntoCell(grid, elsewhere, by, S("Városi Rendelő")));
      EXPECT_EQ(Str(Scalar(Db(), "SELECT TARGY FROM iktato WHERE IKT_SZAM=?",
                           {road.typedRow ? QStringLiteral("5/2025") : QStringLiteral("1/2025")})
                        .toString()),
                "Levél");
      testsupport::UserClick(testsupport::Child<QPushButton>(form, "OKBtn"));
      EXPECT_FALSE(form.isVisible());
      EXPECT_TRUE(boxes.Texts().isEmpty()) << Str(boxes.Texts().join(" | "));
      EXPECT_EQ(Str(Scalar(Db(), "SELECT HOVA FROM iktato WHERE IKT_SZAM='2/2025'").toString()), "Városi Rendelő");
    }
  }
}

// A stored row's refused edit is on the screen only, in the first row of the list as in the last.
// Passing through its cell (the move opens its editor, the next move closes it unchanged) is no
// new edit and tells nothing. Closing tells it again and stays open on it, also when the closing
// hands a new refused text over from the open editor (told once); mended, the window closes.
TEST_F(PostRegisterTest, AStoredRowsRefusedEditKeepsTheWindowOpenUntilMended) {
  const QString told = S("A(z) „Levél tárgya” mezőben álló „€” karakter (U+20AC) nem tárolható az adatbázisban. "
                         "Cserélje le vagy törölje, majd rögzítsen újra!");
  const struct {
    int row;
    const char* number;
    const char* subject;  // as stored before the edit
  } rows[] = {{0, "1/2025", "Értesítés"}, {3, "4/2025", ""}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.number);
    FillRegister();
    Exec(Db(), "UPDATE iktato SET DATUM='2025-01-20' WHERE IKT_SZAM='4/2025'");  // dated, the closing keeps it
    const auto storedSubject = [&r] {
      return Str(Scalar(Db(), "SELECT TARGY FROM iktato WHERE IKT_SZAM=?", {QString::fromLatin1(r.number)}).toString());
    };
    testsupport::RealBoxes boxes;
    TIktatoDlg form;
    form.FormShow();
    ASSERT_TRUE(testsupport::ShowActive(&form));
    auto* grid = testsupport::Child<QTableView>(form, "DBGrid1");
    ASSERT_EQ(form.Model().rowCount(), 4);
    const QModelIndex subject = form.Model().index(r.row, ColTargy);
    ASSERT_TRUE(testsupport::TypeIntoCell(grid, subject, testsupport::OpenBy::F2, S("Levél €")));
    EXPECT_EQ(Str(boxes.Texts().join(" | ")), Str(told));
    boxes.Clear();
    ClickCell(grid, form.Model().index(1, ColHova));
    ClickCell(grid, subject);
    ClickCell(grid, form.Model().index(2, ColHova));
    EXPECT_TRUE(boxes.Texts().isEmpty()) << Str(boxes.Texts().join(" | "));

    form.close();
    EXPECT_EQ(Str(boxes.Texts().join(" | ")), Str(told));
    ASSERT_TRUE(form.isVisible()) << "closed with the refused edit unstored";
    EXPECT_EQ(grid->currentIndex(), subject);
    EXPECT_EQ(Str(form.Model().data(subject, Qt::DisplayRole).toString()), Str(S("Levél €")));
    EXPECT_EQ(storedSubject(), Str(S(r.subject)));
    boxes.Clear();
    ASSERT_TRUE(testsupport::TypeIntoOpenCell(grid, subject, testsupport::OpenBy::F2, S("Levél €!")));
    form.close();
    testsupport::ProcessPosted();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Str(boxes.Texts().join(" | ")), Str(told));
    EXPECT_EQ(Str(form.Model().data(subject, Qt::DisplayRole).toString()), Str(S("Levél €!")));
    EXPECT_EQ(storedSubject(), Str(S(r.subject)));
    boxes.Clear();

    ASSERT_TRUE(testsupport::TypeIntoCell(grid, subject, testsupport::OpenBy::F2, S("Levél!")));
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(boxes.Texts().isEmpty()) << Str(boxes.Texts().join(" | "));
    EXPECT_EQ(storedSubject(), "Levél!");
  }
}

// Both workstations listed the register. While B's change of the row is not yet committed, A's
// edit of the same row waits for it (seen by the server); then A is refused, says which of the
// fields its view shows changed (or that the row went), and the row keeps what B stored. A
// change to a field A's view hides does not stop A's edit.
TEST_F(PostRegisterTest, AnEditOvertakenByAnotherWorkstationIsRefused) {
  using Kind = platform::sql::WriteConflict::Kind;
  struct Case {
    const char* name;
    const char* otherWork;  // B's statement on the row '2/2025'
    View view;              // A's view
    std::optional<Kind> refused;
    QStringList fields;
    const char* hovaAfter;  // NULL: the row is gone
  } cases[] = {
      {"the same field", "UPDATE iktato SET HOVA='Városi Rendelő' WHERE IKT_SZAM='2/2025'", View::All,
       Kind::Changed, {S("Hova")}, "Városi Rendelő"},
      {"other fields shown", "UPDATE iktato SET TARGY='Lelet', DATUM='2025-01-13' WHERE IKT_SZAM='2/2025'",
       View::Outgoing, Kind::Changed, {S("Dátum"), S("Levél tárgya")}, "Megyei Kórház"},
      {"deleted", "DELETE FROM iktato WHERE IKT_SZAM='2/2025'", View::All, Kind::Gone, {}, nullptr},
      {"a field the view hides", "UPDATE iktato SET HONNAN='Posta' WHERE IKT_SZAM='2/2025'", View::Outgoing,
       std::nullopt, {}, "Megyei Kórház, Sebészet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillRegister();
    Entry listedByA;
    for (const Entry& e : Read(Db(), c.view))
      if (e.iktSzam == QStringLiteral("2/2025")) listedByA = e;
    ASSERT_GT(listedByA.id, 0);
    QSqlDatabase b = testsupport::Connect("iktato_b", testsupport::kPracticeDb);
    {
      platform::sql::Transaction tx(b);
      Exec(b, S(c.otherWork));
      testsupport::OtherWorkstation<QString> a("iktato_a", testsupport::kPracticeDb, [&](const QSqlDatabase& db) {
        try {
          Update(db, Listed(c.view, listedByA), ColHova, S("Megyei Kórház, Sebészet"));
        } catch (const platform::sql::WriteConflict& conflict) {
          EXPECT_EQ(conflict.ConflictKind(), c.refused);
          EXPECT_EQ(conflict.Fields(), c.fields);
          return conflict.Message();
        }
        return QStringLiteral("stored");
      });
      ASSERT_TRUE(a.WaitUntilBlocked());
      tx.Commit();
      EXPECT_EQ(Str(a.Result()), c.refused ? Str(platform::sql::ConflictText(*c.refused, c.fields)) : "stored");
    }
    if (c.hovaAfter)
      EXPECT_EQ(Str(Scalar(Db(), "SELECT HOVA FROM iktato WHERE id=?", {listedByA.id}).toString()), c.hovaAfter);
    else
      EXPECT_EQ(Count("IKT_SZAM='2/2025'"), 0);
  }
}

// In the window: a refused edit keeps the typed value on the screen and offers to read the view
// again; "Nem" leaves it typed (a next edit is still refused), "Igen" shows what is stored, over
// which the edit is then written. An edit after the window's own one is written over its own.
TEST_F(PostRegisterTest, TheWindowKeepsARefusedEditAndOffersToReadTheViewAgain) {
  TIktatoDlg form;
  form.FormShow();
  const int row = 1;
  ASSERT_EQ(form.Model().Rows()[row].iktSzam, QStringLiteral("2/2025"));
  testsupport::Child<QTableView>(form, "DBGrid1")->setCurrentIndex(form.Model().index(row, ColHova));
  Edit(form, row, ColTargy, S("Zárójelentés kérése, sürgős"));
  Exec(Db(), "UPDATE iktato SET HOVA=? WHERE IKT_SZAM='2/2025'", {S("Városi Rendelő")});

  const QString asked = platform::sql::ConflictText(platform::sql::WriteConflict::Kind::Changed, {S("Hova")}) +
                        S("\r\rBetölti a tárolt adatokat? (A beírt adatok elvesznek.)");
  messages_.No();
  Edit(form, row, ColHova, S("Megyei Kórház, Sebészet"));
  QCoreApplication::processEvents();
  EXPECT_EQ(Str(messages_.Last().text), Str(asked));
  EXPECT_EQ(messages_.Last().caption, S("Figyelem!"));
  EXPECT_EQ(Str(form.Model().data(form.Model().index(row, ColHova), Qt::DisplayRole).toString()),
            "Megyei Kórház, Sebészet");
  messages_.No();
  Edit(form, row, ColIktSzam, QStringLiteral("2/2025/a"));
  QCoreApplication::processEvents();
  EXPECT_EQ(messages_.Messages().size(), 2u);
  EXPECT_EQ(Str(Scalar(Db(), "SELECT CONCAT(IKT_SZAM, '|', HOVA) FROM iktato WHERE TARGY=?",
                       {S("Zárójelentés kérése, sürgős")})
                    .toString()),
            "2/2025|Városi Rendelő");

  messages_.Yes();
  Edit(form, row, ColHova, S("Megyei Kórház, Sebészet"));
  QCoreApplication::processEvents();
  ASSERT_EQ(form.Model().rowCount(), 4);
  EXPECT_EQ(Str(form.Model().Rows()[row].hova), "Városi Rendelő");
  EXPECT_EQ(Str(form.Model().Rows()[row].iktSzam), "2/2025");
  EXPECT_EQ(testsupport::Child<QTableView>(form, "DBGrid1")->currentIndex().row(), row);
  EXPECT_TRUE(form.Model().setData(form.Model().index(row, ColHova), S("Városi Rendelő, labor"), Qt::EditRole));
  EXPECT_EQ(Str(Scalar(Db(), "SELECT HOVA FROM iktato WHERE IKT_SZAM='2/2025'").toString()), "Városi Rendelő, labor");
  QCoreApplication::processEvents();
  EXPECT_EQ(messages_.Messages().size(), 3u);
}

TEST(PostRegisterRulesTest, DirectionAndContent) {
  EXPECT_EQ(NormalDirection(QStringLiteral(" be ")), QStringLiteral("BE"));
  Entry e;
  e.jel = QStringLiteral("KI");
  EXPECT_FALSE(e.HasContent());  // a view's preset alone is nothing typed
  e.targy = QStringLiteral("x");
  EXPECT_TRUE(e.HasContent());
}

// The register on the screen over real boxes, its grid, and the first row's direction ("BE").
struct ShownRegister {
  testsupport::RealBoxes boxes;
  TIktatoDlg form;
  QTableView* grid = nullptr;
  QModelIndex direction;
};
std::unique_ptr<ShownRegister> ShowRegister() {
  auto shown = std::make_unique<ShownRegister>();
  shown->form.FormShow();
  EXPECT_TRUE(testsupport::ShowActive(&shown->form));
  shown->grid = testsupport::Child<QTableView>(shown->form, "DBGrid1");
  shown->direction = shown->form.Model().index(0, ColJel);
  EXPECT_EQ(shown->form.Model().data(shown->direction, Qt::DisplayRole).toString(), "BE");
  return shown;
}

// The grid opens a cell's editor as its cursor arrives. Typing into the direction's pick list then
// replaces what it holds, as in any other cell: its two letters take no more, so a text typed
// after the old one was lost without a word. F2 keeps a cell's text for the editor it opens only:
// typing over the direction afterwards, in the same window, replaces it too, whether F2 was on a
// text cell of another row or on the direction itself.
TEST_F(PostRegisterTest, TypingOverTheDirectionReplacesIt) {
  const struct {
    const char* name;
    int f2Row = -1;  // F2 first on this row's cell of `f2Column`, its editor left by `leave`; -1: none
    int f2Column = ColJel;
    Qt::Key leave = Qt::Key_Escape;
  } cases[] = {{"typed over"},
               {"after F2 on another row's subject, left by Esc", 1, ColTargy, Qt::Key_Escape},
               {"after F2 on the direction itself, left by Enter", 0, ColJel, Qt::Key_Return}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FillRegister();
    const auto shown = ShowRegister();
    TIktatoDlg& form = shown->form;
    if (c.f2Row >= 0) {
      QWidget* editor = testsupport::PressF2On(shown->grid, form.Model().index(c.f2Row, c.f2Column));
      ASSERT_NE(editor, nullptr) << "F2 opens the cell";
      QTest::keyClick(editor, c.leave);
      testsupport::ProcessPosted();
    }
    ASSERT_TRUE(testsupport::TypeIntoCell(shown->grid, shown->direction, testsupport::OpenBy::Typing, "KI"));
    EXPECT_EQ(Str(form.Model().data(shown->direction, Qt::DisplayRole).toString()), "KI");
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(shown->boxes.Texts().isEmpty()) << Str(shown->boxes.Texts().join(" | "));
    EXPECT_EQ(Str(Scalar(Db(), "SELECT JEL FROM iktato WHERE IKT_SZAM='1/2025'").toString()), "KI");
  }
}

// The direction's pick list opens on the cell's own item: on "BE" Enter keeps "BE" and the arrow
// up picks "KI", each written at once.
TEST_F(PostRegisterTest, TheDirectionsPickListOpensOnItsValue) {
  const struct {
    std::optional<Qt::Key> key;
    const char* stored;
  } cases[] = {{std::nullopt, "BE"}, {Qt::Key_Up, "KI"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key ? QKeySequence(*c.key).toString().toStdString() : "Enter alone");
    FillRegister();
    const auto shown = ShowRegister();
    ClickCell(shown->grid, shown->direction);
    auto* editor = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the pick list opens as the cursor arrives";
    if (c.key) QTest::keyClick(editor, *c.key);
    QTest::keyClick(editor, Qt::Key_Return);
    testsupport::ProcessPosted();
    EXPECT_TRUE(shown->boxes.Texts().isEmpty()) << Str(shown->boxes.Texts().join(" | "));
    EXPECT_EQ(Str(Scalar(Db(), "SELECT JEL FROM iktato WHERE IKT_SZAM='1/2025'").toString()), c.stored);
  }
}

}  // namespace iktatotest
