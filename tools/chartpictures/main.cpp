// Draws the reference pictures of the percentile chart window into a folder as JPEG files
// (src/patients/percentiles/pictures/). The curves are the invented sample curves of
// db/torzsek/50-growth.sql, not growth references: a practice replaces the pictures with its own.
//   chartpictures-draw <folder>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using Curve = std::vector<std::pair<double, double>>;

// Linear interpolation over points sorted by x: the first point whose x is at or past the argument
// closes the segment. For example, in kWeight x = 0.125 gives 3.4 + 3.0 × 0.125 / 0.25 = 4.9. An x
// before the first point extends the first segment, and an x past the last point returns the last
// y.
double Interp(const Curve& c, double x) {
  for (std::size_t i = 1; i < c.size(); ++i)
    if (x <= c[i].first) {
      const auto [x0, y0] = c[i - 1];
      const auto [x1, y1] = c[i];
      return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
    }
  return c.back().second;
}

// Median weight in kg against age in years, from birth to 18.
const Curve kWeight = {{0, 3.4},   {0.25, 6.4}, {0.5, 7.9}, {1, 9.6},   {1.5, 10.9}, {2, 12.2}, {3, 14.3},
                       {4, 16.3},  {5, 18.3},   {6, 20.5},  {8, 25.4},  {10, 31.2},  {12, 39},  {14, 49},
                       {16, 58.5}, {18, 65}};
const Curve kHeight = {{0, 50},    {0.25, 61.4}, {0.5, 67.6}, {1, 75.7},  {1.5, 82.3}, {2, 87.8},
                       {3, 96.1},  {4, 103.3},   {5, 110},    {6, 116},   {8, 127.3},  {10, 137.8},
                       {12, 149.1}, {14, 163.2}, {16, 173.4}, {18, 176.1}};
const Curve kHead = {{0, 34.5}, {0.25, 40.5}, {0.5, 43.3}, {1, 46.1}, {1.5, 47.4}, {2, 48.3}, {4, 50}, {6, 51.2}};
const Curve kChest = {{0, 33}, {0.25, 40}, {0.5, 43.5}, {1, 46.5}, {1.5, 48}, {2, 49.5}, {4, 53}, {6, 57}};
const Curve kBmi = {{0, 13.4}, {0.25, 16.9}, {0.5, 17.2}, {1, 17}, {2, 16}, {4, 15.3}, {6, 15.4},
                    {8, 15.9}, {10, 16.6}, {12, 17.7}, {14, 19}, {16, 20.5}, {18, 21.6}};
// Growth velocity starts at half a year, so a chart that begins at 0 only draws from 0.5.
const Curve kVelocity = {{0.5, 22}, {1, 15}, {2, 9}, {3, 7.5}, {4, 6.8}, {6, 6}, {8, 5.5},
                         {10, 5.2}, {12, 6.5}, {13.5, 9}, {15, 6}, {16, 3}, {18, 0.5}};
const Curve kSystolic = {{1, 99}, {3, 101}, {6, 105}, {9, 109}, {12, 114}, {15, 121}, {18, 126}};
// The x values here are body height in cm, not age.
const Curve kPef = {{110, 150}, {120, 200}, {130, 250}, {140, 300}, {150, 350}, {160, 400}, {170, 450}, {180, 500}};

// One picture: file name and texts, the x and y ranges with their grid steps, the median curve,
// the lines drawn from it, and a factor that scales every line.
struct Chart {
  QString file, title, xTitle, yTitle;
  double x0, x1, xStep, y0, y1, yStep;
  Curve median;
  std::vector<std::pair<const char*, double>> lines;  // label and factor of the median
  // Scales all lines of the chart at once; main uses it to set girls' curves apart from boys'.
  double sexFactor = 1;
};

// Each percentile line is the median times its factor; for example the 97 line at 1 year is 9.6 ×
// 1.27 ≈ 12.2 kg.
const std::vector<std::pair<const char*, double>> kGrowthLines = {
    {"3", 0.80}, {"10", 0.87}, {"25", 0.93}, {"50", 1}, {"75", 1.08}, {"90", 1.16}, {"97", 1.27}};
