#pragma once
// A table of forms to open on the practice's screens: each form on 1280 x 1024, the main ones also
// on 1366 x 768, laid out against that screen as the program lays it out.
#include <QPixmap>
#include <QRect>
#include <QtGlobal>
#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>

#include "core/routines/forms.h"
#include "support/screenfit.h"

namespace testsupport {

struct FormCase {
  const char* name;
  bool main;  // also on 1366 x 768
  // Makes the form and shows it as the program does, against merkunit::WorkArea().
  std::function<std::unique_ptr<QWidget>()> open;
};

// Test names and failure messages show the form's name.
inline void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

// The problems of the form on each of its screens, each line headed by the screen's size.
inline QStringList FormProblemsOnItsScreens(const FormCase& c) {
  QList<QSize> screens{{1280, 1024}};
  if (c.main) screens.push_back({1366, 768});
  QStringList problems;
  for (const QSize& screen : screens) {
    merkunit::SetWorkArea(QRect(QPoint(0, 0), screen));
    std::unique_ptr<QWidget> form = c.open();
    const QString where = QStringLiteral("%1x%2 %3: ").arg(screen.width()).arg(screen.height()).arg(QLatin1String(c.name));
    if (!form) {
      problems << where + QStringLiteral("the form did not open");
      continue;
    }
    for (const QString& p : CheckFitsScreen(form.get(), screen)) problems << where + p;
    // A folder in HALVENOR_FORM_PICTURES receives each form as it was checked, to look at.
    const QString pictures = qEnvironmentVariable("HALVENOR_FORM_PICTURES");
    if (!pictures.isEmpty())
      form->grab().save(QStringLiteral("%1/%2-%3x%4.png")
                            .arg(pictures, QLatin1String(c.name))
                            .arg(screen.width())
                            .arg(screen.height()));
    form->hide();
  }
  merkunit::SetWorkArea({});
  return problems;
}

}  // namespace testsupport
