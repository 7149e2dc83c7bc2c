#include "patients/anamnesis/anamndlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/adatok.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/servicekeys.h"
#include "core/services.h"
#include "patients/anamnesis/anamnesisdata.h"
#include "platform/sql/sql.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

namespace anamndlg {
namespace {
const QString kChildPage = QStringLiteral("  Gyermek anamnézis  ");
const QString kAdultPage = QStringLiteral("  Felnőtt anamnézis  ");

// A row of a grid: caption, field, and the unit after it.
void AddRow(QGridLayout* grid, int row, QWidget* parent, const QString& caption, QWidget* field,
            const QString& unit = {}) {
  auto* label = new QLabel(caption, parent);
  label->setBuddy(field);
  grid->addWidget(label, row, 0);
  grid->addWidget(field, row, 1);
  if (!unit.isEmpty()) grid->addWidget(new QLabel(unit, parent), row, 2);
}

// A short field: its width follows its sample text in the font the form ends up with.
void Narrow(QLineEdit* e, const char* sample) { e->setProperty("sample", QString::fromLatin1(sample)); }
}  // namespace
}  // namespace anamndlg


QLineEdit* TAnamnDlg::AddLine(QWidget* parent, const QString& column, int maxLength) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QStringLiteral("Edit") + column);
  e->setMaxLength(maxLength);
  fields_[column] = e;
  return e;
}

QPlainTextEdit* TAnamnDlg::AddMemo(QWidget* parent, const QString& column) {
  auto* e = new QPlainTextEdit(parent);
  e->setObjectName(QStringLiteral("Memo") + column);
  e->setTabChangesFocus(true);
  fields_[column] = e;
  return e;
}

QString TAnamnDlg::FieldText(const QString& column) const {
  QWidget* w = fields_.value(column);
  if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) return memo->toPlainText();
  return {};
}

void TAnamnDlg::SetFieldText(const QString& column, const QString& text) {
  QWidget* w = fields_.value(column);
  if (auto* line = qobject_cast<QLineEdit*>(w)) line->setText(text);
  else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) memo->setPlainText(text);
}

