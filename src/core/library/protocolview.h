#pragma once
// The rules of the protocol library's viewer and its download, apart from the widgets: the
// captions of the layout, fit and zoom boxes with the view modes they select, and the download
// of a document into the local copy.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace protocolview {

// Layout modes of the document view ("DontCare", "SinglePage", "OneColumn", "TwoColumnLeft").
struct TChoice {
  const char* caption;
  const char* mode;
};
const std::vector<TChoice>& LayoutChoices();
// Views ("Fit", "FitH", "FitV", "FitB").
const std::vector<TChoice>& FitChoices();
QStringList ZoomChoices();  // per cent

// The mode a caption selects; empty for an unknown caption.
QString LayoutModeFor(const QString& caption);
QString FitModeFor(const QString& caption);

// Program folder + "pro.doku".
QString LocalCopyPath();

struct TDownloadSink {
  std::function<void(qint64)> setMaximum;  // the announced length, when the server sends one
  std::function<void(qint64)> setPosition; // bytes received so far
};

// HEAD for the length, then GET; the body replaces the local copy only when it arrived whole
// (a failed download leaves the previous copy as it was). False on any failure.
bool DownloadToFile(const QString& url, const QString& path, const TDownloadSink& sink);

}  // namespace protocolview
