// Kestrane: creates ("i") or drops ("u") the system's databases and restores their dumps,
// then ends. Exit code 0 after the completion message, 1 after an error message.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "installer/frmmain.h"
#include "platform/settings.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"

namespace {

// Without a screen nobody can close a message box: messages go to standard error instead.
class ConsoleBackend : public platform::ui::Backend {
 public:
  platform::ui::Answer Show(const platform::ui::Message& m) override {
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(m.caption),
                 qUtf8Printable(platform::ui::DisplayText(m.text)));
    return m.defaultAnswer;
  }
  QStringList PickFiles(const platform::ui::FileRequest&) override { return {}; }
  bool IsCtrlHeld() override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
  platform::ui::Application app(argc, argv);
  platform::SetSiteSettingsFileName(QStringLiteral("kestrane.conf"));
  platform::ui::SetApplicationTitle(QStringLiteral("Kestrane"));
  const QString qpa = QGuiApplication::platformName();
  if (qpa == QLatin1String("offscreen") || qpa == QLatin1String("minimal"))
    platform::ui::SetBackend(std::make_unique<ConsoleBackend>());

  frmmain::frmMain = new TfrmMain(app.arguments().mid(1));
  frmmain::frmMain->show();
  QTimer::singleShot(0, frmmain::frmMain, [] {
    const bool ok = frmmain::frmMain->FormShow();
    QCoreApplication::exit(ok ? 0 : 1);
  });
  const int rc = app.exec();
  delete frmmain::frmMain;
  return rc;
}
