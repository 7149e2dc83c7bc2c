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
#include <QList>
#include <QString>
#include <stdexcept>

namespace records {

// A value taken as stored whose width is not the layout's: writing it would shift every field
// after it, so the record is not made.
class FieldWidthError : public std::runtime_error {
 public:
  explicit FieldWidthError(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString Message() const { return QString::fromUtf8(what()); }
};

// One line, built field by field from left to right. Widths are bytes of the Windows-1250
// text the file holds (a character the code page lacks is one '?'), and control characters
// never reach a field: a line break inside a value would end the record early and start a
// forged one.
class FixedRecord {
 public:
  // The record tag, written as given (tags carry their own trailing blanks).
  explicit FixedRecord(const QString& tag = {});

  // The value as stored: neither filled up nor cut. For a field whose layout leaves its width to
  // the value, and for the layout's own fixed texts.
  FixedRecord& Stored(const QString& value);
  // The value as stored when it has exactly the layout's `width`; otherwise FieldWidthError
  // naming `field`.
  FixedRecord& Stored(const QString& value, int width, const QString& field);
  // The value as stored in a column of `width` characters: blank-filled when shorter (NULL, a
  // shorter code), so the fields after it stay put; a longer value throws FieldWidthError naming
  // `field`, since cutting it would report something other than what is stored.
  FixedRecord& Fitted(const QString& value, int width, const QString& field);
  // Blanks on the right up to width, cut to width.
  FixedRecord& Padded(const QString& value, int width);
  // merkunit::ZeroPad: zeros on the left, only the last `width` digits.
  FixedRecord& Zero(int value, int width);
  // Eight digits yyyymmdd; eight blanks for a missing date (null, or the zero date of a
  // never-set column), which a statutory file must not carry as a real day.
  FixedRecord& Date(const QDate& date);
  FixedRecord& Blanks(int width);

  // The line's bytes (Windows-1250), and the same read back as text.
  const QByteArray& Bytes() const { return bytes_; }
  QString Line() const;
  int Width() const { return static_cast<int>(bytes_.size()); }

 private:
  QByteArray bytes_;
};

// The lines of one file.
class RecordFile {
 public:
  void Add(const FixedRecord& record) { lines_ << record.Bytes(); }
  // Every line followed by CR LF, nothing after the last one.
  QByteArray Bytes() const;
  // Creates or replaces the file (its folder is made when missing). False when it cannot be
  // written completely; then no partial file is left under that name.
  bool Write(const QString& path) const;

 private:
  QList<QByteArray> lines_;
};

// Creates or replaces the file with exactly these bytes, making its folder when missing; written
// aside and renamed, so a full disk or a pulled drive never leaves half a file under the name,
// and readable by the program's user only (platform/privatefile.h). False when it could not be
// written completely.
bool WriteWhole(const QString& path, const QByteArray& bytes);

}  // namespace records
