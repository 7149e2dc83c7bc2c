/*
 * Builds shared master data once per suite and a fresh patient with an empty medication list
 * before each test. Tests insert permanent-list rows with Add, load them into a grid model with
 * Load, take a snapshot with Read and check saved rows with Stored. SetUpTestSuite runs the base
 * suite setup first, then fills the master database. SetUp clears the patient-side tables, inserts
 * one patient, makes it current, and resets the doctor stamp, journal volume, GP flag and the
 * prescription in hand.
 */
#pragma once
// A patient with permanent medications and the master data they point at: drugs with and
// without public-healthcare and occupational flags, EÜ points whose recommendation rows allow
// 6 and 12 months, a drug the doctor may prescribe directly, a medical aid and a recipe.
#include <QDate>
#include <QSqlRecord>
#include <QVector>

#include "core/currentpatient.h"
#include "core/merkunit.h"
#include "medication/gyogyunit.h"
#include "medication/medfixture.h"
#include "medication/permanent/javkontroll.h"
#include "medication/permanent/permanentreaders.h"
#include "medication/selection/gyogyvaldlg.h"
#include "patients/visit/openvisit.h"
#include "platform/sql/sql.h"
#include "platform/ui/datagrid.h"
#include "support/messagescript.h"
#include "support/programdir.h"

namespace permanenttest {

// Product codes shared by the master rows inserted in SetUpTestSuite and by the list items tests
// add; the trailing notes describe the flags those rows carry.
inline const QString kPlain = QStringLiteral("219980001");      // Kgy, oral, 30 a pack, 60 000 Ft
inline const QString kNoKgy = QStringLiteral("219980002");      // neither Kgy nor UB
inline const QString kOnRecommendation = QStringLiteral("219980003");  // Eü100 on recommendation, 6/12 months
inline const QString kDirect = QStringLiteral("219980004");     // Eü100 directly
inline const QString kHalfPack = QStringLiteral("219980005");   // 45 days a pack at 2 a day
inline const QString kAid = QStringLiteral("319980001");        // medical aid, Eü100 allowed

// Defaults for one allgyogy row, which Add writes column for column; hanyszor, mennyi and the
// recommendation fields are QVariant so a test can leave them null, for example with a QVariant()
// date or limit.
struct Item {
  int fajta = 1;
  QString gynev = {};
  QString ttt = {};
  QString jogcim = QStringLiteral("Ált");
  QString bno = QStringLiteral("I10H0");
  int hanyhavi = 1;
  int menny = 1;
  QVariant hanyszor = 1;
  QVariant mennyi = 1;
  QVariant javkelt = {};
  QVariant javerv = {};
  QString javpecset = {};
  QVariant javdat = {};
  QString signat = QStringLiteral("reggel");
};

class PermanentFixture : public medtest::MedicationFixture {
 protected:
  static void SetUpTestSuite() {
    MedicationFixture::SetUpTestSuite();
    // Inserts one Gyinfo drug. Every drug gets EU100 'I' and EMELT 'N', so only the Kgy and UB
    // flags, price, doses per pack and niche differ between them; packDoses is written to
    // ADAG_MENNY.
    auto drug = [](const QString& ttt, const char* name, const char* mdd, const char* kgy, const char* ub, double fab,
                   double packDoses, int niche) {
      Exec(Torzs(),
           "INSERT INTO Gyinfo (OEP_TTT, TIPUS, GYNEV, KISZ, OEP_ATC, MDD_ID, NICHE_ID, KGY, EU100, EMELT, UB, NORM_TIP, "
           "OEP_FAB, ADAGMOD, ADAG_MENNY, ADAG_EGYS) VALUES (?, 'G', ?, '30x', 'C07AB99', ?, ?, ?, 'I', 'N', ?, "
           "'NOMIN', ?, 'Oralis', ?, 'tabletta')",
           {ttt, QString::fromUtf8(name), QString::fromLatin1(mdd), niche, QString::fromLatin1(kgy),
            QString::fromLatin1(ub), fab, packDoses});
    };
    drug(kPlain, "Tesztol 10 mg", "MP0001", "I", "I", 60000, 30, 0);
    drug(kNoKgy, "Nemkgy 5 mg", "MP0002", "N", "N", 1000, 30, 0);
    drug(kOnRecommendation, "Javasol 20 mg", "MP0003", "I", "N", 5000, 30, 0);
    drug(kDirect, "Direkt 1 mg", "MP0004", "N", "N", 5000, 30, 0);
    drug(kHalfPack, "Felezo 2 mg", "MP0005", "N", "N", 70000, 90, 0);
    // Points P1 and P2 tie the recommended and the direct drug to EU100; Gyeujogos then gives P1
    // three rows with limits of 6, 12 and 24 months under different categories, and P2 one row
    // with limit 0.
    Exec(Torzs(), "INSERT INTO Gyeupont (MDD_ID, Kjogc, Rendelet) VALUES ('MP0003', 'EU100', 'P1'), "
                  "('MP0004', 'EU100', 'P2')");
    Exec(Torzs(),
         "INSERT INTO Gyeujogos (Kjogc, Rend, KATEGORIA_ID, JOGOSULT_ID, JIDOKORLAT, SZAKV_ID) VALUES "
         "('EU100', 'P1', 5, 3, 6, 1), ('EU100', 'P1', 0, 3, 12, 71457), ('EU100', 'P1', 3, 3, 24, 1), "
         "('EU100', 'P2', 5, 1, 0, 1)");
    // The medical aid is stored in GYSE rather than Gyinfo, with EU100 allowed and Kgy not.
    Exec(Torzs(), "INSERT INTO GYSE (OEP_TTT, OEP_NEV, KGY, EU100, EMELT, OEP_FAB) VALUES (?, 'Teszt mankó', 'N', "
                  "'I', 'N', 8000)",
         {kAid});
  }