TAnamnDlg::TAnamnDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AnamnDlg"));
  setWindowTitle(QStringLiteral("Anamnézis"));

  NevLabel = new QLabel(this);
  NevLabel->setObjectName(QStringLiteral("NevLabel"));
  QFont bold = NevLabel->font();
  bold.setBold(true);
  NevLabel->setFont(bold);
  SzuldatumLbl = new QLabel(this);
  SzuldatumLbl->setObjectName(QStringLiteral("SzuldatumLbl"));
  KorLabel = new QLabel(this);
  KorLabel->setObjectName(QStringLiteral("KorLabel"));
  AmbLabel = new QLabel(QStringLiteral("AMBULÁNS"), this);
  AmbLabel->setObjectName(QStringLiteral("AmbLabel"));
  AmbLabel->setStyleSheet(QStringLiteral("color: red;"));
  AmbLabel->setFont(bold);
  auto* header = new QHBoxLayout;
  header->addWidget(NevLabel);
  header->addSpacing(20);
  header->addWidget(SzuldatumLbl);
  header->addSpacing(20);
  header->addWidget(KorLabel);
  header->addStretch();
  header->addWidget(AmbLabel);

  Lapok = new QTabWidget(this);
  Lapok->setObjectName(QStringLiteral("Lapok"));

  // ---- Child page ----
  GyermekLap = new QWidget(Lapok);
  GyermekLap->setObjectName(QStringLiteral("GyermekLap"));
  auto* birth = new QGroupBox(QStringLiteral("Születés"), GyermekLap);
  auto* birthGrid = new QGridLayout(birth);
  SzulmodCombo = new QComboBox(birth);
  SzulmodCombo->setObjectName(QStringLiteral("SzulmodCombo"));
  SzulmodCombo->addItems(anamnesis::BirthModes());
  anamndlg::AddRow(birthGrid, 0, birth, QStringLiteral("Szül. módja:"), SzulmodCombo);
  QLineEdit* gesthet = AddLine(birth, QStringLiteral("GESTHET"), 2);
  anamndlg::AddRow(birthGrid, 1, birth, QStringLiteral("Gest. hét:"), gesthet);
  auto* apgar = new QHBoxLayout;
  QLineEdit* apgar1 = AddLine(birth, QStringLiteral("APGAR1"), 2);
  QLineEdit* apgar2 = AddLine(birth, QStringLiteral("APGAR2"), 2);
  apgar->addWidget(apgar1);
  apgar->addWidget(new QLabel(QStringLiteral("/"), birth));
  apgar->addWidget(apgar2);
  apgar->addStretch();
  birthGrid->addWidget(new QLabel(QStringLiteral("Apgar:"), birth), 2, 0);
  birthGrid->addLayout(apgar, 2, 1);
  QLineEdit* szsuly = AddLine(birth, QStringLiteral("SZSULY"), 4);
  anamndlg::AddRow(birthGrid, 3, birth, QStringLiteral("Szül. súly:"), szsuly, QStringLiteral("g"));
  QLineEdit* szhossz = AddLine(birth, QStringLiteral("SZHOSSZ"), 2);
  anamndlg::AddRow(birthGrid, 4, birth, QStringLiteral("Hossz:"), szhossz, QStringLiteral("cm"));
  QLineEdit* szfej = AddLine(birth, QStringLiteral("SZFEJ"), 2);
  anamndlg::AddRow(birthGrid, 5, birth, QStringLiteral("Fejkörfogat:"), szfej, QStringLiteral("cm"));
  QLineEdit* szmell = AddLine(birth, QStringLiteral("SZMELL"), 2);
  anamndlg::AddRow(birthGrid, 6, birth, QStringLiteral("Melkörfogat:"), szmell, QStringLiteral("cm"));
  birthGrid->setColumnStretch(3, 1);
  for (QLineEdit* e : {gesthet, apgar1, apgar2, szhossz, szfej, szmell}) anamndlg::Narrow(e, "000");
  anamndlg::Narrow(szsuly, "00000");

  auto* feeding = new QGroupBox(QStringLiteral("Táplálás"), GyermekLap);
  auto* feedingGrid = new QGridLayout(feeding);
  const std::tuple<const char*, const char*, const char*> feeds[] = {{"ANYATEJ", "Csak anyatej:", "hétig"},
                                                                     {"KEVERT", "Kevert:", "hétig"},
                                                                     {"TAPSZER", "Tápszer:", "héttől"},
                                                                     {"TEHENTEJ", "Tehéntej:", "héttől"}};
  int row = 0;
  for (const auto& [column, caption, unit] : feeds) {
    QLineEdit* e = AddLine(feeding, QString::fromLatin1(column), 2);
    anamndlg::Narrow(e, "000");
    anamndlg::AddRow(feedingGrid, row++, feeding, QString::fromUtf8(caption), e, QString::fromUtf8(unit));
  }
  feedingGrid->setColumnStretch(3, 1);

  auto* infections = new QGroupBox(QStringLiteral("Fertőző betegségek"), GyermekLap);
  auto* infectionGrid = new QGridLayout(infections);
  QLineEdit* varicella = AddLine(infections, QStringLiteral("VARICELLA"), 4);
  anamndlg::AddRow(infectionGrid, 0, infections, QStringLiteral("Varicella:"), varicella, QStringLiteral("évben"));
  QLineEdit* scarlat = AddLine(infections, QStringLiteral("SCARLAT"), 4);
  anamndlg::AddRow(infectionGrid, 1, infections, QStringLiteral("Scarlát:"), scarlat, QStringLiteral("évben"));
  for (int i = 1; i <= 2; ++i) {
    QLineEdit* name = AddLine(infections, QStringLiteral("FERTBET%1N").arg(i), 20);
    QLineEdit* year = AddLine(infections, QStringLiteral("FERTBET%1EV").arg(i), 4);
    anamndlg::Narrow(year, "00000");
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral(":"), infections));
    line->addWidget(year);
    infectionGrid->addWidget(name, 1 + i, 0);
    infectionGrid->addLayout(line, 1 + i, 1);
    infectionGrid->addWidget(new QLabel(QStringLiteral("évben"), infections), 1 + i, 2);
  }
  for (QLineEdit* e : {varicella, scarlat}) anamndlg::Narrow(e, "00000");
  infectionGrid->setColumnStretch(3, 1);

  auto* risk = new QGridLayout;
  QLineEdit* bcg = AddLine(GyermekLap, QStringLiteral("BCGHEG"), 2);
  anamndlg::Narrow(bcg, "000");
  anamndlg::AddRow(risk, 0, GyermekLap, QStringLiteral("BCG heg (6 hó):"), bcg);
  VeszelyCombo = new QComboBox(GyermekLap);
  VeszelyCombo->setObjectName(QStringLiteral("VeszelyCombo"));
  VeszelyCombo->addItems(anamnesis::RiskCategories());
  anamndlg::AddRow(risk, 1, GyermekLap, QStringLiteral("Veszélyeztetett:"), VeszelyCombo);
  risk->setColumnStretch(2, 1);

  auto* childLeft = new QVBoxLayout;
  childLeft->addWidget(birth);
  childLeft->addWidget(feeding);
  childLeft->addStretch();
  auto* childRight = new QVBoxLayout;
  childRight->addWidget(new QLabel(QStringLiteral("Perinatalis anamnézis:"), GyermekLap));
  childRight->addWidget(AddMemo(GyermekLap, QStringLiteral("PROBLEMA")), 1);
  childRight->addWidget(new QLabel(QStringLiteral("Családi anamnézis"), GyermekLap));
  childRight->addWidget(AddMemo(GyermekLap, QStringLiteral("CSANAMN")), 1);
  childRight->addWidget(infections);
  childRight->addLayout(risk);
  auto* childPage = new QHBoxLayout(GyermekLap);
  childPage->addLayout(childLeft);
  childPage->addLayout(childRight, 1);
  Lapok->addTab(GyermekLap, anamndlg::kChildPage);

  // ---- Adult page ----
  FelnottLap = new QWidget(Lapok);
  FelnottLap->setObjectName(QStringLiteral("FelnottLap"));
  auto* family = new QGroupBox(QStringLiteral("Családi anamnézis"), FelnottLap);
  auto* familyGrid = new QGridLayout(family);
  const std::pair<const char*, const char*> relatives[] = {
      {"PATER", "Apa:"}, {"MATER", "Anya:"}, {"TESTVER", "Testvér:"}, {"MASROKON", "Egyéb:"}};
  row = 0;
  for (const auto& [column, caption] : relatives)
    anamndlg::AddRow(familyGrid, row++, family, QString::fromUtf8(caption), AddLine(family, QString::fromLatin1(column), 255));
  auto* adult = new QVBoxLayout(FelnottLap);
  adult->addWidget(family);
  adult->addWidget(new QLabel(QStringLiteral("Gyermekkori betegségek"), FelnottLap));
  adult->addWidget(AddLine(FelnottLap, QStringLiteral("GYERMEKBET"), 255));
  adult->addWidget(new QLabel(QStringLiteral("Felnőttkori betegségek"), FelnottLap));
  adult->addWidget(AddMemo(FelnottLap, QStringLiteral("FELNOTTBET")), 1);
  auto* births = new QGridLayout;
  QLineEdit* pregnancies = AddLine(FelnottLap, QStringLiteral("TERHESSEG"), 2);
  QLineEdit* deliveries = AddLine(FelnottLap, QStringLiteral("SZULES"), 2);
  for (QLineEdit* e : {pregnancies, deliveries}) {
    e->setValidator(new QIntValidator(0, 99, e));
    anamndlg::Narrow(e, "000");
  }
  anamndlg::AddRow(births, 0, FelnottLap, QStringLiteral("Terhességek száma:"), pregnancies);
  anamndlg::AddRow(births, 1, FelnottLap, QStringLiteral("Szülések száma:"), deliveries);
  births->setColumnStretch(2, 1);
  adult->addLayout(births);
  auto* flags = new QGroupBox(QStringLiteral("Kockázat"), FelnottLap);
  auto* flagBox = new QVBoxLayout(flags);
  CVrizikoBox = new QCheckBox(QStringLiteral("közepes v. nagy kardiovaszkularis kockázatú"), flags);
  CVrizikoBox->setObjectName(QStringLiteral("CVrizikoBox"));
  DiabrizikoBox = new QCheckBox(QStringLiteral("2.tip.diab.mell. szempontjából nagy kockázatú"), flags);
  DiabrizikoBox->setObjectName(QStringLiteral("DiabrizikoBox"));
  VeserizikoBox = new QCheckBox(QStringLiteral("vesebetegség szempontjából nagy kockázatú"), flags);
  VeserizikoBox->setObjectName(QStringLiteral("VeserizikoBox"));
  ScoreBtn = new QPushButton(QStringLiteral("SCORE rizikó"), flags);
  ScoreBtn->setObjectName(QStringLiteral("ScoreBtn"));
  ScoreBtn->setAutoDefault(false);
  auto* cvRow = new QHBoxLayout;
  cvRow->addWidget(CVrizikoBox);
  cvRow->addStretch();
  cvRow->addWidget(ScoreBtn);
  flagBox->addLayout(cvRow);
  flagBox->addWidget(DiabrizikoBox);
  flagBox->addWidget(VeserizikoBox);
  adult->addWidget(flags);
  Lapok->addTab(FelnottLap, anamndlg::kAdultPage);

  RogzitBtn = new QPushButton(QStringLiteral("Rögzít"), this);
  RogzitBtn->setObjectName(QStringLiteral("RogzitBtn"));
  MegsemBtn = new QPushButton(QStringLiteral("Mégsem"), this);
  MegsemBtn->setObjectName(QStringLiteral("MegsemBtn"));
  SugoBtn = new QPushButton(QStringLiteral("Súgó"), this);
  SugoBtn->setObjectName(QStringLiteral("SugoBtn"));
  for (QPushButton* b : {RogzitBtn, MegsemBtn, SugoBtn}) b->setAutoDefault(false);
  merkunit::GiveAccelerators({RogzitBtn, MegsemBtn, SugoBtn, ScoreBtn});
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(RogzitBtn);
  buttons->addWidget(MegsemBtn);
  buttons->addWidget(SugoBtn);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(header);
  layout->addWidget(Lapok, 1);
  layout->addLayout(buttons);
  resize(900, 640);

  connect(RogzitBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { RogzitBtnClick(); }); });
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(ScoreBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { ScoreBtnClick(); }); });
  modal::WireHelp(this, anamndlg::kHelpContext);
}