const std::vector<std::pair<const char*, double>> kLengthLines = {
    {"3", 0.93}, {"10", 0.955}, {"25", 0.977}, {"50", 1}, {"75", 1.023}, {"90", 1.045}, {"97", 1.07}};
const std::vector<std::pair<const char*, double>> kBmiLines = {
    {"3", 0.85}, {"10", 0.89}, {"25", 0.94}, {"50", 1}, {"75", 1.07}, {"85", 1.12}, {"97", 1.26}};
const std::vector<std::pair<const char*, double>> kCircLines = {
    {"3", 0.94}, {"10", 0.96}, {"25", 0.98}, {"50", 1}, {"75", 1.02}, {"90", 1.04}, {"97", 1.06}};

// A 760×560 image with margins, which leaves a 650×440 plotting area starting at (70, 60).
constexpr int kW = 760, kH = 560, kLeft = 70, kTop = 60, kRight = 40, kBottom = 60;

void DrawChart(const Chart& c, const QColor& ink, const QString& folder) {
  QImage img(kW, kH, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area(kLeft, kTop, kW - kLeft - kRight, kH - kTop - kBottom);
  // px maps x0..x1 linearly onto the area's width. py does the same for y but upward from the
  // bottom edge, because image y grows downward; for example x = 1 on the 0-2 chart lands at 70 +
  // 0.5 × 650 = 395.
  auto px = [&](double x) { return area.left() + (x - c.x0) / (c.x1 - c.x0) * area.width(); };
  auto py = [&](double y) { return area.bottom() - (y - c.y0) / (c.y1 - c.y0) * area.height(); };
  QFont f(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
  p.setFont(f);
  p.setPen(ink);
  p.drawText(QRectF(0, 10, kW, 30), Qt::AlignCenter, c.title);
  f.setPointSize(9);
  f.setBold(false);
  p.setFont(f);
  p.setPen(QColor(215, 215, 215));
  // The 1e-9 slack keeps the last grid line when repeated step additions round slightly past x1.
  for (double x = c.x0; x <= c.x1 + 1e-9; x += c.xStep) p.drawLine(QPointF(px(x), area.top()), QPointF(px(x), area.bottom()));
  for (double y = c.y0; y <= c.y1 + 1e-9; y += c.yStep) p.drawLine(QPointF(area.left(), py(y)), QPointF(area.right(), py(y)));
  p.setPen(Qt::black);
  p.drawRect(area);
  for (double x = c.x0; x <= c.x1 + 1e-9; x += c.xStep)
    p.drawText(QRectF(px(x) - 25, area.bottom() + 4, 50, 16), Qt::AlignCenter, QString::number(x));
  for (double y = c.y0; y <= c.y1 + 1e-9; y += c.yStep)
    p.drawText(QRectF(area.left() - 50, py(y) - 8, 45, 16), Qt::AlignRight | Qt::AlignVCenter, QString::number(y));
  p.drawText(QRectF(area.left(), area.bottom() + 24, area.width(), 18), Qt::AlignCenter, c.xTitle);
  // The y-axis title is drawn rotated about a point left of the area; save and restore keep the
  // rotation off the curves drawn later.
  p.save();
  p.translate(16, area.center().y());
  p.rotate(-90);
  p.drawText(QRectF(-150, -10, 300, 20), Qt::AlignCenter, c.yTitle);
  p.restore();
  // Curves are drawn only where the chart range and the median's points overlap, so no line is
  // extrapolated; RR starts at 1 and the 2-18 charts start at 2.
  const double first = std::max(c.x0, c.median.front().first);
  const double last = std::min(c.x1, c.median.back().first);
  for (const auto& [label, factor] : c.lines) {
    QPainterPath path;
    // 201 samples along x make up each line.
    for (int i = 0; i <= 200; ++i) {
      const double x = first + (last - first) * i / 200;
      const QPointF pt(px(x), py(Interp(c.median, x) * factor * c.sexFactor));
      if (i == 0) path.moveTo(pt); else path.lineTo(pt);
    }
    // The 50 line is drawn thicker than the others.
    p.setPen(QPen(ink, std::string_view(label) == "50" ? 2.5 : 1.2));
    p.drawPath(path);
    // The label sits just to the right of the line's last point.
    p.drawText(QPointF(px(last) + 4, py(Interp(c.median, last) * factor * c.sexFactor) + 4), QString::fromLatin1(label));
  }
  p.end();
  // JPEG quality 55 keeps the files small.
  img.save(folder + u'/' + c.file + QStringLiteral(".jpg"), "JPG", 55);
}

// Draws a fixed figure with no chart data: a body outline marked with region shares, a table by
// age, and a note.
void DrawBurns(const QString& folder) {
  // The rule of nines: body regions with their share of the body surface.
  QImage img(kW, kH, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
  p.setFont(f);
  p.drawText(QRectF(0, 10, kW, 30), Qt::AlignCenter, QStringLiteral("Égés kiterjedése (kilences szabály)"));
  f.setPointSize(10);
  f.setBold(false);
  p.setFont(f);
  p.setPen(QPen(Qt::darkRed, 2));
  // Only the x of c is used, as the body's centre line; vertical positions are absolute.
  const QPointF c(260, 0);
  p.drawEllipse(QRectF(c.x() - 35, 60, 70, 70));             // head
  p.drawRect(QRectF(c.x() - 60, 135, 120, 170));             // trunk
  p.drawRect(QRectF(c.x() - 100, 135, 35, 160));             // arms
  p.drawRect(QRectF(c.x() + 65, 135, 35, 160));
  p.drawRect(QRectF(c.x() - 58, 310, 50, 200));              // legs
  p.drawRect(QRectF(c.x() + 8, 310, 50, 200));
  p.setPen(Qt::black);
  p.drawText(QRectF(c.x() - 35, 85, 70, 20), Qt::AlignCenter, QStringLiteral("9%"));
  p.drawText(QRectF(c.x() - 60, 200, 120, 20), Qt::AlignCenter, QStringLiteral("18% + 18%"));
  p.drawText(QRectF(c.x() - 100, 200, 35, 20), Qt::AlignCenter, QStringLiteral("9%"));
  p.drawText(QRectF(c.x() + 65, 200, 35, 20), Qt::AlignCenter, QStringLiteral("9%"));
  p.drawText(QRectF(c.x() - 58, 400, 50, 20), Qt::AlignCenter, QStringLiteral("18%"));
  p.drawText(QRectF(c.x() + 8, 400, 50, 20), Qt::AlignCenter, QStringLiteral("18%"));
  // The header row and five age rows, each giving the head share and the share of one lower limb.
  const char* rows[][3] = {{"Életkor", "Fej", "Egy alsó végtag"}, {"0-1 év", "19%", "13%"},
                           {"1-4 év", "17%", "14%"},             {"5-9 év", "13%", "16%"},
                           {"10-14 év", "11%", "17%"},           {"felnőtt", "9%", "18%"}};
  for (int r = 0; r < 6; ++r)
    for (int k = 0; k < 3; ++k) {
      // Three 100-pixel columns starting at x = 430, with 30-pixel rows starting at y = 120.
      const QRectF cell(430 + k * 100, 120 + r * 30, 100, 30);
      p.drawRect(cell);
      p.drawText(cell, Qt::AlignCenter, QString::fromUtf8(rows[r][k]));
    }
  p.drawText(QRectF(430, 320, 300, 60), Qt::TextWordWrap,
             QStringLiteral("Gyermekeknél a fej aránya nagyobb, az alsó végtagoké kisebb. Tenyér (ujjakkal): kb. 1%."));
  p.end();
  img.save(folder + QStringLiteral("/eges.jpg"), "JPG", 55);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // Without a folder argument, the program exits with 2 and draws nothing.
  if (argc < 2) return 2;
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  const QColor boys(20, 70, 170), girls(190, 40, 110);
  // The first pass draws boys' pictures, the second girls', with a different file suffix, title
  // word and ink.
  for (int sex = 0; sex < 2; ++sex) {
    const QString s = sex == 0 ? QStringLiteral("_fiu") : QStringLiteral("_lany");
    const QString who = sex == 0 ? QStringLiteral("fiúk") : QStringLiteral("leányok");
    const QColor ink = sex == 0 ? boys : girls;
    // Girls' medians are scaled down: weight by 0.95, lengths, circumferences and blood pressure
    // by 0.965, and BMI by 0.98. For example, a girl's median weight at 1 year is 9.6 × 0.95 =
    // 9.12 kg.
    const double wf = sex == 0 ? 1 : 0.95, hf = sex == 0 ? 1 : 0.965, bf = sex == 0 ? 1 : 0.98;
    const std::vector<Chart> charts = {
        {"suly_0_2" + s, "Súly 0-2 év, " + who, "életkor (év)", "kg", 0, 2, 0.25, 2, 16, 2, kWeight, kGrowthLines, wf},
        {"suly_2_18" + s, "Súly 2-18 év, " + who, "életkor (év)", "kg", 2, 18, 2, 0, 100, 10, kWeight, kGrowthLines, wf},
        {"magassag_0_2" + s, "Hossz 0-2 év, " + who, "életkor (év)", "cm", 0, 2, 0.25, 40, 100, 10, kHeight, kLengthLines, hf},
        {"magassag_2_18" + s, "Magasság 2-18 év, " + who, "életkor (év)", "cm", 2, 18, 2, 70, 200, 10, kHeight, kLengthLines, hf},
        {"fej_0_2" + s, "Fejkörfogat 0-2 év, " + who, "életkor (év)", "cm", 0, 2, 0.25, 30, 54, 2, kHead, kCircLines, hf},
        {"fej_0_6" + s, "Fejkörfogat 0-6 év, " + who, "életkor (év)", "cm", 0, 6, 1, 30, 56, 2, kHead, kCircLines, hf},
        {"mell_0_2" + s, "Mellkörfogat 0-2 év, " + who, "életkor (év)", "cm", 0, 2, 0.25, 28, 56, 2, kChest, kCircLines, hf},
        {"mell_0_6" + s, "Mellkörfogat 0-6 év, " + who, "életkor (év)", "cm", 0, 6, 1, 28, 64, 4, kChest, kCircLines, hf},
        {"RR" + s, "Szisztolés vérnyomás, " + who, "életkor (év)", "Hgmm", 1, 18, 1, 70, 150, 10, kSystolic,
         {{"50", 1}, {"90", 1.12}, {"95", 1.16}, {"99", 1.24}}, hf},
        {"novseb" + s, "Növekedési sebesség, " + who, "életkor (év)", "cm/év", 0, 18, 2, 0, 26, 2, kVelocity,
         {{"3", 0.7}, {"50", 1}, {"97", 1.3}}, 1},
        {"bmi" + s, "BMI, " + who, "életkor (év)", "kg/m2", 0, 18, 2, 10, 32, 2, kBmi, kBmiLines, bf},
    };
    // Eleven charts per sex, so 22 files.
    for (const Chart& c : charts) DrawChart(c, ink, folder);
  }
  DrawChart({"PEF", "Csúcsáramlás (PEF)", "testmagasság (cm)", "l/perc", 110, 180, 10, 100, 650, 50, kPef,
             {{"-20%", 0.8}, {"átlag", 1}, {"+20%", 1.2}}, 1},
            Qt::darkGreen, folder);
  DrawBurns(folder);
  // A blank white picture of the same size is saved as ures.jpg.
  QImage empty(kW, kH, QImage::Format_RGB32);
  empty.fill(Qt::white);
  empty.save(folder + QStringLiteral("/ures.jpg"), "JPG", 55);
  return 0;
}
