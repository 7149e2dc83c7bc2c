/*
 * Prints and records the ticked permanent medication rows as prescriptions. Run walks the grid
 * rows whose PRINTELNI is ticked and resets the shared Prescription for each one. For each row it
 * then reads the master row, settles the entitlement (asking where the card or recommendation
 * rules conflict), fills the form fields, and hands the copies to rxcopies::IssuePrescription.
 * That function's callbacks prepare, print and store each copy. Hooks supply printing, the waiting
 * note, the memo and the therapy text; a hook that is missing disables its step. rx's item kind is
 * restored at the end.
 */
#include "medication/permanent/allgyogyprint.h"

#include <QCoreApplication>
#include <algorithm>
#include <QTextEdit>

#include "core/currentpatient.h"
#include "core/logger.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "medication/gyogyunit.h"
#include "medication/permanent/javkontroll.h"
#include "medication/permanent/permanentreaders.h"
#include "medication/permanent/permanentrules.h"
#include "medication/prescription/rxcopies.h"
#include "medication/prescription/rxformreaders.h"
#include "medication/selection/drugchoice.h"
#include "core/adatok.h"
#include "patients/betegsql.h"
#include "platform/ui/messages.h"

namespace allgyogyprint {

using platform::ui::Answer;
using platform::ui::Buttons;
using platform::ui::Icon;
namespace g = gyogyunit;

namespace {

const QString kCr = QStringLiteral("\r");
// Field names are passed as Latin-1 C strings.
QString F(const char* name) { return QString::fromLatin1(name); }
QString DateText(const QDate& d) { return d.toString(QStringLiteral("yyyy.MM.dd")); }

// The default button is Yes. The function returns true only for a Yes answer.
bool Ask(const QString& text, const QString& caption) {
  return platform::ui::MessageBox(text, caption, Icon::Warning, Buttons::YesNo, Answer::Yes) == Answer::Yes;
}

void SetEntitlement(gyogyunit::Prescription& rx, const permanent::Entitlement& e) {
  rx.RxEntitlementCode = e.code;
  rx.EntitlementNumber = e.number;
}

void SetKgyFields(gyogyunit::Prescription& rx) {
  rx.RxTickKgy = QStringLiteral("X");
  // The validity text is set only for a valid date. Otherwise it stays as cleared in step 1.
  if (rx.RxPatientKgyValidUntil.isValid()) rx.RxKgyValidityText = DateText(rx.RxPatientKgyValidUntil);
  rx.RxKgyText = permanent::KgyNumberText(rx.RxPatientKgyNumber);
}

void AddLine(QTextEdit* memo, const QString& line) {
  // A null memo skips the line, so Run also works without an Rp memo.
  if (memo) drugchoice::AppendPlainLine(memo, line);
}

}  // namespace

Outcome Run(platform::ui::GridModel& rows, gyogyunit::Prescription& rx, bool recordOnly, const Visit& visit,
            const Hooks& hooks, const QDate& today) {
  using namespace permanent;
  Outcome outcome;
  if (hooks.wait) hooks.wait(kCheckingText);
  // A database error stops the run: the note, which stays on top of everything, goes with it.
  struct EndWait {
    const Hooks& hooks;
    bool ended = false;
    // The flag keeps the explicit call at the end and the destructor from clearing the note twice.
    void operator()() {
      if (!ended && hooks.wait) hooks.wait(QString());
      ended = true;
    }
    ~EndWait() { (*this)(); }
  } endWait{hooks};
  // Processing pending events lets the waiting note appear before the database work starts.
  QCoreApplication::processEvents();
  // An earlier prescription of the visit stays recorded: the run only ever sets the flag.
  bool writtenThisRun = false;
  const int betegId = currentpatient::Get().CurrentPatientId;
  // The TAJ is read once, and only for EU-card patients; step 18 uses it.
  const QString patientTaj = rx.PatientHasEuCard ? betegsql::Taj(adatok->Adat(), betegId) : QString();
  // Each row overwrites RxItemKind, so the value is restored after the loop.
  const itemkind::ItemKind savedKind = rx.RxItemKind;

  for (int r = 0; r < rows.RowCount(); ++r) {
    if (!platform::ui::GridModel::IsTicked(rows.Value(r, F("PRINTELNI")))) continue;
    auto value = [&](const char* f) { return rows.Value(r, F(f)); };
    const int fajta = value("FAJTA").toInt();
    // FAJTA indexes kKinds: 1 is a drug, 2 a formula, 3 a medical aid and 4 a magistral recipe.
    // Any other value is counted as skipped without a message.
    if (fajta < 1 || fajta > 4) {
      ++outcome.rowsSkipped;
      continue;
    }
    const QString ttt = value("TTT").toString();
    const QString gynev = value("GYNEV").toString();
    const QString jogcim = value("JOGCIM").toString();
    const QString bno = value("BNO").toString();
    const QString signat = value("SIGNAT").toString();
    const QString adagegyseg = value("adagegyseg").toString();
    const double hanyszor = Number(value("hanyszor"));
    const double mennyi = Number(value("mennyi"));
    // The cast truncates, so 2.7 packages become 2.
    const int packages = static_cast<int>(Number(value("PRINTMENNY")));
    const int copies = static_cast<int>(Number(value("PRINTHAVI")));
    const QDate javkelt = DateOf(value("JAVKELT"));
    const QDate javdat = DateOf(value("JAVDAT"));
    const QString javpecset = value("JAVPECSET").toString();
    const bool drugOrFormula = fajta == 1 || fajta == 2;

    // 1. A clean state for the item.
    g::ClearRxItemFields(rx);
    // The card texts are cleared here so that a previous item's card never carries over.
    rx.RxKgyText.clear();
    rx.RxKgyValidityText.clear();
    if (hooks.resetFormSwitches) hooks.resetFormSwitches();
    rx.RxItemSupported = true;
    rx.PermanentItemKind = static_cast<quint32>(fajta);
    using itemkind::ItemKind;
    static constexpr ItemKind kKinds[] = {ItemKind::None, ItemKind::Drug, ItemKind::Formula, ItemKind::MedicalAid,
                                          ItemKind::Magistral};
    // Index 0 of kKinds is never reached, because FAJTA 1 to 4 was checked above.
    rx.RxItemKind = kKinds[fajta];

    // 2-4. The master row and whether the item goes on a public-healthcare card.
    bool kgyAllowed = false;
    QSqlRecord drug;
    if (drugOrFormula) {
      drug = ReadDrugRow(ttt);
      if (drug.isEmpty()) {
        platform::ui::MessageBox(gynev + QStringLiteral("-t") + kCr +
                                     QStringLiteral("nem találom az aktuális gyógyszeradatbázisban.") + kCr +
                                     QStringLiteral("Törölje az állandó gyógyszerekből, majd vegye fel újra."),
                                 QStringLiteral("Hiba!"), Icon::Warning, Buttons::Ok);
        ++outcome.rowsSkipped;
        continue;
      }
      // A NORM_TIP of "NT" marks the item as unsupported, and a KGY of "I" allows the card. The
      // debug line is logged only for unsupported codes that start with "21".
      rx.RxItemSupported = drug.value(F("NORM_TIP")).toString() != QLatin1String("NT");
      kgyAllowed = drug.value(F("KGY")).toString() == QLatin1String("I");
      if (ttt.startsWith(QLatin1String("21")) && !rx.RxItemSupported)
        ulogger::LogLine(ulogger::Debug, QStringLiteral("ALLGY nem támogatott: TTT:") + ttt +
                                             QStringLiteral(", qGyogy2.ttt: ") + drug.value(F("OEP_TTT")).toString() +
                                             QStringLiteral(", mitir: ") +
                                             QString::fromUtf8(itemkind::LogName(rx.RxItemKind)));
    } else if (fajta == 3) {
      // A missing aid row gives an empty KGY, so the card is not allowed.
      const QSqlRecord aid = rxform::ReadMasterRow(Tgyogyadat::Query::qGyse, ttt);
      kgyAllowed = aid.value(F("KGY")).toString() == QLatin1String("I");
    } else {
      // A magistral recipe goes on a valid card as the prescription form allows it, never with
      // the previous item's answer.
      kgyAllowed = true;
    }

    // 5. Heading.
    rx.RxHeadingText = HeadingText(fajta, value("EGYSEG").toString(), ttt, gynev, packages);

    // 6-9. Entitlement.
    Entitlement e = EntitlementOrGeneral(jogcim);
    // Three checks run in order. Without a valid card the entitlement falls back to general. For
    // items 1 to 3 that the card does not cover, it also falls back to general. A general item
    // that the card would cover can be switched, which writes Kgy back to the permanent list and
    // to the grid cell. Magistral recipes skip the last two checks.
    if (e == kKgy && !rx.PatientKgyValid) {
      platform::ui::MessageBox(QStringLiteral("A betegnek nincs érvényes közgyógy. igazolványa, ezért a") + kCr + gynev +
                                   QStringLiteral("-t általános jogcímmel írom fel."),
                               QStringLiteral("Hiba!"), Icon::Warning, Buttons::Ok);
      e = kGeneral;
    }
    if (e == kKgy && fajta <= 3 && !kgyAllowed) {
      platform::ui::MessageBox(QStringLiteral("Ez nem írható közgyógy.-ra, ezért a") + kCr + gynev +
                                   QStringLiteral("-t általános jogcímmel írom fel."),
                               QStringLiteral("Hiba!"), Icon::Warning, Buttons::Ok);
      e = kGeneral;
      kgyAllowed = false;
    }
    if (e == kGeneral && fajta <= 3 && rx.PatientKgyValid && kgyAllowed) {
      if (platform::ui::MessageBox(gynev + QStringLiteral(" írható közgyógyra is.") + kCr +
                                       QStringLiteral("Átállítsuk közgyógy.-ra az állandó gyógyszerekben?"),
                                   QStringLiteral("Figyelem!"), Icon::Question, Buttons::YesNo,
                                   Answer::Yes) == Answer::Yes) {
        e = kKgy;
        SetJogcimKgy(value("ID").toInt());
        rows.SetValue(r, F("JOGCIM"), QStringLiteral("Kgy"));
      }
    }
    // This uses the entitlement as settled by the card questions above.
    const bool raised = e.code == QLatin1String("003") || e.code == QLatin1String("002");
    // The recommendation check of the permanent list: asks only where the doctor needs one.
    auto needsRecommendation = [&] {
      javkontroll::Jav_kontroll(rx, fajta, jogcim, ttt);
      return (fajta != 3 && !rx.EuRightDirect) || (fajta == 3 && rx.PermanentEntitlementAllowed);
    };
    // 10. Missing recommendation.
    if (raised && !(javkelt.isValid() && !javpecset.isEmpty()) && needsRecommendation()) {
      if (!Ask(gynev + QStringLiteral(" - ehhez") + kCr +
                   QStringLiteral("hiányzik a javaslat kelte vagy a javaslattevő pecsétszáma.") + kCr +
                   QStringLiteral("Ennek ellenére kinyomtassuk?"),
               QStringLiteral("Hiányzó adat"))) {
        ++outcome.rowsSkipped;
        continue;
      }
    }
    // 11. Expired recommendation.
    if (raised && javdat.isValid() && today > javdat && needsRecommendation()) {
      if (!Ask(QStringLiteral("A ") + gynev + kCr + QStringLiteral("szakorvosi javaslata lejárt.") + kCr +
                   QStringLiteral("Ennek ellenére kiemelt támogatással írjuk?"),
               QStringLiteral("Lejárt javaslat!")))
        // The card only for a product it covers.
        e = rx.PatientKgyValid && kgyAllowed ? kKgy : kGeneral;
    }

    // 12. Date, diagnosis and the entitlement's tick.
    rx.RxDateText = DateText(visit.date);
    rx.RxBno = bno;
    // Each of these codes sets its own tick. Any other code ticks nothing.
    if (e.code == QLatin1String("ALT")) rx.RxTickNorm = QStringLiteral("X");
    if (e.code == QLatin1String("002")) rx.RxTickKiemelt = QStringLiteral("X");
    if (e.code == QLatin1String("003")) rx.RxTickEmelt = QStringLiteral("X");
    if (e.code == QLatin1String("991")) rx.RxTickEgyedi = QStringLiteral("X");
    if (e.code == QLatin1String("005")) rx.RxTickUzemi = QStringLiteral("X");
    // 13, 14. The public-healthcare card.
    if (e == kKgy) SetKgyFields(rx);
    // A card holder with a raised entitlement for a product the card covers also gets the card
    // fields, and e becomes WithKgy(e).
    if (rx.PatientKgyValid && (e.code == QLatin1String("003") || e.code == QLatin1String("002")) && kgyAllowed) {
      SetKgyFields(rx);
      e = WithKgy(e);
    }
    SetEntitlement(rx, e);
    // 15. The recommendation.
    static const QStringList kRecommended{QStringLiteral("002"), QStringLiteral("003"), QStringLiteral("011"),
                                          QStringLiteral("012")};
    // The recommendation's date and stamp are filled for 002, 003, 011 and 012, and always for
    // aids.
    if (kRecommended.contains(e.code) || fajta == 3) {
      if (javkelt.isValid()) rx.RxRecommendationDateText = DateText(javkelt);
      rx.RxRecommendationStamp = javpecset;
    }
    // 16. Journal number.
    rx.RxJournalNumber = fajta == 3 ? value("Javnaplo").toString()
                                    : QStringLiteral("0") + merkunit::JournalNumber(visit.serial, visit.date);
    // 17. Extra barcode.
    const int nicheId = drug.value(F("NICHE_ID")).toInt();
    // Aids and magistral recipes get nine zeros and quantity 0. Negative package counts are
    // clamped to 0.
    rx.RxBarcodeProductCode = drugOrFormula ? BarcodeProductCode(fajta, ttt, nicheId) : QStringLiteral("000000000");
    rx.RxBarcodeQuantity = drugOrFormula ? static_cast<quint16>(std::max(packages, 0)) : 0;
    // 18. European health-insurance card.
    if (rx.PatientHasEuCard) {
      rx.RxKgyValidityText = QStringLiteral("EUCARD");
      rx.RxKgyText = rx.RxPatientCitizenship + QLatin1Char(' ') + patientTaj;
      rx.RxPatientTaj.clear();
    }

    // 19. One prescription per month.
    int days = 0;
    if (drugOrFormula)
      days = SupplyDays(drug.value(F("ADAGMOD")).toString(), Number(drug.value(F("ADAG_MENNY"))), packages, hanyszor,
                        mennyi);
    bool skipped = false;
    rxcopies::Issue issue;
    issue.copies = copies;
    issue.days = days;
    issue.print = !recordOnly;
    issue.prepare = [&](int copy) {
      rx.RxSuppliedText.clear();
      if (hooks.rpmemo) hooks.rpmemo->clear();
      if (fajta == 4) {
        if (!hooks.magistral || !hooks.magistral(gynev)) {
          platform::ui::MessageBox(QStringLiteral("Nem találom a magisztrális receptet!"), QStringLiteral("Hiba"),
                                   Icon::Warning, Buttons::Ok);
          skipped = true;
          return false;
        }
        AddLine(hooks.rpmemo, QStringLiteral("DS: ") + signat);
        rx.RxItemText = QStringLiteral("DS: ") + signat;
      } else {
        QString name = gynev;
        // The NICHE description replaces the name only for drugs with a niche id whose barcode
        // product code does not start with "11".
        if (fajta == 1 && !rx.RxBarcodeProductCode.startsWith(QLatin1String("11")) && nicheId > 0) {
          const QString leiras = NicheDescription(nicheId);
          // A NICHE row that is gone leaves the item's own name, never an empty prescription.
          if (!leiras.isNull()) name = leiras + QStringLiteral(" (") + gynev + QLatin1Char(')');
        }
        AddLine(hooks.rpmemo, name);
        rx.RxItemText = ItemText(hanyszor, mennyi, adagegyseg, signat);
        if (drugOrFormula)
          rx.RxSuppliedText = SuppliedText(copy, copies, days, Number(drug.value(F("OEP_FAB"))), visit.date);
      }
      return true;
    };
    // What did not print is not stored either.
    issue.printCopy = [&] { return hooks.print && hooks.print(rx); };
    if (fajta == 3 && hooks.printDeclaration)
      issue.afterPrint = [&] {
        if (Ask(QStringLiteral("Nyomtassuk a vény hátuljára a szükséges nyilatkozatot?") + kCr +
                    QStringLiteral("Ha igen, tegye be megfordítva a nyomtatóba a megírt vényt."),
                QStringLiteral("Nyilatkozat nyomtatása")))
          hooks.printDeclaration();
      };
    // Each stored copy marks the visit, sets writtenThisRun and inserts one recept row. The name
    // is cut to 50 characters. Magistral recipes are stored with the code "maginev" and quantity
    // 1. Aids get "S" and every other item "G". naplokotet is the character at index 4 of
    // naploszam, or empty if naploszam is shorter.
    issue.storeCopy = [&] {
      openvisit::MarkPrescriptionWritten();
      writtenThisRun = true;
      ReceptRow rec;
      rec.betegId = betegId;
      rec.rpdatum = visit.date;
      rec.naplokotet = visit.naploszam.mid(4, 1);
      rec.rsorszam = visit.serial;
      rec.rporvos = merkunit::CurrentDoctorStamp;
      rec.jogcim = rx.RxEntitlementCode;
      rec.bno = bno;
      rec.gysznev = gynev.left(50);
      rec.ttt = fajta == 4 ? QStringLiteral("maginev") : ttt;
      rec.gyfsJel = fajta == 3 ? QStringLiteral("S") : QStringLiteral("G");
      rec.gyszmenny = fajta == 4 ? 1 : packages;
      InsertRecept(rec);
      ++outcome.copiesStored;
    };
    // The therapy text is appended only when both therapy hooks exist.
    if (hooks.therapyText && hooks.setTherapyText)
      issue.appendTherapy = [&] { hooks.setTherapyText(TherapyText(hooks.therapyText(), gynev, rx.RxItemText)); };
    rxcopies::IssuePrescription(issue);
    if (skipped) ++outcome.rowsSkipped;
  }

  // The loop overwrote RxItemKind for every row, so the caller's value comes back here.
  rx.RxItemKind = savedKind;
  // The note is cleared before the closing message, which appears only when this run stored at
  // least one copy.
  endWait();
  QCoreApplication::processEvents();
  if (writtenThisRun) platform::ui::MessageBox(kDoneText, QString(), Icon::Information, Buttons::Ok);
  return outcome;
}

}  // namespace allgyogyprint
