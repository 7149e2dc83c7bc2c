#pragma once
// The referral and certificate templates (table beutsabl): an addressee and letter for a
// referral, a text for a certificate, each under a name that may be empty. Readers and writers
// only; the referral dialog and the template maintenance dialogs call them.
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace beutsablstore {

// Kinds as stored in tipus (the document kinds of beutalo that have templates).
enum class TemplateKind { Referral = 0, Certificate = 2 };

struct Template {
  int id = 0;
  TemplateKind kind = TemplateKind::Referral;
  QString name;    // SABLONNEV
  QString cel;     // the addressee; a certificate template has none
  QString szoveg;  // the letter or the certificate's text
};

// The templates of a kind by name.
std::vector<Template> List(const QSqlDatabase& adat, TemplateKind kind);
// Appends a template (its id is ignored); returns the new id.
int Append(const QSqlDatabase& adat, const Template& t);
// Changes the name, addressee and text of the template `read` (as the list showed it) to
// those of `t`, while the row still holds what was read; platform::sql::WriteConflict (nothing
// written) when another workstation changed or deleted it meanwhile.
void Update(const QSqlDatabase& adat, const Template& read, const Template& t);
void Delete(const QSqlDatabase& adat, int id);

}  // namespace beutsablstore
