/*
 * Reads and writes the doctors, their exams and the nurses through platform::sql::Exec with bound
 * parameters. Columns are read by name through Field. A nurse's password is stored only as a hash
 * of the trimmed text. PasswordTaken checks it against the login data read by loginrules: every
 * nurse's password, the practice password, and each substitute's password and stamp.
 */
#include "core/staff/szemelyzet.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/login/loginrules.h"
#include "core/login/passwords.h"
#include "platform/sql/sql.h"

namespace szemelyzet {
namespace {
using platform::sql::Exec;

QVariant Field(const QSqlQuery& q, const char* name) {
  // A column missing from the result gives an invalid QVariant, which reads as 0 or an empty
  // string instead of failing.
  const int i = q.record().indexOf(QString::fromLatin1(name));
  return i < 0 ? QVariant() : q.value(i);
}
}  // namespace

QVector<TDoctorRow> ReadDoctors(const QSqlDatabase& db) {
  QSqlQuery q = Exec(db, QStringLiteral("select * from orvosok order by orvosnev"));
  QVector<TDoctorRow> rows;
  while (q.next())
    rows.push_back({Field(q, "OrvosID").toInt(), Field(q, "Pecsetszam").toString(),
                    Field(q, "Orvosnev").toString()});
  return rows;
}

QVector<TExamRow> ReadExams(const QSqlDatabase& db, const QString& stamp) {
  // Exams belong to a stamp number, so they outlive the doctor row that carried it.
  QSqlQuery q = Exec(db, QStringLiteral("select * from user_szak where pecsetszam=?"), {stamp});
  QVector<TExamRow> rows;
  while (q.next())
    rows.push_back({Field(q, "ID").toInt(), Field(q, "szakvizsga").toString(),
                    Field(q, "szakkod").toInt()});
  return rows;
}

QVector<TExamMaster> ReadExamMaster(const QSqlDatabase& torzs) {
  QSqlQuery q = Exec(torzs, QStringLiteral("select * from Szakvizsgak"));
  QVector<TExamMaster> rows;
  while (q.next()) rows.push_back({Field(q, "SZAKVIZSGA").toString(), Field(q, "SZAKKOD").toInt()});
  return rows;
}

int AddDoctor(const QSqlDatabase& db, const QString& stamp, const QString& name) {
  QSqlQuery q = Exec(db, QStringLiteral("Insert into orvosok (Pecsetszam, Orvosnev) Values (?, ?)"),
                     {stamp, name});
  // An invalid id, if the driver gives none, becomes 0.
  return q.lastInsertId().toInt();
}

void DeleteDoctor(const QSqlDatabase& db, int orvosId) {
  Exec(db, QStringLiteral("delete from orvosok where OrvosID=?"), {orvosId});
}

void AddExam(const QSqlDatabase& db, const QString& stamp, const TExamMaster& exam) {
  Exec(db, QStringLiteral("insert into user_szak (pecsetszam, szakvizsga, szakkod) values (?, ?, ?)"),
       {stamp, exam.name, exam.code});
}

void DeleteExam(const QSqlDatabase& db, int id) {
  Exec(db, QStringLiteral("delete from user_szak where ID=?"), {id});
}

QVector<TNurseRow> ReadNurses(const QSqlDatabase& db) {
  QSqlQuery q = Exec(db, QStringLiteral("select * from apolok order by nev"));
  QVector<TNurseRow> rows;
  while (q.next())
    rows.push_back({Field(q, "apid").toInt(), Field(q, "nev").toString(),
                    !passwords::IsBlank(Field(q, "jelszo").toString())});
  return rows;
}

bool PasswordTaken(const QSqlDatabase& db, const QString& password) {
  // Matched trimmed, as the login matches; " abc" and "abc" are the same password.
  const QString p = password.trimmed();
  for (const loginrules::TNurseLogin& n : loginrules::ReadNurses(db))
    if (passwords::Matches(p, n.password)) return true;
  const loginrules::TPracticeLogin practice = loginrules::ReadPracticeLogin(db);
  if (passwords::Matches(p, practice.password)) return true;
  for (const loginrules::TSubstitute& s : practice.substitutes)
    if (passwords::Matches(p, s.password) || (!s.stamp.isEmpty() && password == s.stamp)) return true;
  return false;
}

QString AddNurse(const QSqlDatabase& db, const QString& name, const QString& password) {
  // Checked in this order, so an empty name is reported even when the password is also empty or
  // taken.
  if (name.isEmpty()) return QString::fromUtf8(kNameEmpty);
  if (passwords::IsBlank(password)) return QString::fromUtf8(kPasswordEmpty);
  if (PasswordTaken(db, password)) return QString::fromUtf8(kPasswordTaken);
  // Called before every insert or update of a hash.
  passwords::EnsurePasswordColumns(db);
  Exec(db, QStringLiteral("Insert into apolok (nev, jelszo) Values (?, ?)"),
       {name, passwords::HashPassword(password.trimmed())});
  return {};
}

QString ChangeNursePassword(const QSqlDatabase& db, int apid, const QString& password) {
  if (passwords::IsBlank(password)) return QString::fromUtf8(kPasswordEmpty);
  // The nurse's own current password also counts as taken, so setting the same one again is
  // refused.
  if (PasswordTaken(db, password)) return QString::fromUtf8(kPasswordTaken);
  passwords::EnsurePasswordColumns(db);
  Exec(db, QStringLiteral("update apolok set jelszo=? where apid=?"),
       {passwords::HashPassword(password.trimmed()), apid});
  return {};
}

void DeleteNurse(const QSqlDatabase& db, int apid) {
  Exec(db, QStringLiteral("delete from apolok where apid=?"), {apid});
}

}  // namespace szemelyzet