  void SetUp() override {
    // Each test reads grids.ini from its own temporary program directory; TearDown clears the
    // setting so no later test reads a removed file.
    platform::ui::SetGridLayoutFile(programDir_.File("grids.ini"));
    // The patient-side tables are emptied before the patient is inserted, so the only patient is
    // the one made current here and every id from Add belongs to it.
    Exec(Adat(), "DELETE FROM beteg");
    Exec(Adat(), "DELETE FROM allgyogy");
    Exec(Adat(), "DELETE FROM recept");
    Exec(Adat(), "DELETE FROM magi");
    Exec(Adat(), "DELETE FROM user_szak");
    platform::sql::RowWriter w(Adat(), QStringLiteral("beteg"));
    w.Set("NEV", QStringLiteral("Kovács Éva"));
    w.Set("SZULDATUM", QDate(1950, 3, 4));
    w.Set("TAJ", QStringLiteral("111111110"));
    w.Set("Irszam", QStringLiteral("1011"));
    w.Set("CIM", QStringLiteral("Budapest, Fő utca 1."));
    testsupport::MakePatientCurrent(Adat(), static_cast<int>(w.Insert()));
    merkunit::CurrentDoctorStamp = QStringLiteral("77777");
    merkunit::JournalVolume = QStringLiteral("A");
    gyogyunit::GpPrescriber = true;
    // rx_ refers to the shared prescription in hand, so it is reset for each test; the patient has
    // no valid Kgy and no EÜ card, although a Kgy number and expiry are set.
    rx_ = {};
    rx_.PatientKgyValid = false;
    rx_.PatientHasEuCard = false;
    rx_.RxPatientKgyNumber = QStringLiteral("123456789012");
    rx_.RxPatientKgyValidUntil = QDate(2030, 12, 31);
    openvisit::MarkPrescriptionWritten(false);
  }
  void TearDown() override { platform::ui::SetGridLayoutFile({}); }

  // Returns the inserted row's id from RowWriter::Insert. Rows go to the current patient, so SetUp
  // must have run first; the dose unit is fixed and EGYSEG is written empty.
  static int Add(const Item& i) {
    platform::sql::RowWriter w(Adat(), QStringLiteral("allgyogy"));
    w.Set("betegID", currentpatient::Get().CurrentPatientId)
        .Set("FAJTA", i.fajta)
        .Set("GYNEV", i.gynev)
        .Set("TTT", i.ttt)
        .Set("JOGCIM", i.jogcim)
        .Set("BNO", i.bno)
        .Set("HANYHAVI", i.hanyhavi)
        .Set("MENNY", i.menny)
        .Set("hanyszor", i.hanyszor)
        .Set("mennyi", i.mennyi)
        .Set("adagegyseg", QStringLiteral("tabletta"))
        .Set("SIGNAT", i.signat)
        .Set("EGYSEG", QString())
        .Set("JAVKELT", i.javkelt)
        .Set("JAVERV", i.javerv)
        .Set("JAVPECSET", i.javpecset)
        .Set("JAVDAT", i.javdat);
    return static_cast<int>(w.Insert());
  }
  // Reads the saved row back by id; an unknown id yields an empty record, whose values are all
  // null.
  static QSqlRecord Stored(int id) {
    QSqlQuery q = platform::sql::Exec(Adat(), QStringLiteral("SELECT * FROM allgyogy WHERE ID=?"), {id});
    return q.next() ? q.record() : QSqlRecord();
  }
  // The rows a model holds, as a dialog keeps them read.
  static QVector<QSqlRecord> Read(const platform::ui::GridModel& model) { return model.Records(); }
  // Fills the model from the permanent-list reader for the current patient, so the rows are read
  // the same way the list is read outside the tests.
  static void Load(platform::ui::GridModel& model) {
    model.SetRows(permanent::ReadPermanentList(currentpatient::Get().CurrentPatientId));
  }

  testsupport::TempProgramDir programDir_;
  testsupport::MessageScript messages_;
  // The prescription in hand, as drug selection leaves it for the batch and the list's check.
  gyogyunit::Prescription& rx_ = gyogyunit::InHand();
};

// Drug selection made the open one, as its entry routine makes it, for as long as this lives.
class OpenDrugSelection {
 public:
  // Points the global GyogyvalDlg at the given form, and the destructor sets it back to null;
  // copying is deleted so only one guard clears it.
  explicit OpenDrugSelection(TGyogyvalDlg& form) { GyogyvalDlg = &form; }
  ~OpenDrugSelection() { GyogyvalDlg = nullptr; }
  OpenDrugSelection(const OpenDrugSelection&) = delete;
  OpenDrugSelection& operator=(const OpenDrugSelection&) = delete;
};

}  // namespace permanenttest
