#pragma once
// The statistics office's OSAP 1021 questionnaire as a file: the answers of the form, the checks
// before it is written, its name and its XML text. Widget-free.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace osapfile {

// These belong to one year's questionnaire (the office's form for the 2016 data); a new form
// from the office brings a new id and deadline together.
inline const QString kQuestionnaireId = QStringLiteral("137189");
inline const QDate kDeadline{2017, 2, 15};

enum class ServedFor { Adults = 1, AdultsAndChildren = 2, Children = 3 };
enum class PracticeType { Own = 1, Substituted = 2, Vacant = 3 };

struct Settlement {
  QString postcode;
  QString town;
  bool surgery = false;
};

// The fourteen rows of registered patients: men, women, total.
using PeopleRow = std::array<QString, 3>;
inline constexpr int kPeopleRows = 14;

struct Questionnaire {
  // Chapter 0: who reports.
  QString m003g;  // the office's register number of the operator
  QString m005;   // county code
  QString nevG;
  QString irsz;
  QString szcim;
  QString mf265;  // the practice's service code
  QString jhnev, jbeosztas, jtelefon, jemail;
  QString knev, ktelefon, kemail;
  QString megjegyzes;  // the remark as typed, lines separated by '\n'
  int seconds = 0;     // time spent filling in
  int referenceYear = 0;

  // Chapter 1: the service at the end of the year.
  QString mf282;
  bool male = false;
  PracticeType practiceType = PracticeType::Own;
  QString mf101;  // stamp number
  QString mf283, mf284, mf285, mf291;
  QString mf080;
  QDate vacantSince;           // with PracticeType::Vacant
  bool substituteFullTime = false;
  ServedFor servedFor = ServedFor::AdultsAndChildren;
  int mf288 = 3;               // 1..8
  bool territorial = true;
  int mf287 = 1;               // 1..3, with a territorial obligation
  QString mf173 = QStringLiteral("20");
  QString mf174 = QStringLiteral("20");
  QString softwareCode;        // "35" paediatric edition, "36" otherwise
  QString editionName;
  QString versionText;
  std::vector<Settlement> settlements;

  // Chapter 2: traffic, nursing and registered patients.
  QString feca230, feca231, feca232, feca233, feca234;
  QString feca219;
  QString feca222, feca223, feca224, feca225, feca226;
  QString feca237, feca236, feca235;
  std::array<PeopleRow, kPeopleRows> people;
};

// The messages of the checks that fail, in the order the form lists them.
QStringList Problems(const Questionnaire& q);
// What the error box shows for them.
QString ProblemsText(const QStringList& problems);

// "adat_1021_" + the reference year's two digits + "_" + the service code + ".xml".
QString FileName(int referenceYear, const QString& providerCode);

// The remark's lines joined by CR; a line holding a blank, a control character or a double
// quote in double quotes (inner quotes doubled); one empty line as "".
QString RemarkValue(const QString& text);

// The questionnaire's XML document (UTF-8, with its declaration); every text escaped as XML
// requires. `namespaceUri`: the office's questionnaire namespace. Empty when a text cannot be
// written as UTF-8 (a lone surrogate), with the item that held it in `failedItem`.
QByteArray Xml(const Questionnaire& q, const QString& namespaceUri, QString* failedItem = nullptr);

// Whether text is a host name: dot-separated labels of letters, digits and inner hyphens.
bool IsHostName(const QString& text);

}  // namespace osapfile
