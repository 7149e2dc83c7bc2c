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

Message Warning(const QString& text) {
  return {text, sickcaserules::kWarningCaption, platform::ui::Icon::Warning, platform::ui::Buttons::Ok,
          platform::ui::Answer::Ok};
}
Message Warning(const char* text) { return Warning(QString::fromUtf8(text)); }

// Kinds other than at-risk pregnancy refuse the pregnancy codes "O2600" to "O3690", read as the
// letter O and a number of four digits.
bool PregnancyNumber(const QString& code) {
  bool ok = false;
  const int n = code.mid(1, 4).toInt(&ok);
  return ok && code.startsWith(u'O') && n >= 2600 && n <= 3690;
}

}  // namespace

Values FromRow(const QSqlRecord& row) {
  Values v;
  v.tnev = Text(row, "TNEV");
  v.tkio = Text(row, "TKIO");
  v.betegneme = Text(row, "BETEGNEME");
  v.betegkora = Text(row, "BETEGKORA");
  v.tvdatum = row.value(QStringLiteral("TVDATUM")).toDate();
  v.tptaj = Text(row, "TPTAJ");
  v.tpjellege = Text(row, "TPJELLEGE");
  v.felvmodja = Text(row, "FELVMODJA");
  v.tdg = Text(row, "TDG");
  v.tnaploszam = Text(row, "TNAPLOSZAM");
  const int previous = row.value(QStringLiteral("ENAPLOSZAM")).toInt();
  v.enaploszam = previous >= 1 ? QString::number(previous) : QString();
  const QDate closing = row.value(QStringLiteral("TKIDATUM")).toDate();
  if (closing.isValid()) v.tkidatum = closing;
  v.kiirmodja = Text(row, "KIIRMODJA");
  v.ev = row.value(QStringLiteral("Ev")).toInt();
  return v;
}

platform::sql::ReadCopy ShownCopy(const QSqlRecord& row) {
  std::vector<platform::sql::GuardedColumn> columns = sickcasereaders::ShownCaseColumns();
  columns.push_back({QStringLiteral("BETEGNEME"), QStringLiteral("Beteg neme")});
  columns.push_back({QStringLiteral("BETEGKORA"), QStringLiteral("Beteg kora")});
  return platform::sql::ReadCopy::FromRecord(QStringLiteral("tappenz"), {{QStringLiteral("ID"), row.value(QStringLiteral("ID"))}},
                                             row, columns);
}

QString AgeCode(const QString& typed) {
  const QString t = typed.trimmed();
  return t.size() < 2 ? (QStringLiteral("00") + t).right(2) : t;
}

bool AgeDigits(const QString& typed) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
  return digits.match(typed.trimmed()).hasMatch();
}

std::vector<Check> Checks(const Values& v) {
  std::vector<Check> checks;
  const auto refuse = [&](bool failed, const char* text, Field focus) {
    if (failed) checks.push_back({false, Warning(text), focus});
    return failed;
  };
  if (refuse(v.tkidatum && v.tvdatum >= *v.tkidatum,
             "A keresőképesség dátuma nem lehet a táppénzre vételnél korábbi sem azzal megegyező!", Field::ClosingDate))
    return checks;
  if (refuse(v.betegneme != QLatin1String("1") && v.betegneme != QLatin1String("2"), "A nem értéke 1 vagy 2 lehet!",
             Field::Sex))
    return checks;
  bool whole = false;
  v.betegkora.trimmed().toInt(&whole);
  if (refuse(!whole, "A megadott kor nem egész szám!", Field::Age)) return checks;
  if (!AgeDigits(v.betegkora)) {
    checks.push_back({false, Warning(kAgeDigitsOnly), Field::Age});
    return checks;
  }
  // An empty or broken log number would leave the row half-edited: refused before anything.
  if (refuse(!sickcaserules::WholeNumber(v.tnaploszam), "A naplószám csak egész szám lehet!", Field::LogNumber))
    return checks;
  const int kind = v.tpjellege.toInt();
  const QString code = v.tdg.trimmed().toUpper();
  if (refuse(kind >= 1 && kind <= 8 && PregnancyNumber(code), "A BNO kód nem felel meg a táppénz jellegének!", Field::Bno))
    return checks;
  if (kind == 9 && !PregnancyNumber(code))
    checks.push_back({true,
                      {QStringLiteral("Biztosan ezt a BNO-t szeretné rögzíteni veszélyeztetett terhességhez?"),
                       sickcaserules::kWarningCaption, platform::ui::Icon::Warning, platform::ui::Buttons::YesNo,
                       platform::ui::Answer::No},
                      Field::Bno});
  return checks;
}

