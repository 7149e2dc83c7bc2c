/*
 * Builds one dose's notice and issues it. IssueNotice calls NoticeOf, which combines the current
 * patient, the mother's maiden name read from adat, and the route and site lists read from torzs
 * into a Notice through NoticePatientOf and NoticeFor. PrepareOltlap fills the frxOltlap layout
 * with that notice on the referral page setup. The result is printed, or exported to PdfPath and
 * handed to the mail client by SendMailWithAttachment. When a notice is e-mailed from the visit
 * sheet, the open visit's note is extended as well.
 */
#include "vaccination/card/vaccinationnotice.h"

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/printplace.h"
#include "patients/betegsql.h"
#include "platform/filenames.h"
#include "platform/privatefile.h"
#include "platform/programdir.h"
#include "patients/visit/openvisit.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "vaccination/card/vaccinationrules.h"
#include "vaccination/card/vaccinereaders.h"

namespace vaccinationnotice {

// Reads the mother's maiden name and both code lists on every call; the patient is always the
// current one, whatever row is passed.
Notice NoticeOf(const QSqlDatabase& adat, const QSqlDatabase& torzs, const QSqlRecord& dose) {
  const currentpatient::Patient& p = currentpatient::Get();
  return NoticeFor(NoticePatientOf(p, betegsql::MotherMaidenName(adat, p.CurrentPatientId)), dose,
                   vaccinereaders::ReadRoutes(torzs), vaccinereaders::ReadSites(torzs));
}

NoticePatient NoticePatientOf(const currentpatient::Patient& patient, const QString& mother) {
  return {patient.CurrentPatientName, patient.BirthDateText(), patient.CurrentPatientTaj.trimmed(),
          patient.CurrentPatientAddress, mother};
}

Notice NoticeFor(const NoticePatient& patient, const QSqlRecord& dose, const std::vector<vaccinereaders::Code>& routes,
                 const std::vector<vaccinereaders::Code>& sites) {
  Notice n;
  n.neve = patient.neve;
  n.szuldatum = patient.szuldatum;
  // The TAJ arrives trimmed from NoticePatientOf and is formatted only here.
  n.taj = merkunit::FormatTaj(patient.taj);
  n.lakcim = patient.lakcim;
  n.anyja = patient.anyja;
  n.datum = merkunit::DisplayDateHu(dose.value(QStringLiteral("datum")).toDate());
  n.oltas = dose.value(QStringLiteral("oltoanyag")).toString();
  n.gysz = dose.value(QStringLiteral("gyariszam")).toString();
  // The stored route and site codes become texts through the lists read from torzs.
  n.modja = vaccinereaders::TextOf(routes, dose.value(QStringLiteral("oltasbeadasModja")).toString());
  n.helye = vaccinereaders::TextOf(sites, dose.value(QStringLiteral("oltasbeadasHelye")).toString());
  n.stamp = dose.value(QStringLiteral("oltoorvos")).toString();
  // The doctor is the one whose stamp is stored with the dose, not the current user; the practice
  // address and phone come from the operator globals.
  n.orvosnev = merkunit::DoctorNameByStamp(n.stamp);
  n.praxiscim = merkunit::OperatorAddress;
  n.tel = merkunit::OperatorPhone;
  return n;
}

platform::report::PreparedReport PrepareOltlap(const Notice& n, bool emailed, const PageSetup& setup) {
  auto report = platform::report::Report::Load(QStringLiteral(":/vaccination/card/layouts/frxOltlap.xml"));
  // Only Page1's left and top margins and its orientation follow setup; the other margins stay as
  // the layout has them.
  platform::report::Page& page = report->GetPage(QStringLiteral("Page1"));
  page.margins.setLeft(setup.marginLeft);
  page.margins.setTop(setup.marginTop);
  page.landscape = setup.landscape;
  // The names must match the layout's variables, accents included; the last four differ between
  // printed and e-mailed notices, and the printed signature line is 38 dots.
  const std::pair<const char*, QString> variables[] = {
      {"neve", n.neve},
      {"szuldatum", n.szuldatum},
      {"taj", n.taj},
      {"lakcim", n.lakcim},
      {"anyja", n.anyja},
      {"dátum", n.datum},
      {"oltás", n.oltas},
      {"gysz", n.gysz},
      {"módja", n.modja},
      {"helye", n.helye},
      {"orvosnév", n.orvosnev},
      {"praxiscim", n.praxiscim},
      {"tel", n.tel},
      {"pH", emailed ? QString() : QStringLiteral("pH.")},
      {"vonal", emailed ? n.orvosnev : QString(38, u'.')},
      {"aláírás", emailed ? n.stamp : QStringLiteral("aláírás")},
      {"alsósor", emailed ? QStringLiteral("(Az értesítő tartalma megegyezik a szoftverben rögzített adatokkal.)")
                          : QString()},
  };
  for (const auto& [name, value] : variables) report->SetVariable(QString::fromUtf8(name), value);
  return report->Prepare();
}

QString PdfPath(const QString& patientName) {
  // Depends only on the patient's name, so every notice of one patient is written to the same
  // path.
  return platform::ProgramDir() + QStringLiteral("jelentes/oltás_") + platform::FileNamePart(patientName) +
         QStringLiteral(".pdf");
}

QString MailSubject(const QString& patientName) { return QStringLiteral("Oltási értesítő - ") + patientName; }

QString MailBody(const QString& doctorName) {
  return QStringLiteral("T. Címzett!\n\nCsatolva a tárgyban jelzett beteg oltási értesítője.\n\nÜdvözlettel\n") +
         doctorName;
}

bool SendMailWithAttachment(const QString& to, const QString& subject, const QString& body, const QString& path) {
  if (platform::desktop::OfferMail({to, subject, body, path})) return true;
  platform::ui::ShowError(QString::fromUtf8(kMailFailed), QString::fromUtf8(vaccinationrules::kErrorCaption));
  return false;
}

bool IssueNotice(const QSqlRecord& dose, bool emailed, merkunit::Thonnan honnan) {
  const Notice notice = NoticeOf(adatok->Adat(), adatok->Torzs(), dose);
  const platform::report::PreparedReport report =
      PrepareOltlap(notice, emailed, printplace::PageFor(printplace::Printout::Referral));
  // A printed notice returns Print's result at once; nothing is written to disk and the visit note
  // is left unchanged.
  if (!emailed) return platform::report::Print(report, printplace::PrintOptionsFor(printplace::Printout::Referral));
  const QString name = currentpatient::Get().CurrentPatientName;
  const QString path = PdfPath(name);
  // A failed export shows the path and returns false before any mail is offered or note is added.
  if (!platform::report::ExportPdf(report, path)) {
    platform::ui::ShowError(platform::files::NotWrittenText(QString::fromUtf8(kPdfFailed) + path, path),
                            QString::fromUtf8(vaccinationrules::kErrorCaption));
    return false;
  }
  // The mail is signed with the current doctor's name, while the notice itself names the dose's
  // doctor.
  const bool taken = SendMailWithAttachment({}, MailSubject(name), MailBody(merkunit::CurrentDoctorName), path);
  // The visit notes the notice whatever the mail client did: its PDF is made and stays in the
  // folder, to be sent by other means when no client took it.
  if (honnan == merkunit::fromRendel && openvisit::SheetOpen())
    openvisit::SetText(openvisit::Text::Note, openvisit::TextOf(openvisit::Text::Note) + QString::fromUtf8(kSentNote));
  // False when no mail client took the PDF, even though the visit note may already have been
  // extended.
  return taken;
}

}  // namespace vaccinationnotice
