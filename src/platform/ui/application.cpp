#include "platform/ui/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/sql/sql.h"
#include "platform/ui/messages.h"

namespace platform::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { LoadQtTranslations(); }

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

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowUncaught(e);
  }
  return false;
}

void ShowUncaught(const std::exception& e) {
  ShowError(QString::fromUtf8(e.what()), ApplicationTitle());
}

}  // namespace platform::ui
