#pragma once
// The rules of the nursing sheet: the minutes of a visit, the checks before the sheet closes,
// the visits as edited and not yet saved, and the nursing documentation printout. Widget-free.
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

#include "platform/report/prepared.h"
#include "sickpay/nursing/nursingstore.h"

namespace nursingsheet {

inline const char* const kNoDate = "Meg kell adni a látogatás dátumát!";
inline const char* const kNoType = "Be kell jelölni az ápolási tevékenység típusát!";
inline const char* const kCheckCaption = "Hiba!";

// The whole minutes between arrival and departure, in whichever order they were typed; none
// while either time is missing or 00:00.
std::optional<int> VisitMinutes(const QTime& arrival, const QTime& departure);

// The first visit, in the sheet's order, that cannot be kept, with its message.
struct Failure {
  int index = 0;
  QString message;
};
std::optional<Failure> FirstFailure(const std::vector<nursingstore::Visit>& visits);

// The visits of one sheet as the nurse edits them: changes are held until the sheet is saved.
class VisitCache {
 public:
  void Reset(std::vector<nursingstore::Visit> visits);
  const std::vector<nursingstore::Visit>& Visits() const { return visits_; }
  int Count() const { return static_cast<int>(visits_.size()); }
  const nursingstore::Visit& At(int index) const { return visits_[index]; }
  // The visit to change; it is saved with the others.
  nursingstore::Visit& Edit(int index);
  void Append(nursingstore::Visit visit);
  void Remove(int index);
  // The visits changed since they were read or saved.
  std::vector<nursingstore::Visit> Pending() const;
  // The visits of Pending() as SaveVisits left them: nothing is pending any more, and each
  // holds its row as written.
  void MarkSaved(const std::vector<nursingstore::Visit>& saved);

 private:
  std::vector<nursingstore::Visit> visits_;
  std::vector<bool> changed_;
};

// frxAplap: the sheet's texts and one row a visit.
struct SheetHeader {
  QString nev;
  QString taj;
  QString dg;
  QString indok;
  QString vege;
  QString ertekeles;
  QString ossz;
};
platform::report::PreparedReport PrepareAplap(const SheetHeader& header,
                                              const std::vector<nursingstore::Visit>& visits);

}  // namespace nursingsheet
