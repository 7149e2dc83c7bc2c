#pragma once
// The browser of the legal-texts window: navigates to an address by downloading the page and
// showing it as rich text (links followed inside), and prints the shown page straight to the
// default printer. Each navigation is recorded, as the window's reloads go through
// "about:blank".
#include <QStringList>
#include <QTextBrowser>

#include "platform/report/prepared.h"

class TWebBrowser : public QTextBrowser {
  Q_OBJECT

 public:
  explicit TWebBrowser(QWidget* parent = nullptr);

  // "about:blank" empties the view; another address is downloaded and shown. A page that cannot
  // be loaded shows a short notice instead.
  void Navigate(const QString& url);
  QString LocationUrl() const { return location_; }
  const QStringList& Navigations() const { return navigations_; }

  // The shown page as printed pages (A4 portrait).
  platform::report::PreparedReport PreparePrint() const;
  // Prints at once on the default printer, without the printer dialog.
  bool PrintNow() const;

 private:
  QString location_;
  QStringList navigations_;
};
