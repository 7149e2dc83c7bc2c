#pragma once
// Answers the program's questions and pickers from a script and records every message shown.
// While one is alive it replaces the message backend; a question with no scripted answer fails
// the test and is answered with the box's default.
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "platform/ui/messages.h"

namespace testsupport {

class MessageScript {
 public:
  MessageScript();
  ~MessageScript();
  MessageScript(const MessageScript&) = delete;
  MessageScript& operator=(const MessageScript&) = delete;

  // Queues the answer to the next question (a box with more than one button).
  MessageScript& Reply(platform::ui::Answer answer);
  MessageScript& Yes() { return Reply(platform::ui::Answer::Yes); }
  MessageScript& No() { return Reply(platform::ui::Answer::No); }
  // Queues the result of the next file or folder picker; an empty list cancels it.
  MessageScript& Pick(QStringList files);
  MessageScript& Pick(const QString& file) { return Pick(QStringList{file}); }
  void SetCtrlHeld(bool held) { ctrlHeld_ = held; }

  const std::vector<platform::ui::Message>& Messages() const { return messages_; }
  QStringList Texts() const;
  const platform::ui::Message& Last() const;
  bool Shown(const QString& text) const;  // exact text of any message
  void Clear() { messages_.clear(); }
  std::size_t PendingAnswers() const { return answers_.size(); }
  const std::vector<platform::ui::FileRequest>& FileRequests() const { return requests_; }

 private:
  class Backend;
  friend class Backend;
  std::vector<platform::ui::Message> messages_;
  std::vector<platform::ui::FileRequest> requests_;
  std::deque<platform::ui::Answer> answers_;
  std::deque<QStringList> picks_;
  bool ctrlHeld_ = false;
  std::unique_ptr<platform::ui::Backend> previous_;
};

}  // namespace testsupport
