#pragma once
// A patient, an empty findings table and a scan folder of its own for the findings tests, and
// the small documents they store: pictures, a PDF, a multi-page TIFF.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <vector>

#include <tiffio.h>

#include "core/merkunit.h"
#include "patients/patientfixture.h"
#include "platform/sql/sql.h"

namespace findingstest {

class FindingsFixture : public patienttest::DatabaseFixture {
 protected:
  void SetUp() override {
    DatabaseFixture::SetUp();
    platform::sql::Exec(Db(), QStringLiteral("DELETE FROM leletek"));
    platform::sql::Exec(Db(), QStringLiteral("DELETE FROM korhaz"));
    patienttest::Patient p{QStringLiteral("Lelet Őrző Ágnes"), {1961, 5, 17}, QStringLiteral("123456788")};
    patientId_ = int(patienttest::AddPatient(Db(), p));
    testsupport::MakePatientCurrent(Db(), patientId_);
    merkunit::JournalVolume = QStringLiteral("2");
    merkunit::BrowsingDepartedPatients = false;
    folder_ = scan_.path() + u'/';
    merkunit::ScanDir = scan_.path();
  }
  // The next finding gets this key.
  void NextKey(int key) {
    platform::sql::Exec(Db(), QStringLiteral("ALTER TABLE leletek AUTO_INCREMENT = %1").arg(key));
  }
  int Count(const QString& sql, const QVariantList& values = {}) {
    return platform::sql::Scalar(Db(), sql, values).toInt();
  }
  QStringList FolderFiles() const { return QDir(scan_.path()).entryList(QDir::Files, QDir::Name); }
  QByteArray Bytes(const QString& name) const {
    QFile f(folder_ + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void WriteFile(const QString& path, const QByteArray& bytes) const {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  int patientId_ = 0;
  QTemporaryDir scan_;
  QTemporaryDir sources_;
  QString folder_;
};

// A picture with a red top half and a blue bottom half: shows that a page stands upright and
// keeps its colours.
inline QImage TwoColourPage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(0, 0, 255));
  for (int y = 0; y < height / 2; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
  return image;
}

// A TIFF with one page per image (RGB, 8 bits).
inline bool WriteTiff(const QString& path, const std::vector<QImage>& pages) {
  TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "w");
  if (!tif) return false;
  for (const QImage& source : pages) {
    const QImage page = source.convertToFormat(QImage::Format_RGB888);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(page.width()));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(page.height()));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 16);
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    for (int y = 0; y < page.height(); ++y)
      TIFFWriteScanline(tif, const_cast<uchar*>(page.constScanLine(y)), uint32_t(y), 0);
    TIFFWriteDirectory(tif);
  }
  TIFFClose(tif);
  return true;
}

// Points SANE at a configuration that offers only its "test" backend, once per process: SANE
// keeps the configuration folder it found first until the process ends.
inline void UseSaneTestBackend() {
  static QTemporaryDir config;
  static const bool written = [] {
    QFile dll(config.filePath("dll.conf"));
    if (!dll.open(QIODevice::WriteOnly)) return false;
    dll.write("test\n");
    return true;
  }();
  if (written) qputenv("SANE_CONFIG_DIR", config.path().toLocal8Bit());
}

// A minimal PDF: enough for a byte-for-byte copy check.
inline QByteArray SmallPdf() { return QByteArrayLiteral("%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n"); }

}  // namespace findingstest
