#pragma once
// Archives that lie about their members, as a damaged or hostile one would.
#include <QByteArray>
#include <QString>

namespace testsupport {

// Writes an archive holding member (stored as it is: no compression, no password) whose local
// and central headers declare only `declared` bytes of it. Fails the running test when the
// archive cannot be made.
void WriteUnderstatedZip(const QString& archive, const QString& member, const QByteArray& body, quint32 declared);

}  // namespace testsupport
