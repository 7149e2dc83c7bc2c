#pragma once
// One-line input boxes (a caption, a prompt, an edit, OK and Cancel). Tests replace the
// backend to answer them from a script.
#include <QString>
#include <functional>

namespace platform::ui::inputquery {

struct Request {
  QString caption = {};
  QString prompt = {};
  QString value = {};   // the start text
  bool secret = false;  // typed characters shown as "*"
  int maxLength = 0;    // 0: unlimited
};

// Returns false when cancelled; otherwise value holds the answer.
bool InputQuery(const Request& request, QString& value);

// Answers a request: false = cancelled.
using Backend = std::function<bool(const Request& request, QString& value)>;
// Replaces the backend (an empty one restores the input box); returns the previous one.
Backend SetBackend(Backend backend);

}  // namespace platform::ui::inputquery
