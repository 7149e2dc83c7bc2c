/*
 * Writes the prescribed items to the database and keeps the last bath place in a small file in the
 * program folder. ReceptMentes inserts one recept row per copy, or one per bath treatment with a
 * positive quantity, marks the open visit, and counts the product–diagnosis pair in bno_ttt
 * through LearnPair. IdentityFor supplies the name, code and kind number that Copy and
 * PermanentEntry carry. AddToPermanentList checks the patient's allgyogy list for the code,
 * validates the typed numbers and date, and then inserts one row; it turns an SqlError into Failed
 * together with the database's message. ReadBathPlace returns what WriteBathPlace left for the
 * next bath prescription.
 */
#include "medication/prescription/rxstore.h"

#include <QFile>
#include <QTextStream>

#include "core/merkroutines.h"
#include "medication/gyogyunit.h"
#include "medication/prescription/rxcopies.h"
#include "platform/programdir.h"
#include "platform/sql/sql.h"
#include "core/bno/nodiagnosis.h"

namespace rxstore {

namespace {

// A column the row lacks gives an empty string instead of reading index -1.
QString Field(const QSqlRecord& row, const char* name) {
  const int i = row.indexOf(QString::fromLatin1(name));
  return i < 0 ? QString() : row.value(i).toString();
}

QVariant TextOrNull(const QString& text) { return platform::sql::NullIfEmpty(text); }

QString BathPlaceFile() { return platform::ProgramFile(QString::fromLatin1(kBathPlaceFile)); }

// Truncates the file, so only the latest place survives; a file that cannot be opened is skipped
// silently.
void WriteBathPlace(const QString& place) {
  QFile file(BathPlaceFile());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;  // a hint for next time only
  QTextStream out(&file);
  out << place << '\n';
}

}  // namespace

// Only the first line counts. A missing or unreadable file gives an empty place.
QString ReadBathPlace() {
  QFile file(BathPlaceFile());
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  QTextStream in(&file);
  return in.readLine();
}

// A new pair starts at a count of 1; an existing one goes up by one, for example from 4 to 5.
void LearnPair(const QSqlDatabase& adat, const QString& ttt, const QString& bno) {
  // One statement on the pair's unique key: a second workstation's count waits for the first
  // one's row instead of overwriting it with a value read before.
  platform::sql::Exec(adat,
                      QStringLiteral("INSERT INTO bno_ttt (ttt, bno, gyakorisag) VALUES (?, ?, 1) "
                                     "ON DUPLICATE KEY UPDATE gyakorisag = gyakorisag + 1"),
                      {ttt, bno});
}

// The kind numbers are 1 for a drug or raw material, 2 for a formula, 3 for a medical aid and 4
// for a magistral recipe. Every recipe shares the code "maginev". Any other kind, such as a bath,
// gives an empty identity with kind number 0.
ItemIdentity IdentityFor(itemkind::ItemKind kind, const QSqlRecord& drugRow, const QSqlRecord& gyseRow,
                         const QSqlRecord& magiRow) {
  using itemkind::ItemKind;
  if (kind == ItemKind::Drug || kind == ItemKind::RawMaterial)
    return {Field(drugRow, "Gyfullnev"), Field(drugRow, "OEP_TTT"), 1};
  if (kind == ItemKind::Formula) return {Field(drugRow, "Gyfullnev"), Field(drugRow, "OEP_TTT"), 2};
  if (kind == ItemKind::MedicalAid) return {Field(gyseRow, "OEP_NEV"), Field(gyseRow, "OEP_TTT"), 3};
  if (kind == ItemKind::Magistral) return {Field(magiRow, "MAGINEVE"), QStringLiteral("maginev"), 4};
  return {};
}

QString ReceptMentes(const QSqlDatabase& adat, const Copy& c) {
  const bool bath = c.kind == itemkind::ItemKind::Bath;
  const bool magi = c.kind == itemkind::ItemKind::Magistral;
  QString bno = c.bno;
  // The volume is the fifth character of the journal number, so "ABCDE123" stores "E"; a number
  // shorter than five characters stores null.
  const QVariant volume = c.naploszam.size() >= 5 ? QVariant(c.naploszam.mid(4, 1)) : QVariant();
  auto insert = [&](const QString& jel, const QString& ttt, const QString& name, int quantity) {
    platform::sql::Exec(adat,
                        QStringLiteral("INSERT INTO recept (betegID, taj, rpdatum, naplokotet, rsorszam, gyfs_jel, "
                                       "ttt, gysznev, gyszmenny, rporvos, jogcim, gy_bno) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {c.betegId, TextOrNull(QString()), c.date, volume, c.serial, jel, ttt, name, quantity,
                         c.doctorStamp, c.entitlementCode, bno});
  };
  // A magistral recipe stores its full name with a quantity of 1. Other items cut the name to
  // kStoredNameLength characters, use "S" for a medical aid and "G" otherwise, and store the typed
  // package count.
  if (!bath) {
    if (magi) insert(QStringLiteral("G"), c.item.ttt, c.item.name, 1);
    else
      insert(c.kind == itemkind::ItemKind::MedicalAid ? QStringLiteral("S") : QStringLiteral("G"), c.item.ttt,
             c.item.name.left(kStoredNameLength), c.quantity);
  } else {
    // The bath place is written before any row. Treatments with quantity 0 are skipped, so a bath
    // with no quantities writes no recept row but still marks the visit.
    WriteBathPlace(c.bathPlace);
    if (bno.isEmpty()) bno = bnocodes::kNoDiagnosis;
    for (const BathRow& row : c.baths)
      if (row.quantity > 0) insert(QStringLiteral("F"), row.ttt, row.name, row.quantity);
  }
  // Reached only when every insert succeeded, because an SqlError leaves the function before this
  // line.
  openvisit::MarkPrescriptionWritten();
  // Magistral recipes and the no-diagnosis code teach nothing. A bath learns its diagnosis under
  // an empty product code.
  if (!magi && bno != bnocodes::kNoDiagnosis) LearnPair(adat, bath ? QString() : c.item.ttt, bno);
  return bno;
}

// Each later tick overwrites the text: Kgy with Emelt gives "Emelt", and Egyedi beats all the
// others.
QString PermanentEntitlementText(bool kgy, bool uz, bool eurend, bool euter, bool egyedi) {
  QString text = QStringLiteral("Ált");
  if (kgy) text = QStringLiteral("Kgy");
  if (uz) text = QStringLiteral("Üzemi");
  if (eurend) text = QStringLiteral("Eü100");
  if (euter) text = QStringLiteral("Emelt");
  if (egyedi) text = QStringLiteral("Egyedi");
  return text;
}

AddResult AddToPermanentList(const QSqlDatabase& adat, const PermanentEntry& e, QString* reason) {
  try {
    // The duplicate check is skipped for recipes, because their shared "maginev" code would make
    // every later recipe look already listed.
    if (e.item.ttt != u"maginev") {
      const QVariant found = platform::sql::Scalar(
          adat, QStringLiteral("SELECT ttt FROM allgyogy WHERE betegID=? AND ttt=? LIMIT 1"), {e.betegId, e.item.ttt});
      if (found.isValid()) return AddResult::AlreadyListed;
    }
    // Every value is validated before Insert, so a Failed from any of these checks leaves the
    // table untouched.
    const std::optional<int> packages = rxcopies::WholeNumber(e.quantityText);
    if (!packages) return AddResult::Failed;
    platform::sql::RowWriter row(adat, QStringLiteral("allgyogy"));
    // The name is capped at 100 characters here, against 50 in recept. HANYHAVI is always 1.
    row.Set(QStringLiteral("betegID"), e.betegId)
        .Set(QStringLiteral("FAJTA"), e.item.fajta)
        .Set(QStringLiteral("GYNEV"), e.item.name.left(100))
        .Set(QStringLiteral("TTT"), e.item.ttt)
        .Set(QStringLiteral("BNO"), e.bno)
        .Set(QStringLiteral("SIGNAT"), e.signat)
        .Set(QStringLiteral("adagegyseg"), e.doseUnit)
        .Set(QStringLiteral("JOGCIM"), e.entitlementText)
        .Set(QStringLiteral("HANYHAVI"), 1)
        .Set(QStringLiteral("MENNY"), *packages);
    if (!e.timesADay.isEmpty()) {
      const std::optional<double> v = rxcopies::DoseAmount(e.timesADay);
      if (!v) return AddResult::Failed;
      row.Set(QStringLiteral("hanyszor"), *v);
    }
    if (!e.amountPerDose.isEmpty()) {
      const std::optional<double> v = rxcopies::DoseAmount(e.amountPerDose);
      if (!v) return AddResult::Failed;
      row.Set(QStringLiteral("mennyi"), *v);
    }
    // JAVDAT is the recommendation date plus the validity months, for example 6 months after
    // JAVKELT. The value 999 means unlimited, so no JAVDAT is stored.
    if (!e.recommendationDateText.isEmpty()) {
      QDate date;
      if (!merkunit::TryParseDateHu(e.recommendationDateText, date)) return AddResult::Failed;
      row.Set(QStringLiteral("JAVKELT"), date);
      if (e.recommendationValidityMonths < 999)
        row.Set(QStringLiteral("JAVDAT"), date.addMonths(e.recommendationValidityMonths));
    }
    // The stamp is stored even when it is empty.
    row.Set(QStringLiteral("JAVPECSET"), e.recommendationStamp);
    row.Insert();
    return AddResult::Added;
  } catch (const platform::sql::SqlError& error) {
    // The database's own words name the field and what it cannot hold.
    if (reason) *reason = error.Message();
    return AddResult::Failed;
  }
}

}  // namespace rxstore
