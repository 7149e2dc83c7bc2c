// Every service a library registers must be reachable: a key that names no menu item, action,
// routine or help topic is a dialog nobody can open.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QSet>

#include "certificates/register.h"
#include "core/mainwindow/mainmenu.h"
#include "core/register.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "medication/register.h"
#include "patients/register.h"
#include "reports/register.h"
#include "sickpay/register.h"
#include "vaccination/register.h"

namespace {

TEST(ServiceKeysTest, EveryRegisteredKeyNamesARealItemAndNoTwoItemsShareOne) {
  services::Handlers().clear();
  // Every library the program registers at start (src/halvenor/main.cpp).
  RegisterCoreServices();
  RegisterPatientServices();
  RegisterMedicationServices();
  RegisterSickPayServices();
  RegisterCertificateServices();
  RegisterVaccinationServices();
  RegisterReportServices();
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
  services::Handlers().clear();
  services::ShowBetegvalDlg = nullptr;
}

}  // namespace
