#pragma once
// How every entry routine runs its modal form. The form is made into the unit's form variable
// (so dialogs opened from it can reach it), `show` runs before it appears (a form whose show step fails or says no is not
// shown), `done` reads what the caller needs before the form goes, an error escaping any of it
// reaches the application's error box, and the form is deleted and its variable cleared
// whatever happened.
//
//   void ShowFooDlg() { modal::Run<TFooDlg>(FooDlg, [] { return new TFooDlg; }); }
//
// A form with a help button wires it in its constructor with WireHelp(this, kHelpContext).
#include <QDialog>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace modal {

// The result Run returns when the form was not shown (its show step said no or failed).
inline constexpr int kNotShown = -1;

// Connects the form's help button (object name "SugoBtn") to the help file at `context`; the
// button is enabled only when some unit opens the help.
void WireHelp(QWidget* form, int context);

// Shows an error that escaped a form: a database error in the application's error box, any
// other as the application shows an uncaught error.
void ReportEscaped(std::exception_ptr error);

template <typename Form>
struct Steps {
  std::function<bool(Form&)> show = {};       // before the form appears; false: it does not
  std::function<int(Form&)> exec = {};        // runs the form; exec() unless given
  std::function<void(Form&, int)> done = {};  // after it closed, with exec's result
};

// Runs the form; returns exec's result, or kNotShown.
template <typename Form>
int Run(Form*& formVariable, const std::function<Form*()>& make, const Steps<Form>& steps = {}) {
  struct Clear {
    Form*& variable;
    ~Clear() { variable = nullptr; }
  } clear{formVariable};
  int result = kNotShown;
  try {
    std::unique_ptr<Form> form(make());
    formVariable = form.get();
    if (steps.show && !steps.show(*form)) return kNotShown;
    result = steps.exec ? steps.exec(*form) : form->exec();
    if (steps.done) steps.done(*form, result);
  } catch (...) {
    ReportEscaped(std::current_exception());
    return kNotShown;
  }
  return result;
}

// Runs a chooser as Run does and returns what its accessor (`chosen`, e.g. &TFooDlg::Chosen)
// gives when the form was accepted; an empty value when it was closed otherwise or not shown.
//
//   std::optional<QDate> ShowFooDlg() { return modal::Choose<TFooDlg>(FooDlg, [] { return new TFooDlg; }, &TFooDlg::Chosen); }
template <typename Form, typename Accessor>
auto Choose(Form*& formVariable, const std::function<Form*()>& make, Accessor chosen, Steps<Form> steps = {}) {
  // A copy: the form is gone when this returns.
  std::decay_t<std::invoke_result_t<Accessor, const Form&>> value{};
  steps.done = [&value, chosen](Form& form, int result) {
    if (result == QDialog::Accepted) value = std::invoke(chosen, std::as_const(form));
  };
  Run(formVariable, make, steps);
  return value;
}

// The show step of a form whose FormShow prepares it.
template <typename Form>
bool FormShow(Form& form) {
  form.FormShow();
  return true;
}

}  // namespace modal
