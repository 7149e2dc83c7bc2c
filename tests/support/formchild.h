#pragma once
// A form's widget by its object name, for tests: the widgets of a Designer form are private, so a
// test reaches them as a user would find them, by name. A missing or differently typed widget
// fails the test at once (the exception ends the test case with the name in its message).
#include <gtest/gtest.h>

#include <QObject>
#include <stdexcept>
#include <string>

namespace testsupport {

template <typename T>
T* Child(const QObject* form, const char* name) {
  T* child = form ? form->findChild<T*>(QLatin1String(name)) : nullptr;
  if (!child) {
    const std::string what = std::string("the form has no ") + T::staticMetaObject.className() + " named " + name;
    ADD_FAILURE() << what;
    throw std::runtime_error(what);
  }
  return child;
}

template <typename T>
T* Child(const QObject& form, const char* name) {
  return Child<T>(&form, name);
}

}  // namespace testsupport
