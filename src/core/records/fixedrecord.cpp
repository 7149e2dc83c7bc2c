#include "core/records/fixedrecord.h"

#include "core/routines/dates.h"
#include "core/routines/numbers.h"
#include "platform/codepage.h"
#include "platform/privatefile.h"

namespace records {

FixedRecord& FixedRecord::Stored(const QString& value) {
  line_ += value;
  return *this;
}

FixedRecord& FixedRecord::Padded(const QString& value, int width) {
  if (width > 0) line_ += value.left(width).leftJustified(width, u' ');
  return *this;
}

FixedRecord& FixedRecord::Zero(int value, int width) {
  line_ += merkunit::ZeroPad(value, width);
  return *this;
}

FixedRecord& FixedRecord::Date(const QDate& date) {
  if (!date.isValid() || date == merkunit::kZeroDate) return Blanks(8);
  line_ += merkunit::DateDigits(date);
  return *this;
}

FixedRecord& FixedRecord::Blanks(int width) {
  if (width > 0) line_ += QString(width, u' ');
  return *this;
}

QByteArray RecordFile::Bytes() const {
  QString text;
  for (const QString& line : lines_) text += line + QLatin1String("\r\n");
  return platform::ToCp1250(text);
}

bool RecordFile::Write(const QString& path) const { return WriteWhole(path, Bytes()); }

bool WriteWhole(const QString& path, const QByteArray& bytes) { return platform::files::WriteWhole(path, bytes); }

}  // namespace records
