/*
 * Maps the items of the chart group to picture resources. kCharts is the only table: its order
 * gives both the names ChartNames lists and the index PictureName takes, so an item's position
 * picks the same row in both. PictureName builds a base name with an optional sex suffix,
 * PicturePath turns a name into a Qt resource path, and LoadPicture decodes that resource as a
 * JPEG.
 */
#include "patients/percentiles/chartpictures.h"

#include <QFile>

namespace chartpictures {

namespace {

struct Chart {
  const char* name;
  const char* picture;
  // Whether the picture has separate "_fiu" and "_lany" variants.
  bool bySex;
};

const Chart kCharts[] = {{"Súly 0-2 év", "suly_0_2", true},
                         {"Súly 2-18 év", "suly_2_18", true},
                         {"Hossz 0-2 év", "magassag_0_2", true},
                         {"Magasság 2-18 év", "magassag_2_18", true},
                         {"Fejkörfogat 0-2 év", "fej_0_2", true},
                         {"Fejkörfogat 0-6 év", "fej_0_6", true},
                         {"Mellkörfogat 0-2 év", "mell_0_2", true},
                         {"Mellkörfogat 0-6 év", "mell_0_6", true},
                         {"Vérnyomás", "RR", true},
                         {"Növekedési sebesség", "novseb", true},
                         {"BMI", "bmi", true},
                         {"Égés kiterjedése", "eges", false},
                         {"Csúcsáramlás (PEF)", "PEF", false}};

}  // namespace

const QStringList& ChartNames() {
  static const QStringList names = [] {
    QStringList n;
    for (const Chart& c : kCharts) n << QString::fromUtf8(c.name);
    return n;
  }();
  return names;
}

QString PictureName(int chart, int sex) {
  // Any index outside the table, including -1 for no chosen item, gives "ures", which LoadPicture
  // then looks for like any other name.
  if (chart < 0 || chart >= int(std::size(kCharts))) return QStringLiteral("ures");
  const Chart& c = kCharts[chart];
  QString name = QString::fromLatin1(c.picture);
  // Example: chart 0 with sex 1 gives "suly_0_2_fiu" and with sex 2 "suly_0_2_lany"; chart 11
  // stays "eges" for either sex.
  if (c.bySex) name += sex == 1 ? QStringLiteral("_fiu") : QStringLiteral("_lany");
  return name;
}

QString PicturePath(const QString& name) {
  return QStringLiteral(":/patients/percentiles/pictures/") + name + QStringLiteral(".jpg");
}

QImage LoadPicture(const QString& name) {
  QFile file(PicturePath(name));
  // A missing resource and a file that does not decode both end as a null QImage, the one failure
  // callers test.
  if (!file.open(QIODevice::ReadOnly)) return {};
  QImage image;
  image.loadFromData(file.readAll(), "JPG");
  return image;
}

}  // namespace chartpictures
