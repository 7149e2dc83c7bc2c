// The screen-fit check on titles the style draws: a group box's title and a tab's title whole in
// the room the style gives them (the accents of capitals included), and a column title of two
// lines ("dec.17" over "csütörtök") on a row of its own each.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include "support/screenfit.h"
#include "support/text.h"

namespace {

using testsupport::S;

QStringList Problems(QWidget& form) {
  form.show();
  return testsupport::CheckFitsScreen(&form, {1280, 1024});
}

QString Joined(const QStringList& problems) { return problems.join(u'\n'); }

// The title of a group box is drawn from the top of the room the style gives it, so capitals
// whose accents rise above the font's ascent lose them; the same title as a label above a box
// without one keeps them. A box narrower than its title cuts it.
TEST(ScreenFitTitles, AGroupBoxTitleKeepsItsAccentsAndItsWidth) {
  const QString title = S("FIZIKÁLIS STÁTUSZ 5 ÉVES KORBAN ");
  QWidget form;
  form.setObjectName(QStringLiteral("SheetDlg"));
  auto* layout = new QVBoxLayout(&form);
  auto* box = new QGroupBox(title, &form);
  box->setObjectName(QStringLiteral("StatusBox"));
  box->setLayout(new QVBoxLayout);
  box->layout()->addWidget(new QLabel(S("Súly:")));
  layout->addWidget(box);
  form.resize(600, 200);
  const QFontMetricsF fm(box->font());
  ASSERT_GE(-fm.tightBoundingRect(S("ÁÉ")).top() - fm.ascent(), 0.5) << "the font's accents fit under its ascent";

  QStringList problems = Problems(form);
  ASSERT_EQ(problems.size(), 1) << Joined(problems).toStdString();
  EXPECT_TRUE(problems[0].startsWith(S("QGroupBox StatusBox title \"FIZIKÁLIS STÁTUSZ 5 ÉVES KORBAN \": letters cut ")))
      << problems[0].toStdString();
  EXPECT_TRUE(problems[0].endsWith(S("px at the top"))) << problems[0].toStdString();

  box->setTitle(QString());
  auto* label = new QLabel(title, &form);
  label->setObjectName(QStringLiteral("StatusLabel"));
  layout->insertWidget(0, label);
  EXPECT_EQ(Problems(form), QStringList());

  box->setTitle(S("Súly, magasság és fejkörfogat"));
  box->setMaximumWidth(box->fontMetrics().horizontalAdvance(box->title()) / 2);
  form.layout()->activate();
  problems = Problems(form);
  ASSERT_EQ(problems.size(), 1) << Joined(problems).toStdString();
  EXPECT_TRUE(problems[0].startsWith(S("QGroupBox StatusBox title \"Súly, magasság és fejkörfogat\": text ")))
      << problems[0].toStdString();
}

// A tab whose title does not fit is drawn with "…"; a tab bar shown whole passes.
TEST(ScreenFitTitles, ATabTitleIsWhole) {
  QWidget form;
  form.setObjectName(QStringLiteral("StatusDlg"));
  auto* tabs = new QTabWidget(&form);
  tabs->setObjectName(QStringLiteral("Pages"));
  tabs->addTab(new QWidget, S(" Előző statusok "));
  tabs->addTab(new QWidget, S(" Új status "));
  auto* layout = new QVBoxLayout(&form);
  layout->addWidget(tabs);
  form.resize(600, 200);
  EXPECT_EQ(Problems(form), QStringList());

  tabs->setElideMode(Qt::ElideRight);
  tabs->setUsesScrollButtons(false);
  form.setFixedWidth(tabs->tabBar()->sizeHint().width() / 2);
  const QString problems = Joined(Problems(form));
  EXPECT_TRUE(problems.contains(S("QTabBar qt_tabwidget_tabbar tab \" Előző statusok \": text "))) << problems.toStdString();
}

// A column title of two lines needs a header high enough for both; Qt's own sizing gives it.
TEST(ScreenFitTitles, AColumnTitleOfTwoLinesHasARowForEach) {
  QWidget form;
  form.setObjectName(QStringLiteral("NaptarDlg"));
  QStandardItemModel model(1, 2);
  model.setHorizontalHeaderLabels({S("dec.17\ncsütörtök"), S("dec.18\npéntek")});
  auto* table = new QTableView(&form);
  table->setObjectName(QStringLiteral("Hetinaptar"));
  table->setModel(&model);
  auto* layout = new QVBoxLayout(&form);
  layout->addWidget(table);
  form.resize(600, 300);
  EXPECT_EQ(Problems(form), QStringList());

  table->horizontalHeader()->setFixedHeight(table->horizontalHeader()->fontMetrics().height() + 4);
  const QStringList problems = Problems(form);
  ASSERT_EQ(problems.size(), 1) << Joined(problems).toStdString();
  EXPECT_TRUE(problems[0].startsWith(S("QTableView Hetinaptar column \"dec.17 / csütörtök\": title ")))
      << problems[0].toStdString();
  EXPECT_TRUE(problems[0].contains(S("px high in"))) << problems[0].toStdString();
}

}  // namespace
