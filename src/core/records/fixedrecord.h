#pragma once
// Fixed-width text records of the statutory files sent to the health-insurance fund and the
// authorities: fields follow each other without separators, lines end in CR LF, the file is
// Windows-1250. Every statutory writer builds its lines here, so padding and dates come out
// the same in all of them.
//
//   records::FixedRecord r(QStringLiteral("BK_1011 "));
//   r.Stored(taj).Zero(karton, 5).Date(birth).Padded(name, 30);
//   file.Add(r);
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace records {

// One line, built field by field from left to right.
class FixedRecord {
 public:
  // The record tag, written as given (tags carry their own trailing blanks).
  explicit FixedRecord(const QString& tag = {}) : line_(tag) {}

  // The value as stored: neither filled up nor cut.
  FixedRecord& Stored(const QString& value);
  // Blanks on the right up to width, cut to width.
  FixedRecord& Padded(const QString& value, int width);
  // merkunit::ZeroPad: zeros on the left, only the last `width` digits.
  FixedRecord& Zero(int value, int width);
  // Eight digits yyyymmdd; eight blanks for a missing date (null, or the zero date of a
  // never-set column), which a statutory file must not carry as a real day.
  FixedRecord& Date(const QDate& date);
  FixedRecord& Blanks(int width);

  const QString& Line() const { return line_; }
  int Width() const { return static_cast<int>(line_.size()); }

 private:
  QString line_;
};

// The lines of one file.
class RecordFile {
 public:
  void Add(const FixedRecord& record) { lines_ << record.Line(); }
  void Add(const QString& line) { lines_ << line; }
  const QStringList& Lines() const { return lines_; }
  // Every line followed by CR LF, nothing after the last one; Windows-1250 (a character the
  // code page lacks becomes '?').
  QByteArray Bytes() const;
  // Creates or replaces the file (its folder is made when missing). False when it cannot be
  // written completely; then no partial file is left under that name.
  bool Write(const QString& path) const;

 private:
  QStringList lines_;
};

// Creates or replaces the file with exactly these bytes, making its folder when missing; written
// aside and renamed, so a full disk or a pulled drive never leaves half a file under the name,
// and readable by the program's user only (platform/privatefile.h). False when it could not be
// written completely.
bool WriteWhole(const QString& path, const QByteArray& bytes);

}  // namespace records
