// Every service a library registers must be reachable: a key that names no menu item, action,
// routine or help topic is a dialog nobody can open.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QSet>

#include "allservices.h"
#include "core/mainwindow/mainmenu.h"
#include "core/servicekeys.h"
#include "core/services.h"

namespace {

TEST(ServiceKeysTest, EveryRegisteredKeyNamesARealItemAndNoTwoItemsShareOne) {
  testsupport::RegisterEveryLibrary();
  QMainWindow window;
  TMainMenu menu(&window);

  QSet<QString> itemKeys;
  QStringList shared;
  for (const QString& name : menu.ItemNames()) {
    const QString key = menu.HandlerOf(name);
    if (key.isEmpty()) continue;
    if (itemKeys.contains(key)) shared << name;
    itemKeys.insert(key);
  }
  EXPECT_TRUE(shared.isEmpty()) << shared.join(u' ').toStdString();

  const QStringList actions = servicekeys::action::All();
  const QStringList sheetActions = servicekeys::action::VisitSheet();
  const QStringList dialogs = servicekeys::dialog::All() + servicekeys::dialog::Neighbours();
  const QStringList routines = servicekeys::routine::All();
  ASSERT_FALSE(services::Handlers().empty());
  for (const auto& [key, handler] : services::Handlers()) {
    EXPECT_TRUE(itemKeys.contains(key) || actions.contains(key) || sheetActions.contains(key) ||
                dialogs.contains(key) || routines.contains(key) || servicekeys::help::IsTopic(key))
        << key.toStdString() << " is registered but nothing runs it";
  }
  // The consultation loop reaches every action through the picker's actions.
  for (const QString& key : actions) {
    bool reached = false;
    for (int a = merkunit::paVisit; a <= merkunit::paPrescribedDrugs; ++a)
      for (bool ambulant : {false, true})
        reached |= mainmenu::ActionHandlerName(static_cast<merkunit::TPickerAction>(a), ambulant) == key;
    EXPECT_TRUE(reached) << key.toStdString();
  }
  testsupport::ForgetEveryLibrary();
}

}  // namespace
