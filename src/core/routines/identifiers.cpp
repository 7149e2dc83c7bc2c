/*
 * Formats TAJ numbers for display and checks TAJ numbers and e-mail addresses one character at a
 * time. CheckTaj may show a warning through the platform message box. The other two functions only
 * compute.
 */
#include "core/routines/identifiers.h"

#include "core/merkunit.h"
#include "platform/ui/messages.h"

#include <QRegularExpression>

namespace merkunit {

QString FormatTaj(const QString& taj) {
  const QString t = taj.trimmed();
  // Text that is not nine characters long after trimming comes back as given, untrimmed. "
  // 123456789 " becomes "123 456 789".
  if (t.size() != 9) return taj;
  return t.left(3) + u' ' + t.mid(3, 3) + u' ' + t.mid(6, 3);
}

bool CheckTaj(const QString& taj) {
  if (taj.trimmed().isEmpty()) return true;
  if (taj.trimmed().size() < 9) return false;
  // d is 1-based: d[1]..d[9] hold the nine digits and d[0] is unused, so the weights below are 3
  // for odd positions and 7 for even ones.
  int d[10] = {};
  for (int i = 0; i < 9; ++i) {
    const QChar c = taj.at(i);
    if (c < u'0' || c > u'9') return false;
    d[i + 1] = c.unicode() - u'0';
  }
  if (d[1] == 6 || d[1] == 7 || d[1] == 8) {
    platform::ui::ShowWarning(QString::fromUtf8(kKepzettTajWarning), QStringLiteral("Figyelem!"));
    return true;
  }
  // For 123456788, (1+3+5+7)*3 + (2+4+6+8)*7 = 48 + 140 = 188, and 188 % 10 = 8 = d[9], so the
  // number is valid.
  return ((d[1] + d[3] + d[5] + d[7]) * 3 + (d[2] + d[4] + d[6] + d[8]) * 7) % 10 == d[9];
}

bool CheckEmail(const QString& address) {
  const qsizetype at = address.indexOf(u'@');
  if (at < 0 || address.contains(QStringLiteral(".."))) return false;
  const QString local = address.left(at);
  const QString domain = address.mid(at + 1);
  if (local.isEmpty() || domain.size() < 4) return false;
  const qsizetype dot = domain.indexOf(u'.') + 1;  // 1-based, 0 when there is none
  // Only the first dot of the domain is checked. For "ab.hu", dot = 3 and 2 <= 3 <= 3, so it
  // passes. "abc.h" gives 4 > 3 and is rejected, because its dot falls within the last two
  // characters.
  if (dot < 2 || dot > domain.size() - 2) return false;
  auto allowed = [](const QString& s) {
    for (QChar c : s) {
      const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
                      c == u'-' || c == u'.' || c == u'_';
      if (!ok) return false;
    }
    return true;
  };
  return allowed(local) && allowed(domain);
}

}  // namespace merkunit