reportingstate::Change ChangeOf(const Values& before, const Values& after) {
  reportingstate::Change c;
  c.taj = after.tptaj != before.tptaj;
  c.logNumber = sickcaserules::WholeNumber(after.tnaploszam) != sickcaserules::WholeNumber(before.tnaploszam);
  c.admission = after.tvdatum != before.tvdatum || after.tdg != before.tdg || after.felvmodja != before.felvmodja ||
                after.tpjellege != before.tpjellege || c.taj || c.logNumber || after.betegneme != before.betegneme ||
                AgeCode(after.betegkora) != before.betegkora;
  c.closing = after.tkidatum &&
              (!before.tkidatum || *after.tkidatum != *before.tkidatum ||
               sickcaserules::ClosingModeIndex(after.kiirmodja) != sickcaserules::ClosingModeIndex(before.kiirmodja));
  return c;
}

Stored StoreCorrection(const QSqlDatabase& adat, const platform::sql::ReadCopy& read, const Values& after,
                       const reportingstate::Change& change) {
  using reportingstate::Flag;
  if (!AgeDigits(after.betegkora)) throw std::invalid_argument(kAgeDigitsOnly.toStdString());
  Stored stored;
  const QVariant id = platform::sql::KeyValues(read.Key()).value(0);
  platform::sql::Transaction tx(adat);
  QSqlQuery q = Exec(adat, QStringLiteral("SELECT * FROM tappenz WHERE ID=? FOR UPDATE"), {id});
  if (!q.next()) {
    stored.outcome = Outcome::Gone;
    return stored;
  }
  // The change and the deletion copy were judged against the row as read: written over another
  // workstation's correction they would send the insurer records of a version nobody sees.
  platform::sql::VerifyUnchanged(adat, read);
  const QSqlRecord row = q.record();
  const Flag current = reportingstate::FlagOf(row.value(QStringLiteral("FLAG")));
  stored.result = reportingstate::Correct(row.value(QStringLiteral("F_JELENTVE")).toBool(),
                                          row.value(QStringLiteral("M_JELENTVE")).toBool(), current, change);
  if (stored.result.refused) {
    stored.outcome = Outcome::Refused;
    return stored;
  }
  if (stored.result.deletionCopy) {
    platform::sql::RowWriter copy(adat, QStringLiteral("tappenz"));
    for (const char* column : kCopiedColumns) copy.Set(QString::fromLatin1(column), row.value(QString::fromLatin1(column)));
    copy.Set(QStringLiteral("FLAG"), reportingstate::Code(Flag::DeletionOwed));
    copy.Insert();
  }
  platform::sql::RowWriter w(adat, QStringLiteral("tappenz"));
  w.Set(QStringLiteral("TNEV"), after.tnev)
      .Set(QStringLiteral("TKIO"), after.tkio)
      .Set(QStringLiteral("BETEGNEME"), after.betegneme)
      .Set(QStringLiteral("BETEGKORA"), AgeCode(after.betegkora))
      .Set(QStringLiteral("TVDATUM"), after.tvdatum)
      .Set(QStringLiteral("TPTAJ"), after.tptaj)
      .Set(QStringLiteral("TPJELLEGE"), after.tpjellege)
      .Set(QStringLiteral("FELVMODJA"), after.felvmodja)
      .Set(QStringLiteral("TDG"), after.tdg)
      .Set(QStringLiteral("TNAPLOSZAM"), *sickcaserules::WholeNumber(after.tnaploszam))
      .Set(QStringLiteral("ENAPLOSZAM"), sickcaserules::WholeNumber(after.enaploszam).value_or(0))
      .Set(QStringLiteral("Ev"), after.ev);
  if (after.tkidatum) {
    w.Set(QStringLiteral("TKIDATUM"), *after.tkidatum)
        .Set(QStringLiteral("TNAPOK"), after.tvdatum.daysTo(*after.tkidatum))
        .Set(QStringLiteral("KIIRMODJA"), after.kiirmodja);
  } else {
    w.Set(QStringLiteral("TKIDATUM"), QVariant(QMetaType(QMetaType::QDate)))
        .Set(QStringLiteral("TNAPOK"), 0)
        .Set(QStringLiteral("KIIRMODJA"), QStringLiteral(" "));
  }
  // A letter this program never writes is left as it stands.
  if (stored.result.rowFlag != Flag::Other) w.Set(QStringLiteral("FLAG"), reportingstate::Code(stored.result.rowFlag));
  w.Update(read);
  tx.Commit();
  return stored;
}

}  // namespace casecorrection
