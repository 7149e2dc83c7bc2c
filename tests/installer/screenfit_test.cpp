// Kestrane's windows on the smallest screen a practice has, 1280 x 1024: the frame on the screen
// and every caption whole, with the longest texts they show.
#include <gtest/gtest.h>

#include <QLabel>
#include <functional>
#include <memory>

#include "installer/frmmain.h"
#include "installer/infoablakdlg.h"
#include "support/child.h"
#include "support/screenfit.h"

namespace {

// A form to check, named for the test output, with a function that builds it and sets its caption
// text.
struct InstallerForm {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> open;
};

// Lets gtest print a parameter by its name instead of its raw bytes.
void PrintTo(const InstallerForm& f, std::ostream* os) { *os << f.name; }

std::vector<InstallerForm> Forms() {
  return {
      {"frmMain",
       [] {
         // Built with no parameters; the label is then given its uninstall text.
         auto form = std::make_unique<TfrmMain>(QStringList{});
         testsupport::Child<QLabel>(form, "lblFelirat")->setText(QStringLiteral("Adatbázis struktúra eltávolítása..."));
         return std::unique_ptr<QWidget>(std::move(form));
       }},
      {"InfoablakDlg",
       [] {
         auto form = std::make_unique<TInfoablakDlg>();
         // The label carries a long database name, so its width is part of the check.
         testsupport::Child<QLabel>(form, "Label1")->setText(QStringLiteral("Adatbázis telepítés: halvenor_rendelo_hosszu_nevvel"));
         return std::unique_ptr<QWidget>(std::move(form));
       }},
  };
}

class InstallerScreenFit : public ::testing::TestWithParam<InstallerForm> {};

TEST_P(InstallerScreenFit, FitsTheScreenWithWholeCaptions) {
  std::unique_ptr<QWidget> form = GetParam().open();
  // adjustSize gives the form its preferred size; placed at 0,0 and shown, it is checked against a
  // 1280 x 1024 screen and every problem found is printed.
  form->adjustSize();
  form->move(0, 0);
  form->show();
  const QStringList problems = testsupport::CheckFitsScreen(form.get(), QSize(1280, 1024));
  EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

// Each instance is named after its form.
INSTANTIATE_TEST_SUITE_P(Forms, InstallerScreenFit, ::testing::ValuesIn(Forms()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
