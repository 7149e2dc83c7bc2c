/*
 * Checks the permanent list's rows in order when the dialog closes and stops at the first that
 * fails, returning its row and the field to put the cursor on. Each row goes through diagnosis,
 * months and entitlement checks, then recommendation rules chosen by FAJTA and by whether the
 * entitlement is raised support. Corrections it makes (an upper-cased BNO, cleared or computed
 * recommendation fields) are written into the grid and saved at once through SaveRow, with read
 * updated so the dialog's later stores build on them. When the user answers No to a missing-data
 * question, the row passes without that data.
 */
#include "medication/permanent/closingwalk.h"

#include "medication/gyogyunit.h"
#include "medication/permanent/javkontroll.h"
#include "medication/permanent/permanentreaders.h"
#include "medication/permanent/permanentrules.h"
#include "platform/ui/messages.h"

namespace closingwalk {

using platform::ui::Answer;
using platform::ui::Buttons;
using platform::ui::Icon;

namespace {

const QString kCr = QStringLiteral("\r");

QString F(const char* name) { return QString::fromLatin1(name); }

// An empty text returns the failure without a message box.
Result Fail(int row, const QString& field, const QString& text) {
  if (!text.isEmpty()) platform::ui::MessageBox(text, kCaption, Icon::Warning, Buttons::Ok);
  return {false, row, field};
}

// True when the user wants to type the missing data now.
bool AskMissing(const QString& gynev, const QString& what) {
  // Yes is the default button. Yes makes the caller return the row as failed with no further
  // message; No lets the walk go on.
  return platform::ui::MessageBox(gynev + kCr + what + kCr + QStringLiteral("Beírja most a hiányzó adatot?"),
                                  QStringLiteral("Hiányzó adat"), Icon::Warning, Buttons::YesNo,
                                  Answer::Yes) == Answer::Yes;
}

void ClearRecommendation(platform::ui::GridModel& rows, int r) {
  // Empties all four recommendation fields in the grid; the caller saves.
  for (const char* f : {"JAVKELT", "JAVPECSET", "JAVDAT", "JAVERV"}) rows.SetValue(r, F(f), QVariant());
}

}  // namespace

Result Walk(platform::ui::GridModel& rows, QVector<QSqlRecord>& read, gyogyunit::Prescription& rx) {
  using namespace permanent;
  for (int r = 0; r < rows.RowCount(); ++r) {
    auto value = [&](const char* f) { return rows.Value(r, F(f)); };
    // Writes the row as the grid now holds it over its stored copy and keeps the result in read,
    // so a second save in the same row writes over the first.
    auto save = [&] { read[r] = SaveRow(read.value(r), rows.Record(r)); };
    const QString gynev = value("GYNEV").toString();
    const int fajta = value("FAJTA").toInt();
    const QString ttt = value("TTT").toString();

    // 1. Diagnosis.
    const QString bno = value("BNO").toString().trimmed().toUpper();
    if (bno.isEmpty() || !BnoExists(bno)) return Fail(r, F("BNO"), kBadBno);
    // For example, " i10" becomes "I10", is checked, and because it differs from the typed text it
    // is written back and saved.
    if (bno != value("BNO").toString()) {
      rows.SetValue(r, F("BNO"), bno);
      save();
    }
    // 2. Months.
    const double months = Number(value("HANYHAVI"));
    // Months are compared as numbers, so only exactly 1, 2 or 3 pass; 1.5 fails.
    if (months != 1 && months != 2 && months != 3) return Fail(r, F("HANYHAVI"), kBadMonths);
    // 3. Entitlement.
    const QString jogcim = value("JOGCIM").toString();
    if (!IsKnownJogcim(jogcim)) return Fail(r, F("JOGCIM"), kBadJogcim);
    // 4, 5. Public healthcare and occupational accident.
    if (jogcim == QStringLiteral("Kgy") && fajta >= 1 && fajta <= 3 && KgyFlag(fajta, ttt) != QLatin1String("I"))
      return Fail(r, F("JOGCIM"), gynev + kCr + kNotAllowed);
    if (jogcim == QStringLiteral("Üzemi") && UbFlag(ttt) != QLatin1String("I"))
      return Fail(r, F("JOGCIM"), gynev + kCr + kNotAllowed);

    // Reset for each row, so a limit left on rx by an earlier row's check never reaches step 9 of
    // this row.
    rx.RecommendationValidityMonths = 0;
    QDate javkelt = DateOf(value("JAVKELT"));
    const QString javpecset = value("JAVPECSET").toString().trimmed();
    const int javerv = static_cast<int>(Number(value("JAVERV")));
    const bool raised = IsRaisedSupport(jogcim);
    // 6. Drugs and formulas: the doctor's right decides whether a recommendation is needed.
    if ((fajta == 1 || fajta == 2) && raised) {
      // A product the check does not find is not allowed, whatever the previous row gave.
      const javkontroll::Result check = javkontroll::Jav_kontroll(rx, fajta, jogcim, ttt);
      if (!check.checked || !check.rights.allowed) return Fail(r, F("JOGCIM"), gynev + kCr + kNotAllowed);
      const JavRights& k = check.rights;
      // Direct right only: a typed recommendation is dropped, and javkelt is cleared so the later
      // steps treat the row as having no date.
      if (k.direct && !k.byRecommendation && javkelt.isValid()) {
        platform::ui::MessageBox(gynev + kCr + QStringLiteral("Ezt Ön felírhatja Eü. támogatással, nem kell hozzá javaslat!") +
                                     kCr + QStringLiteral("A beírt javaslati adatokat töröljük."),
                                 QStringLiteral("Figyelem"), Icon::Warning, Buttons::Ok);
        ClearRecommendation(rows, r);
        save();
        javkelt = QDate();
      } else if (k.byRecommendation && !k.direct && (!javkelt.isValid() || javpecset.isEmpty())) {
        if (AskMissing(gynev, QStringLiteral("Hiányzik a javaslat kelte vagy a javaslattevő pecsétszáma.")))
          return {false, r, javkelt.isValid() ? F("JAVPECSET") : F("JAVKELT")};
      } else if (k.byRecommendation && k.direct && javkelt.isValid() && javpecset.isEmpty()) {
        if (AskMissing(gynev, QStringLiteral("Hiányzik a javaslattevő pecsétszáma.")))
          return {false, r, F("JAVPECSET")};
      }
    }
    // 7. Medical aids.
    if (fajta == 3) {
      if (raised) {
        const javkontroll::Result check = javkontroll::Jav_kontroll(rx, fajta, jogcim, ttt);
        if (!check.checked || !check.rights.allowed) return Fail(r, F("JOGCIM"), gynev + kCr + kNotAllowed);
        if (!javkelt.isValid() || javpecset.isEmpty()) {
          if (AskMissing(gynev, QStringLiteral("Hiányzik a javaslat kelte vagy a javaslattevő pecsétszáma.")))
            return {false, r, javkelt.isValid() ? F("JAVPECSET") : F("JAVKELT")};
        }
      }
      // The end date is computed only with a positive validity; JAVERV 0 leaves JAVDAT as it is.
      if (javkelt.isValid() && javerv > 0) {
        rows.SetValue(r, F("JAVDAT"), RecommendationEnd(javkelt, javerv));
        save();
      }
    }
    // 8. Magistral items.
    if (fajta == 4 && raised && javkelt.isValid()) {
      if (javerv == 0 || javpecset.isEmpty()) {
        if (AskMissing(gynev,
                       QStringLiteral("Hiányzik a javaslat érvényességi ideje vagy a javaslattevő pecsétszáma.")))
          return {false, r, javerv == 0 ? F("JAVERV") : F("JAVPECSET")};
      }
      // Also reached after a No to the question, so JAVDAT is computed even with JAVERV 0.
      rows.SetValue(r, F("JAVDAT"), RecommendationEnd(javkelt, javerv));
      save();
    }
    // 9. The end within the limit the rights allow.
    if (javkelt.isValid() && rx.RecommendationValidityMonths != 0) {
      const int limit = rx.RecommendationValidityMonths;
      // A refused validity fails the row with the limit in its message; otherwise a valid end from
      // CheckValidity replaces the JAVDAT that steps 7 or 8 set.
      const ValidityCheck v = CheckValidity(javkelt, javerv, limit);
      if (v.refused)
        return Fail(r, F("JAVERV"),
                    gynev + kCr + QStringLiteral("A javaslat érvényessége maximum ") + QString::number(limit) +
                        QStringLiteral(" hónap lehet!"));
      if (v.end.isValid()) {
        rows.SetValue(r, F("JAVDAT"), v.end);
        save();
      }
    }
    // 10. Without a date nothing of the recommendation is kept.
    if (!javkelt.isValid()) {
      bool any = false;
      for (const char* f : {"JAVKELT", "JAVPECSET", "JAVDAT", "JAVERV"}) any = any || !value(f).isNull();
      // Only a row still holding some recommendation value is cleared and saved, so rows already
      // empty cause no write.
      if (any) {
        ClearRecommendation(rows, r);
        save();
      }
    }
  }
  // Reached only when every row has passed.
  return {};
}

}  // namespace closingwalk
