/*
 * Holds the caption-to-mode tables of the protocol viewer's boxes and maps a chosen caption back
 * to its mode. It also names the local copy, and downloads a document into it while reporting
 * progress through optional callbacks.
 */
#include "core/library/protocolview.h"

#include <QSaveFile>

#include "platform/net/http.h"
#include "platform/programdir.h"

namespace protocolview {

// The table is built once, on first use, and returned by reference, so a caller may keep the
// reference.
const std::vector<TChoice>& LayoutChoices() {
  static const std::vector<TChoice> choices = {{"Nem számít", "DontCare"},
                                               {"Egy lap", "SinglePage"},
                                               {"Egy oszlop", "OneColumn"},
                                               {"Kettő oszlop", "TwoColumnLeft"}};
  return choices;
}

const std::vector<TChoice>& FitChoices() {
  static const std::vector<TChoice> choices = {{"Ablakhoz igazít", "Fit"},
                                               {"Vízszintesen igazít", "FitH"},
                                               {"Függőlegesen igazít", "FitV"},
                                               {"Mindkettőhöz igazít", "FitB"}};
  return choices;
}

QStringList ZoomChoices() { return {"10", "20", "50", "80", "100", "150", "300"}; }

namespace {
QString ModeFor(const std::vector<TChoice>& choices, const QString& caption) {
  // Captions are decoded from UTF-8 before comparing because the tables hold accented literals;
  // the first exact match wins.
  for (const TChoice& c : choices)
    if (caption == QString::fromUtf8(c.caption)) return QString::fromLatin1(c.mode);
  return {};
}
}  // namespace

QString LayoutModeFor(const QString& caption) { return ModeFor(LayoutChoices(), caption); }
QString FitModeFor(const QString& caption) { return ModeFor(FitChoices(), caption); }

QString LocalCopyPath() { return platform::ProgramFile(QStringLiteral("pro.doku")); }

bool DownloadToFile(const QString& url, const QString& path, const TDownloadSink& sink) {
  const platform::http::Response head = platform::http::Head(url);
  if (!head.ok) return false;
  // The maximum is set only when the server announced a length and the sink has a setter for it;
  // without a length, the range is left to the caller.
  if (head.contentLength && sink.setMaximum) sink.setMaximum(*head.contentLength);
  const platform::http::Response get = platform::http::Get(url, [&sink](qint64 received, qint64) {
    if (sink.setPosition) sink.setPosition(received);
  });
  if (!get.ok) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(get.body);
  // The whole body is in memory before the file is opened, and commit's result becomes the
  // function's result.
  return file.commit();
}

}  // namespace protocolview
