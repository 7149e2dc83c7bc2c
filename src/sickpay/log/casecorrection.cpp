/*
 * Supports correcting a stored sick-pay case. FromRow and ShownCopy read a row into editable
 * Values and a guarded copy. Checks validates the edited Values, stopping at the first refusal.
 * ChangeOf compares the original and edited Values to find which reported parts changed.
 * StoreCorrection takes the copy and that change, locks the row, checks it against the copy, and
 * lets reportingstate::Correct decide whether to refuse, write a deletion copy and which flag to
 * set. It then writes the corrected row in one transaction.
 */
#include "sickpay/log/casecorrection.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <stdexcept>
#include <vector>

#include "platform/sql/rowguard.h"
#include "platform/sql/sql.h"
#include "sickpay/sickcase/sickcasereaders.h"
#include "sickpay/sickcase/sickcaserules.h"

namespace casecorrection {

using platform::sql::Exec;
using platform::ui::Message;

namespace {

QString Text(const QSqlRecord& row, const char* column) {
  return platform::sql::ShownText(row.value(QString::fromLatin1(column)));
}

// Every stored column of tappenz but its key: the deletion copy takes them all.
const char* const kCopiedColumns[] = {"betegID",   "Ev",        "TNAPLOSZAM", "ENAPLOSZAM", "Rdatum",
                                      "TORVOS",    "FLAG",      "TNEV",       "TKIO",       "TVDATUM",
                                      "TDG",       "GYEREKTAJ", "BETEGNEME",  "TPTAJ",      "FELVMODJA",
                                      "TPJELLEGE", "BETEGKORA", "TKIDATUM",   "TNAPOK",     "KIIRMODJA",
                                      "F_JELENTVE", "M_JELENTVE"};

// An Ok-only warning under the shared case caption; Checks uses it for every refusal.
Message Warning(const QString& text) {
  return {text, sickcaserules::kWarningCaption, platform::ui::Icon::Warning, platform::ui::Buttons::Ok,
          platform::ui::Answer::Ok};
}
Message Warning(const char* text) { return Warning(QString::fromUtf8(text)); }

// Kinds other than at-risk pregnancy refuse the pregnancy codes "O2600" to "O3690", read as the
// letter O and a number of four digits.
bool PregnancyNumber(const QString& code) {
  bool ok = false;
  // "O3012" gives 3012 and matches, "O2599" does not, and "A3012" fails on the letter. "O26" reads
  // 26, which is out of range.
  const int n = code.mid(1, 4).toInt(&ok);
  return ok && code.startsWith(u'O') && n >= 2600 && n <= 3690;
}

}  // namespace

Values FromRow(const QSqlRecord& row) {
  Values v;
  v.row = caserow::FromRecord(row);
  v.logNumber = Text(row, "TNAPLOSZAM");
  // A previous log number of 0 or less is shown empty.
  v.previousLogNumber = v.row.enaploszam >= 1 ? QString::number(v.row.enaploszam) : QString();
  v.age = v.row.betegkora;
  return v;
}

platform::sql::ReadCopy ShownCopy(const QSqlRecord& row) {
  // Sex and age join the shown columns, so StoreCorrection's check also covers them.
  std::vector<platform::sql::GuardedColumn> columns = sickcasereaders::ShownCaseColumns();
  columns.push_back({QStringLiteral("BETEGNEME"), QStringLiteral("Beteg neme")});
  columns.push_back({QStringLiteral("BETEGKORA"), QStringLiteral("Beteg kora")});
  return platform::sql::ReadCopy::FromRecord(caserow::kTable, {{QStringLiteral("ID"), row.value(QStringLiteral("ID"))}},
                                             row, columns);
}

QString PaddedAgeCode(const QString& typed) {
  const QString t = typed.trimmed();
  // "5" becomes "05", an empty entry "00", and " 7 " becomes "07"; two or more characters come
  // back trimmed and otherwise unchanged.
  return t.size() < 2 ? (QStringLiteral("00") + t).right(2) : t;
}

bool AgeDigits(const QString& typed) {
  // Only one or two digits pass: "-3" and "123" fail.
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
  return digits.match(typed.trimmed()).hasMatch();
}

std::vector<Check> Checks(const Values& values) {
  const caserow::CaseRow& v = values.row;
  std::vector<Check> checks;
  // refuse records a failed check with the field to focus and returns whether it failed, so each
  // caller below stops at the first refusal.
  const auto refuse = [&](bool failed, const char* text, Field focus) {
    if (failed) checks.push_back({false, Warning(text), focus});
    return failed;
  };
  // A closing date equal to the admission date is refused as well as an earlier one.
  if (refuse(v.tkidatum.isValid() && v.tvdatum >= v.tkidatum,
             "A keresőképesség dátuma nem lehet a táppénzre vételnél korábbi sem azzal megegyező!", Field::ClosingDate))
    return checks;
  if (refuse(v.betegneme != QLatin1String("1") && v.betegneme != QLatin1String("2"), "A nem értéke 1 vagy 2 lehet!",
             Field::Sex))
    return checks;
  bool whole = false;
  // "4a" fails here; "-3" is a whole number and passes here, then fails AgeDigits.
  values.age.trimmed().toInt(&whole);
  if (refuse(!whole, "A megadott kor nem egész szám!", Field::Age)) return checks;
  if (!AgeDigits(values.age)) {
    checks.push_back({false, Warning(kAgeDigitsOnly), Field::Age});
    return checks;
  }
  // An empty or broken log number would leave the row half-edited: refused before anything.
  if (refuse(!sickcaserules::WholeNumber(values.logNumber), "A naplószám csak egész szám lehet!", Field::LogNumber))
    return checks;
  const int kind = v.tpjellege.toInt();
  const QString code = v.tdg.trimmed().toUpper();
  // Kinds 1 to 8 refuse pregnancy codes. A kind outside 1 to 9, including a non-number read as 0,
  // gets no BNO check at all.
  if (refuse(kind >= 1 && kind <= 8 && PregnancyNumber(code), "A BNO kód nem felel meg a táppénz jellegének!", Field::Bno))
    return checks;
  // Kind 9 with a code outside the pregnancy range is not refused; instead it adds a Yes/No
  // question with No as default.
  if (kind == 9 && !PregnancyNumber(code))
    checks.push_back({true,
                      {QStringLiteral("Biztosan ezt a BNO-t szeretné rögzíteni veszélyeztetett terhességhez?"),
                       sickcaserules::kWarningCaption, platform::ui::Icon::Warning, platform::ui::Buttons::YesNo,
                       platform::ui::Answer::No},
                      Field::Bno});
  return checks;
}

reportingstate::Change ChangeOf(const Values& beforeValues, const Values& afterValues) {
  const caserow::CaseRow& before = beforeValues.row;
  const caserow::CaseRow& after = afterValues.row;
  reportingstate::Change c;
  c.taj = after.tptaj != before.tptaj;
  c.logNumber =
      sickcaserules::WholeNumber(afterValues.logNumber) != sickcaserules::WholeNumber(beforeValues.logNumber);
  // The typed age is padded before it is compared with the stored code: typed "5" against stored
  // "05" is no change.
  c.admission = after.tvdatum != before.tvdatum || after.tdg != before.tdg || after.felvmodja != before.felvmodja ||
                after.tpjellege != before.tpjellege || c.taj || c.logNumber || after.betegneme != before.betegneme ||
                PaddedAgeCode(afterValues.age) != beforeValues.age;
  // Only a closing date present after the edit counts; removing one sets no closing change.
  c.closing = after.tkidatum.isValid() &&
              (!before.tkidatum.isValid() || after.tkidatum != before.tkidatum ||
               sickcaserules::ClosingModeIndex(after.kiirmodja) != sickcaserules::ClosingModeIndex(before.kiirmodja));
  return c;
}

Stored StoreCorrection(const QSqlDatabase& adat, const platform::sql::ReadCopy& read, const Values& after,
                       const reportingstate::Change& change) {
  using reportingstate::Flag;
  // The age is checked again here and throws before any transaction begins.
  if (!AgeDigits(after.age)) throw std::invalid_argument(kAgeDigitsOnly.toStdString());
  Stored stored;
  // The first key value of the read copy is the row's ID.
  const QVariant id = platform::sql::KeyValues(read.Key()).value(0);
  platform::sql::Transaction tx(adat);
  // FOR UPDATE holds the row until the transaction ends, so nobody can write it between the check
  // below and the update.
  QSqlQuery q = Exec(adat, QStringLiteral("SELECT * FROM tappenz WHERE ID=? FOR UPDATE"), {id});
  if (!q.next()) {
    // The row was deleted meanwhile; returning without Commit leaves the transaction uncommitted.
    stored.outcome = Outcome::Gone;
    return stored;
  }
  // The change and the deletion copy were judged against the row as read: written over another
  // workstation's correction they would send the insurer records of a version nobody sees.
  platform::sql::VerifyUnchanged(adat, read);
  const QSqlRecord row = q.record();
  const Flag current = reportingstate::FlagOf(row.value(QStringLiteral("FLAG")));
  // The insurer flags and the current FLAG, together with the change, decide refusal, the deletion
  // copy and the new flag.
  stored.result = reportingstate::Correct(row.value(QStringLiteral("F_JELENTVE")).toBool(),
                                          row.value(QStringLiteral("M_JELENTVE")).toBool(), current, change);
  if (stored.result.refused) {
    stored.outcome = Outcome::Refused;
    return stored;
  }
  if (stored.result.deletionCopy) {
    platform::sql::RowWriter copy(adat, caserow::kTable);
    // The copy takes every listed column but not ID, so it is inserted as a new row, flagged as
    // owing a deletion.
    for (const char* column : kCopiedColumns) copy.Set(QString::fromLatin1(column), row.value(QString::fromLatin1(column)));
    copy.Set(QStringLiteral("FLAG"), reportingstate::Code(Flag::DeletionOwed));
    copy.Insert();
  }
  // The typed numbers and age as the row takes them; the cared child's TAJ is not shown here.
  caserow::CaseRow corrected = after.row;
  // Precondition: logNumber parses as a whole number, which Checks enforces; the optional is
  // dereferenced without a check.
  corrected.tnaploszam = *sickcaserules::WholeNumber(after.logNumber);
  // An empty or unparsable previous log number is stored as 0.
  corrected.enaploszam = sickcaserules::WholeNumber(after.previousLogNumber).value_or(0);
  corrected.betegkora = PaddedAgeCode(after.age);
  platform::sql::RowWriter w(adat, caserow::kTable);
  caserow::SetAdmission(w, corrected, caserow::CaredChild::Keep);
  caserow::SetClosing(w, corrected, corrected.tvdatum);
  // A letter this program never writes is left as it stands.
  if (stored.result.rowFlag != Flag::Other) w.Set(QStringLiteral("FLAG"), reportingstate::Code(stored.result.rowFlag));
  // The update is tied to the read copy.
  w.Update(read);
  // Commit is reached only on this path; every earlier return ends the transaction without it.
  tx.Commit();
  return stored;
}

}  // namespace casecorrection
