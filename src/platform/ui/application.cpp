#include "platform/ui/application.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMargins>
#include <QTranslator>
#include <algorithm>
#include <cmath>

#include "platform/sql/sql.h"
#include "platform/ui/messages.h"
#include "platform/ui/workwindow.h"

namespace platform::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  LoadQtTranslations();
  TrackWorkWindows(this);
}

bool LoadQtTranslations() {
  // Qt's own texts (standard buttons, file dialogs, context menus) in Hungarian, whatever the
  // machine's language; without the translation package they stay as Qt wrote them.
  auto* translator = new QTranslator(qApp);
  if (translator->load(QLocale(QLocale::Hungarian, QLocale::Hungary), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(translator))
    return true;
  delete translator;
  return false;
}

void MakeRoomForAccents(QLabel* label) {
  static const char* const kRoom = "halvenorAccentRoom";
  const int before = label->property(kRoom).toInt();
  const QFontMetricsF fm(label->font());
  const qreal rise = -fm.tightBoundingRect(QStringLiteral("ÁÉÍÓÖŐÚÜŰ")).top() - fm.ascent();
  const int room = std::max(0, int(std::ceil(rise)));
  if (room == before) return;
  QMargins margins = label->contentsMargins();
  margins.setTop(margins.top() - before + room);
  label->setContentsMargins(margins);
  label->setProperty(kRoom, room);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange)
    if (auto* label = qobject_cast<QLabel*>(receiver)) MakeRoomForAccents(label);
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowUncaught(e);
  }
  return false;
}

void ShowUncaught(const std::exception& e) {
  // A value the database would not take is the user's to mend, wherever it was not caught.
  if (dynamic_cast<const platform::sql::RefusedValue*>(&e))
    ShowWarning(QString::fromUtf8(e.what()), ApplicationTitle());
  else
    ShowError(QString::fromUtf8(e.what()), ApplicationTitle());
}

}  // namespace platform::ui
