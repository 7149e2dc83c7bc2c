#pragma once
// Windows-1250 and ISO-8859-2 text, as the practice's files and the latin2 dumps carry it.
#include <QByteArray>
#include <QString>

namespace platform {

QByteArray ToCp1250(const QString& text);
QString FromCp1250(const QByteArray& bytes);
QByteArray ToLatin2(const QString& text);
QString FromLatin2(const QByteArray& bytes);

// Characters the code page lacks become '?'; an unknown code page name throws std::runtime_error.
QByteArray Encode(const QString& text, const char* codePage);
QString Decode(const QByteArray& bytes, const char* codePage);

}  // namespace platform
