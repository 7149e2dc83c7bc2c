/*
 * While a MessageScript exists, it replaces the platform's UI backend with one that records each
 * message and file request. That backend answers from queues that Reply and Pick fill beforehand,
 * and it takes their entries in order. The constructor installs the backend and keeps the previous
 * one; the destructor puts the previous one back, so nested scripts must end in reverse order. An
 * unscripted question or file picker fails the test and returns the message's default answer or no
 * files.
 */
#include "support/messagescript.h"

#include <gtest/gtest.h>

namespace testsupport {


using platform::ui::Buttons;

class MessageScript::Backend : public platform::ui::Backend {
 public:
  explicit Backend(MessageScript* owner) : owner_(owner) {}

  // Every message is recorded, but one with only an Ok button uses up no scripted reply, so Reply
  // is needed only for questions.
  platform::ui::Answer Show(const platform::ui::Message& m) override {
    owner_->messages_.push_back(m);
    if (m.buttons == Buttons::Ok) return platform::ui::Answer::Ok;
    if (owner_->answers_.empty()) {
      ADD_FAILURE() << "unscripted question: " << m.text.toStdString();
      return m.defaultAnswer;
    }
    platform::ui::Answer a = owner_->answers_.front();
    owner_->answers_.pop_front();
    return a;
  }

  QStringList PickFiles(const platform::ui::FileRequest& r) override {
    owner_->requests_.push_back(r);
    if (owner_->picks_.empty()) {
      ADD_FAILURE() << "unscripted file picker: " << r.caption.toStdString();
      return {};
    }
    QStringList f = owner_->picks_.front();
    owner_->picks_.pop_front();
    return f;
  }

  bool IsCtrlHeld() override { return owner_->ctrlHeld_; }

 private:
  MessageScript* owner_;
};

MessageScript::MessageScript() {
  previous_ = platform::ui::SetBackend(std::make_unique<Backend>(this));
}

MessageScript::~MessageScript() { platform::ui::SetBackend(std::move(previous_)); }

MessageScript& MessageScript::Reply(platform::ui::Answer answer) {
  answers_.push_back(answer);
  return *this;
}

MessageScript& MessageScript::Pick(QStringList files) {
  picks_.push_back(std::move(files));
  return *this;
}

QStringList MessageScript::Texts() const {
  QStringList t;
  for (const auto& m : messages_) t << m.text;
  return t;
}

const platform::ui::Message& MessageScript::Last() const {
  // When no message has been shown, a default-constructed Message is returned instead of failing.
  static const platform::ui::Message none;
  return messages_.empty() ? none : messages_.back();
}

bool MessageScript::Shown(const QString& text) const {
  for (const auto& m : messages_)
    if (m.text == text) return true;
  return false;
}

}  // namespace testsupport
