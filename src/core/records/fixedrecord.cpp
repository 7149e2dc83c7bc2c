/*
 * Builds fixed-width lines as Windows-1250 bytes, passing every field through Encoded, so widths
 * count encoded bytes rather than QString characters. RecordFile collects the finished lines, ends
 * each with CR LF and writes them in one piece through WriteWhole.
 */
#include "core/records/fixedrecord.h"

#include "core/routines/dates.h"
#include "core/routines/numbers.h"
#include "platform/codepage.h"
#include "platform/privatefile.h"

namespace records {

namespace {
// The field's text in the file's code page, control characters left out.
QByteArray Encoded(const QString& value) {
  QString text;
  text.reserve(value.size());
  // Drops C0 controls below 0x20, DEL and the C1 range 0x80 to 0x9F; for example "Kis\r\nJános"
  // becomes "KisJános".
  for (QChar c : value)
    if (c.unicode() >= 0x20 && c.unicode() != 0x7F && !(c.unicode() >= 0x80 && c.unicode() < 0xA0)) text += c;
  return platform::ToCp1250(text);
}
}  // namespace

FixedRecord::FixedRecord(const QString& tag) : bytes_(Encoded(tag)) {}

QString FixedRecord::Line() const { return platform::FromCp1250(bytes_); }

FixedRecord& FixedRecord::Stored(const QString& value) {
  bytes_ += Encoded(value);
  return *this;
}

FixedRecord& FixedRecord::Stored(const QString& value, int width, const QString& field) {
  const QByteArray bytes = Encoded(value);
  // The check runs on the encoded bytes, after control characters are gone, so it measures exactly
  // what the line receives.
  if (bytes.size() != width)
    throw FieldWidthError(QStringLiteral("A(z) %1 mező értéke („%2”) nem %3 karakter hosszú, így a rekord nem írható.")
                              .arg(field, value)
                              .arg(width));
  bytes_ += bytes;
  return *this;
}

FixedRecord& FixedRecord::Fitted(const QString& value, int width, const QString& field) {
  const QByteArray bytes = Encoded(value);
  if (bytes.size() > width)
    throw FieldWidthError(QStringLiteral("A(z) %1 mező értéke („%2”) hosszabb %3 karakternél, így a rekord nem írható.")
                              .arg(field, value)
                              .arg(width));
  bytes_ += bytes;
  // For example "AB" in a width of 5 appends "AB" and three blanks; a value of exactly the width
  // gets none.
  bytes_ += QByteArray(width - bytes.size(), ' ');
  return *this;
}

FixedRecord& FixedRecord::Padded(const QString& value, int width) {
  // A width of zero or less adds nothing, so no negative fill size is ever computed below.
  if (width <= 0) return *this;
  // Cut after encoding: "Kovács Péter" fits 30 unchanged, while a longer name loses its right end.
  const QByteArray bytes = Encoded(value).left(width);
  bytes_ += bytes;
  bytes_ += QByteArray(width - bytes.size(), ' ');
  return *this;
}

FixedRecord& FixedRecord::Zero(int value, int width) {
  bytes_ += Encoded(merkunit::ZeroPad(value, width));
  return *this;
}

FixedRecord& FixedRecord::Date(const QDate& date) {
  // A null date and the zero date both become eight blanks, the same width as eight digits.
  if (!date.isValid() || date == merkunit::kZeroDate) return Blanks(8);
  bytes_ += Encoded(merkunit::DateDigits(date));
  return *this;
}

FixedRecord& FixedRecord::Blanks(int width) {
  if (width > 0) bytes_ += QByteArray(width, ' ');
  return *this;
}

QByteArray RecordFile::Bytes() const {
  QByteArray out;
  // For example the lines "A" and "B" give "A\r\nB\r\n"; an empty file gives no bytes.
  for (const QByteArray& line : lines_) out += line + "\r\n";
  return out;
}

bool RecordFile::Write(const QString& path) const { return WriteWhole(path, Bytes()); }

bool WriteWhole(const QString& path, const QByteArray& bytes) { return platform::files::WriteWhole(path, bytes); }

}  // namespace records
