/*
 * Provides the two non-template helpers of modal.h: wiring a form's help button and reporting an
 * exception that escaped a modal form.
 */
#include "core/modal.h"

#include <QAbstractButton>

#include "core/servicekeys.h"
#include "core/services.h"
#include "platform/sql/sql.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"

namespace modal {

// A form without a SugoBtn child is left unchanged. The topic is computed once and captured by
// value for the click handler.
void WireHelp(QWidget* form, int context) {
  auto* button = form->findChild<QAbstractButton*>(QStringLiteral("SugoBtn"));
  if (!button) return;
  const QString topic = servicekeys::help::Topic(context);
  button->setEnabled(services::Has(topic));
  QObject::connect(button, &QAbstractButton::clicked, form, [topic] { services::Run(topic); });
}

// Rethrows to sort the error by type. The handlers are tried in order: a RefusedValue becomes a
// warning, another SqlError an error, and anything not derived from std::exception a generic
// message.
void ReportEscaped(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const platform::sql::RefusedValue& e) {
    platform::ui::ShowWarning(e.Message(), platform::ui::ApplicationTitle());
  } catch (const platform::sql::SqlError& e) {
    platform::ui::ShowError(e.Message(), platform::ui::ApplicationTitle());
  } catch (const std::exception& e) {
    platform::ui::ShowUncaught(e);
  } catch (...) {
    platform::ui::ShowError(QStringLiteral("Ismeretlen hiba történt."), platform::ui::ApplicationTitle());
  }
}

}  // namespace modal