TAnamnDlg::~TAnamnDlg() {
  if (AnamnDlg == this) AnamnDlg = nullptr;
}

bool TAnamnDlg::FormShow() {
  RogzitBtn->setVisible(!merkunit::BrowsingDepartedPatients);
  NevLabel->setText(currentpatient::Get().CurrentPatientName);
  SzuldatumLbl->setText(currentpatient::Get().BirthDateText());
  AmbLabel->setVisible(currentpatient::Get().CurrentPatientAmbulant);
  ScoreBtn->setEnabled(services::Has(servicekeys::dialog::kScoreChart));
  const QSqlDatabase db = adatok->Adat();
  const std::optional<anamnesis::PatientFacts> patient =
      anamnesis::ReadPatient(db, currentpatient::Get().CurrentPatientId);
  if (!patient) {
    platform::ui::ShowWarning(QStringLiteral("A beteg nem található!"), QStringLiteral("Hiba"));
    return false;
  }
  const QDate birth = patient->birth.isValid() ? patient->birth : currentpatient::Get().CurrentPatientBirthDate;
  const QDate today = QDate::currentDate();
  const QDate reference = anamnesis::ReferenceDate(merkunit::BrowsingDepartedPatients, patient->departure, today);
  if (merkunit::BrowsingDepartedPatients) KorLabel->clear();
  else KorLabel->setText(merkunit::AgeText(birth, today));
  adult_ = anamnesis::IsAdult(birth, reference);
  Lapok->setTabVisible(Lapok->indexOf(FelnottLap), adult_);
  Lapok->setTabVisible(Lapok->indexOf(GyermekLap), !adult_);
  Lapok->setCurrentWidget(adult_ ? FelnottLap : GyermekLap);

  if (adult_) {
    const std::optional<anamnesis::Row> row = anamnesis::ReadAdult(db, currentpatient::Get().CurrentPatientId);
    for (const QString& column : anamnesis::AdultTextColumns() + anamnesis::AdultNumberColumns())
      SetFieldText(column, row ? row->value(column).toString() : QString());
    const std::pair<QCheckBox*, QString> flags[] = {{CVrizikoBox, QStringLiteral("CVriziko")},
                                                    {DiabrizikoBox, QStringLiteral("Diabriziko")},
                                                    {VeserizikoBox, QStringLiteral("Veseriziko")}};
    for (const auto& [box, column] : flags) box->setChecked(row && row->value(column).toBool());
  } else {
    const std::optional<anamnesis::Row> row = anamnesis::ReadChild(db, currentpatient::Get().CurrentPatientId);
    for (const QString& column : anamnesis::ChildTextColumns())
      SetFieldText(column, row ? row->value(column).toString() : QString());
    // Stored 1-based; 0 (or nothing) shows no choice.
    SzulmodCombo->setCurrentIndex(row ? row->value(QStringLiteral("SZULMOD")).toInt() - 1 : -1);
    // The risk category is the patient row's own: shown also before a first anamnesis is saved.
    VeszelyCombo->setCurrentIndex(patient->risk - 1);
  }
  merkunit::ScaleFormToScreen(this);
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    const QString sample = e->property("sample").toString();
    if (sample.isEmpty()) continue;
    const int width = e->fontMetrics().horizontalAdvance(sample) + 16;
    e->setMinimumWidth(width);
    e->setMaximumWidth(width);
  }
  return true;
}

