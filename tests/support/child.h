#pragma once
// A form's widget by its object name, for tests: form widgets are private to their forms, so a
// test reaches one as the layout names it. A missing or differently typed widget fails the test
// at once, naming the widget.
#include <QObject>
#include <QString>
#include <memory>
#include <stdexcept>

namespace testsupport {

template <class W>
W* Child(const QObject* form, const QString& name) {
  W* w = form ? form->findChild<W*>(name) : nullptr;
  if (!w)
    throw std::logic_error(QStringLiteral("the form has no %1 named \"%2\"")
                               .arg(QString::fromLatin1(W::staticMetaObject.className()), name)
                               .toStdString());
  return w;
}

template <class W>
W* Child(const QObject& form, const QString& name) {
  return Child<W>(&form, name);
}

template <class W, class F>
W* Child(const std::unique_ptr<F>& form, const QString& name) {
  return Child<W>(form.get(), name);
}

}  // namespace testsupport
