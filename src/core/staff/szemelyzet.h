#pragma once
// The practice's doctors (orvosok) with their specialist exams (user_szak) and its nurses
// (apolok): the records the doctors' and nurses' dialogs write, and the nurse-password rules.
#include <QSqlDatabase>
#include <QString>
#include <QVector>

namespace szemelyzet {

struct TDoctorRow {
  int id = 0;  // OrvosID
  QString stamp;
  QString name;
};
struct TExamRow {
  int id = 0;  // user_szak.ID
  QString name;
  int code = 0;
};
struct TExamMaster {
  QString name;  // Szakvizsgak.SZAKVIZSGA
  int code = 0;  // Szakvizsgak.SZAKKOD
};
struct TNurseRow {
  int apid = 0;
  QString name;
  bool hasPassword = false;
};

// Doctors by name; a doctor's exams; the master list of exams (Torzsek). Throw SqlError.
QVector<TDoctorRow> ReadDoctors(const QSqlDatabase& db);
QVector<TExamRow> ReadExams(const QSqlDatabase& db, const QString& stamp);
QVector<TExamMaster> ReadExamMaster(const QSqlDatabase& torzs);
// Stored as typed, empty texts included; returns the new OrvosID.
int AddDoctor(const QSqlDatabase& db, const QString& stamp, const QString& name);
// The doctor's exams stay (a doctor recorded again with the stamp number shows them again).
void DeleteDoctor(const QSqlDatabase& db, int orvosId);
void AddExam(const QSqlDatabase& db, const QString& stamp, const TExamMaster& exam);
void DeleteExam(const QSqlDatabase& db, int id);

QVector<TNurseRow> ReadNurses(const QSqlDatabase& db);

inline const char* const kNameEmpty = "A név nem maradhat üresen.";
inline const char* const kPasswordEmpty = "A jelszó nem lehet üres!";
inline const char* const kPasswordTaken = "Ilyen jelszó már van a rendszerben. Válasszon mást.";

// Whether a password cannot be given to a nurse: it is already a nurse's (her own current one
// included), the practice password or a substitute's password, or exactly a substitute's
// stamp number. Compared as the login compares: surrounding blanks ignored, letter case kept.
bool PasswordTaken(const QSqlDatabase& db, const QString& password);
// Checks and stores; returns the refusal message (empty when stored). Passwords are stored as
// hashes of the text without surrounding blanks; an all-blank one counts as empty.
QString AddNurse(const QSqlDatabase& db, const QString& name, const QString& password);
QString ChangeNursePassword(const QSqlDatabase& db, int apid, const QString& password);
void DeleteNurse(const QSqlDatabase& db, int apid);

}  // namespace szemelyzet
