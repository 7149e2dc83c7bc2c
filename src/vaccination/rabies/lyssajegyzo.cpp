/*
 * Checks a rabies-injury protocol for its required answers and fills the protocol's print layout.
 * FirstMissing walks the choice answers in a fixed order and stops at the first gap, so a caller
 * can warn about, and focus, one control at a time. PrepareLyssaJegyzo sets the text variables and
 * prints a fallback text in italics for blank free-text answers. It marks every chosen option by
 * underlining that option's object in the layout. Each index held in the Protocol selects an
 * object by its position in the matching list.
 */
#include "vaccination/rabies/lyssajegyzo.h"

#include "core/routines/dates.h"
#include "platform/report/report.h"

namespace lyssajegyzo {

// A value of -1 means nothing was chosen. Each check returns at once, so only the earliest gap is
// reported: with expModja and tetem both -1, the result is ExposureMode.
std::optional<Missing> FirstMissing(const Protocol& p) {
  auto missing = [](Answer a, const char* text) { return Missing{a, QString::fromUtf8(text)}; };
  if (p.expModja < 0) return missing(Answer::ExposureMode, "Nincs megjelölve az expozíció módja!");
  if (p.borfelulet < 0) return missing(Answer::SkinState, "Nincs megjelölve a bőrfelület állapota!");
  if (p.allatMegf < 0) return missing(Answer::Observable, "Nincs megjelölve az állat megfigyelhetősége!");
  if (p.hatAllatorvos < 0) return missing(Answer::VetNotified, "Nincs megjelölve az állatorvos értesítése!");
  // The reason is required only when the answer is "nem" (kNo, 1); an unanswered allatMegf has
  // already returned above.
  if (p.allatMegf == kNo && p.allatNemFigy < 0)
    return missing(Answer::NotObservableReason, "Nincs megjelölve az, hogy az állat miért nem figyelhető meg!");
  if (p.tetem < 0) return missing(Answer::Carcass, "Nincs megjelölve, hogy a tetem vizsgálatra került-e!");
  // At least one of the two statements must be ticked; this check does not object when both are.
  if (!p.aPont && !p.bPont) return missing(Answer::Vaccination, "Nincs megjelölve, hogy kapjon-e veszettség elleni oltást!");
  return std::nullopt;
}

namespace {

// Underlines the object of the chosen item and no other of the list.
void Underline(platform::report::Report& r, const QStringList& objects, int chosen) {
  // Only the object at index chosen is underlined. With chosen 2 of four objects, only the third
  // is underlined. With -1, or any index outside the list, none is.
  for (int i = 0; i < objects.size(); ++i) r.GetObject(objects[i]).SetUnderline(i == chosen);
}

}  // namespace

platform::report::PreparedReport PrepareLyssaJegyzo(const Protocol& p) {
  auto r = platform::report::Report::Load(QStringLiteral(":/vaccination/rabies/layouts/frxLyssaJegyzo.xml"));
  // "expegyeb" prints only when the mode is "egyéb:" (index 3); with any other mode it prints
  // empty, even if text was typed.
  const std::pair<const char*, QString> variables[] = {
      {"intezmeny", p.intezmeny},
      {"nev", p.nev},
      {"jelen", p.jelen},
      {"keszult", merkunit::FormatDateHu(p.keszult)},
      {"szulido", p.szulido},
      {"cim", p.cim},
      {"expido", merkunit::FormatDateHu(p.expIdo)},
      {"expegyeb", p.expModja == kOtherExposure ? p.expEgyeb : QString()},
      {"korulmeny", p.korulmeny},
      {"sebideje", merkunit::FormatDateHu(p.sebIdeje)},
      {"allatorvos", p.allatorvos},
      {"aomeghiusult", p.aoMeghiusult},
      {"adag", p.adag},
  };
  for (const auto& [name, value] : variables) r->SetVariable(QString::fromLatin1(name), value);
  // A text left empty (or only blanks) prints that there is no information, in italics.
  const std::tuple<const char*, const char*, QString> answers[] = {
      {"exphely", "memExpHely", p.expHely},
      {"expfaja", "memExpFaja", p.allatFaja},
      {"allatgazda", "memAllatgazda", p.allatGazdaja},
      {"erintettho", "memErintettho", p.erintettHo},
  };
  for (const auto& [name, object, value] : answers) {
    // Blanks alone count as empty, so "  " prints kNoInformation. Italics are set both ways, so
    // the flag always follows the current text.
    const bool empty = value.trimmed().isEmpty();
    r->SetVariable(QString::fromLatin1(name), empty ? QString::fromUtf8(kNoInformation) : value);
    r->GetObject(QString::fromLatin1(object)).SetItalic(empty);
  }
  Underline(*r, {QStringLiteral("memHarapas"), QStringLiteral("memKArmolas"), QStringLiteral("memBenyalazas"),
                 QStringLiteral("memExpModEgyeb")},
            p.expModja);
  const QStringList bodyParts = {QStringLiteral("memFej"), QStringLiteral("memVall"), QStringLiteral("memKAr"),
                                 QStringLiteral("memKez"), QStringLiteral("memTorzs"), QStringLiteral("MemAV")};
  // Body parts are underlined independently: object i follows bodyParts[i]. The list order must
  // therefore match kBodyParts and the six-element array.
  for (int i = 0; i < bodyParts.size(); ++i) r->GetObject(bodyParts[i]).SetUnderline(p.bodyParts[i]);
  Underline(*r, {QStringLiteral("memBorEp"), QStringLiteral("memBorSerult")}, p.borfelulet);
  const QStringList wound = {QStringLiteral("memFeluletes"), QStringLiteral("memMelyrehato"),
                             QStringLiteral("memEgyszeres"), QStringLiteral("memTobbsz"),
                             QStringLiteral("memKiskit"),    QStringLiteral("memKiterj")};
  // The six wound objects follow the three pairs of kWoundProperties in order, each word
  // underlined on its own flag.
  for (int i = 0; i < wound.size(); ++i) r->GetObject(wound[i]).SetUnderline(p.wound[i]);
  Underline(*r, {QStringLiteral("memAMegfI"), QStringLiteral("memAMegfN")}, p.allatMegf);
  Underline(*r, {QStringLiteral("memAErtesitI"), QStringLiteral("memAErtesitN")}, p.hatAllatorvos);
  Underline(*r,
            {QStringLiteral("memIsmeretlen"), QStringLiteral("memNemAzon"), QStringLiteral("memElkoborolt"),
             QStringLiteral("memElhullott"), QStringLiteral("memKiirtottak")},
            p.allatNemFigy);
  Underline(*r, {QStringLiteral("memTetemI"), QStringLiteral("memTetemN")}, p.tetem);
  // Statement a) runs on over two more objects around the doses' blank.
  for (const char* a : {"memApont", "memApont2", "memApont3"}) r->GetObject(QString::fromLatin1(a)).SetUnderline(p.aPont);
  // b) is underlined whenever a) is not. For a protocol that passed FirstMissing, that means b)
  // was ticked.
  r->GetObject(QStringLiteral("memBpont")).SetUnderline(!p.aPont);
  platform::report::PreparedReport prepared = r->Prepare();
  prepared.copies = p.copies;
  return prepared;
}

}  // namespace lyssajegyzo
