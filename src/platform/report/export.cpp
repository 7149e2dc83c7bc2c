// CSV and plain-text exports: the printed texts regrouped into rows.
#include <QFile>
#include <algorithm>

#include "platform/codepage.h"
#include "platform/privatefile.h"
#include "platform/report/output.h"

namespace platform::report {

namespace {

constexpr double kRowTolerance = 0.5;  // mm: texts whose tops differ less share a row

// Rows of text items on one page, top to bottom, each left to right.
std::vector<std::vector<const Item*>> Rows(const PreparedPage& page) {
  std::vector<const Item*> items;
  for (const Item& item : page.items)
    if (item.kind == ItemKind::Text || item.kind == ItemKind::Rich) items.push_back(&item);
  std::stable_sort(items.begin(), items.end(), [](const Item* a, const Item* b) {
    return a->rect.top() < b->rect.top();
  });
  std::vector<std::vector<const Item*>> rows;
  for (const Item* item : items) {
    if (rows.empty() || item->rect.top() - rows.back().front()->rect.top() > kRowTolerance)
      rows.emplace_back();
    rows.back().push_back(item);
  }
  for (auto& row : rows)
    std::stable_sort(row.begin(), row.end(), [](const Item* a, const Item* b) {
      return a->rect.left() < b->rect.left();
    });
  return rows;
}

QString WithoutControls(const QString& text) {
  QString result;
  for (QChar c : text)
    if (c.unicode() >= 0x20 && c.unicode() != 0x7F) result += c;
  return result;
}

// A spreadsheet reads a cell starting with one of these as a formula, which can run
// commands or send the sheet's data away. Tabs and CRs, which some read the same way, are
// gone with the control characters by now.
QString AsSpreadsheetText(const QString& value) {
  if (value.isEmpty()) return value;
  const QChar first = value[0];
  if (first == u'=' || first == u'+' || first == u'-' || first == u'@') return u'\'' + value;
  return value;
}

}  // namespace

QByteArray CsvBytes(const PreparedReport& report) {
  QString out;
  for (const PreparedPage& page : report.pages) {
    for (const auto& row : Rows(page)) {
      QStringList cells;
      for (const Item* item : row) {
        QString value = AsSpreadsheetText(WithoutControls(item->text));
        if (value.contains(';') || value.contains('"'))
          value = '"' + value.replace('"', QLatin1String("\"\"")) + '"';
        cells << value;
      }
      out += cells.join(';') + QLatin1String("\r\n");
    }
  }
  return ToCp1250(out);
}

QByteArray TextBytes(const PreparedReport& report) {
  QString out;
  for (const PreparedPage& page : report.pages) {
    for (const auto& row : Rows(page)) {
      // A row of several multi-line texts prints line by line, the texts side by side.
      int height = 0;
      std::vector<QStringList> cells;
      for (const Item* item : row) {
        QStringList lines = item->kind == ItemKind::Text ? item->lines : item->text.split('\n');
        height = std::max(height, static_cast<int>(lines.size()));
        cells.push_back(lines);
      }
      for (int i = 0; i < height; ++i) {
        QStringList parts;
        for (const QStringList& lines : cells) {
          const QString part = i < lines.size() ? WithoutControls(lines[i]).trimmed() : QString();
          if (!part.isEmpty()) parts << part;
        }
        if (!parts.isEmpty()) out += parts.join(' ') + QLatin1String("\r\n");
      }
    }
  }
  return ToCp1250(out);
}

bool ExportCsv(const PreparedReport& report, const QString& path) {
  return files::WriteWhole(path, CsvBytes(report));
}

bool ExportText(const PreparedReport& report, const QString& path) {
  return files::WriteWhole(path, TextBytes(report));
}

}  // namespace platform::report