bool TAnamnDlg::RogzitBtnClick() {
  anamnesis::Row row;
  try {
    if (adult_) {
      for (const QString& column : anamnesis::AdultTextColumns())
        row[column] = platform::sql::NullIfEmpty(FieldText(column));
      for (const QString& column : anamnesis::AdultNumberColumns()) {
        const QString text = FieldText(column).trimmed();
        bool ok = text.isEmpty();
        const int value = ok ? 0 : text.toInt(&ok);
        if (!ok) {
          platform::ui::ShowWarning(QStringLiteral("Hibás számérték!"), QStringLiteral("Figyelem!"));
          Field(column)->setFocus();
          return false;
        }
        row[column] = text.isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(value);
      }
      row[QStringLiteral("CVriziko")] = CVrizikoBox->isChecked();
      row[QStringLiteral("Diabriziko")] = DiabrizikoBox->isChecked();
      row[QStringLiteral("Veseriziko")] = VeserizikoBox->isChecked();
      anamnesis::SaveAdult(adatok->Adat(), currentpatient::Get().CurrentPatientId, row);
    } else {
      for (const QString& column : anamnesis::ChildTextColumns())
        row[column] = platform::sql::NullIfEmpty(FieldText(column));
      row[QStringLiteral("SZULMOD")] = SzulmodCombo->currentIndex() + 1;
      anamnesis::SaveChild(adatok->Adat(), currentpatient::Get().CurrentPatientId, row,
                           VeszelyCombo->currentIndex() + 1);
    }
  } catch (const platform::sql::SqlError& e) {
    platform::ui::ShowError(e.Message(), platform::ui::ApplicationTitle());
    return false;
  }
  accept();
  return true;
}

void TAnamnDlg::ScoreBtnClick() { services::Run(servicekeys::dialog::kScoreChart); }

void ShowAnamnDlg() {
  modal::Run<TAnamnDlg>(AnamnDlg, [] { return new TAnamnDlg(QApplication::activeWindow()); },
                        {.show = [](TAnamnDlg& f) { return f.FormShow(); }});
}
