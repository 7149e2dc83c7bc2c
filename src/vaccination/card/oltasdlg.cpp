#include "vaccination/card/oltasdlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/adatok.h"
#include "core/controls/maskeddatum.h"
#include "core/currentpatient.h"
#include "core/merkroutines.h"
#include "core/modal.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_oltasdlg.h"
#include "vaccination/card/vaccinationrules.h"
#include "vaccination/card/vaccinationstore.h"

namespace {

using namespace vaccinationrules;

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Selects the item whose data is the code; false (and the box as it was) when none has it.
bool SelectByData(QComboBox* box, const QString& code) {
  const int index = box->findData(code);
  if (index < 0) return false;
  box->setCurrentIndex(index);
  return true;
}

void FillCodes(QComboBox* box, const std::vector<vaccinereaders::Code>& codes) {
  box->clear();
  for (const vaccinereaders::Code& c : codes) box->addItem(c.szoveg, c.kod);
  box->setCurrentIndex(-1);
}

QString ChosenCode(const QComboBox* box) {
  return box->currentIndex() < 0 ? QString() : box->currentData().toString();
}

}  // namespace

TOltasDlg::TOltasDlg(bool mandatory, int rowId, merkunit::Thonnan honnan, QWidget* parent)
    : QDialog(parent), mandatory_(mandatory), rowId_(rowId), honnan_(honnan) {
  Ui::TOltasDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  QFont narrow = IndokaCombo->font();
  narrow.setStretch(QFont::Condensed);
  IndokaCombo->setFont(narrow);
  IndokaCombo->view()->setFont(narrow);

  connect(EletkorCombo, &QComboBox::activated, this, [this] { platform::ui::Guarded([this] { EletkorComboCloseUp(); }); });
  connect(OltoanyagCombo, &QComboBox::editTextChanged, this,
          [this] { platform::ui::Guarded([this] { OltoanyagComboChange(); }); });
  connect(IngyenesChk, &QCheckBox::clicked, this, [this] { platform::ui::Guarded([this] { IngyenesChkClick(); }); });
  connect(RogzitBtn, &QPushButton::clicked, this, platform::ui::GuardedAccept(this, &TOltasDlg::RogzitBtnClick, &TOltasDlg::Reload));
  connect(MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  OltdatumEdit->installEventFilter(this);
  modal::WireHelp(this, oltasdlg::kHelpContext);
}

void TOltasDlg::TakeWidgets(const Ui::TOltasDlg& ui) {
  EletkorLbl = ui.EletkorLbl;
  EletkorCombo = ui.EletkorCombo;
  OltdatumEdit = ui.OltdatumEdit;
  OltoanyagCombo = ui.OltoanyagCombo;
  IngyenesChk = ui.IngyenesChk;
  IndokaLbl = ui.IndokaLbl;
  IndokaCombo = ui.IndokaCombo;
  GyszamEdit = ui.GyszamEdit;
  EllenorizzeLbl = ui.EllenorizzeLbl;
  OrvosEdit = ui.OrvosEdit;
  OltasmodPanel = ui.OltasmodPanel;
  ModjaCombo = ui.ModjaCombo;
  HelyeCombo = ui.HelyeCombo;
  RogzitBtn = ui.RogzitBtn;
  MegsemBtn = ui.MegsemBtn;
  HelpBtn = ui.SugoBtn;
}

TOltasDlg::~TOltasDlg() {
  if (OltasDlg == this) OltasDlg = nullptr;
}

void TOltasDlg::FormShow() {
  EllenorizzeLbl->hide();
  IngyenesChk->hide();
  IndokaLbl->hide();
  IndokaCombo->hide();
  const QSignalBlocker blockProduct(OltoanyagCombo);
  OltdatumEdit->SetText(merkunit::FormatDateHu(QDate::currentDate()));
  OrvosEdit->setText(merkunit::CurrentDoctorStamp);
  OltoanyagCombo->clear();
  OltoanyagCombo->setEditText({});
  EletkorCombo->clear();
  for (const vaccinereaders::Slot& s : vaccinereaders::ReadSlots(adatok->Torzs())) EletkorCombo->addItem(s.name, s.code);
  EletkorCombo->setCurrentIndex(-1);
  FillCodes(ModjaCombo, vaccinereaders::ReadRoutes(adatok->Torzs()));
  FillCodes(HelyeCombo, vaccinereaders::ReadSites(adatok->Torzs()));
  lastBatches_ = vaccinereaders::ReadLastBatches(adatok->Adat());
  products_ = vaccinereaders::ReadProducts(adatok->Torzs(), mandatory_);

  std::optional<vaccinereaders::Dose> dose;
  if (rowId_ != 0) dose = vaccinereaders::ReadDose(adatok->Adat(), rowId_);
  read_ = dose ? dose->shown : platform::sql::ReadCopy();
  if (!mandatory_) {
    EletkorLbl->hide();
    EletkorCombo->hide();
    IngyenesChk->show();
    for (const vaccinereaders::Product& p : products_) OltoanyagCombo->addItem(p.name);
    OltoanyagCombo->setCurrentIndex(-1);
    OltoanyagCombo->setEditText({});
  }
  if (dose) {
    if (mandatory_ && dose->slot) {
      const int index = EletkorCombo->findData(*dose->slot);
      EletkorCombo->setCurrentIndex(index);
    }
    OltdatumEdit->SetText(merkunit::FormatDateHu(dose->date));
    OltoanyagCombo->setEditText(dose->product);
    GyszamEdit->setText(dose->batch);
    if (!mandatory_) IngyenesChk->setChecked(dose->free);
    OrvosEdit->setText(dose->doctor);
    SelectByData(ModjaCombo, dose->route);
    SelectByData(HelyeCombo, dose->site);
    if (!mandatory_ && dose->free) {
      ShowProductIndications(dose->indication);
      IndokaLbl->show();
      IndokaCombo->show();
    }
  }
  merkunit::ScaleFormToScreen(this);
  IndokaCombo->view()->setMinimumWidth(IndokaCombo->sizeHint().width() + 120);
}

void TOltasDlg::SetBeadasmod(const QString& code) { SelectByData(ModjaCombo, code); }

void TOltasDlg::SetProduct(const QString& text) {
  const QSignalBlocker block(OltoanyagCombo);
  OltoanyagCombo->setEditText(text);
}

void TOltasDlg::OfferLastBatch(const vaccinereaders::Product* product) {
  if (!product) return;
  const auto batch = lastBatches_.constFind(product->id);
  if (batch == lastBatches_.constEnd()) return;
  GyszamEdit->setText(*batch);
  EllenorizzeLbl->show();
}

void TOltasDlg::EletkorComboCloseUp() {
  if (!mandatory_ || EletkorCombo->currentIndex() < 0) return;
  GyszamEdit->clear();
  EllenorizzeLbl->hide();
  const SlotPreset preset = PresetForSlot(EletkorCombo->currentData().toInt(), products_);
  {
    const QSignalBlocker block(OltoanyagCombo);
    OltoanyagCombo->clear();
    OltoanyagCombo->addItems(preset.items);
    OltoanyagCombo->setCurrentIndex(preset.items.indexOf(preset.text));
  }
  SetProduct(preset.text);
  if (!preset.route.isEmpty()) SetBeadasmod(preset.route);
  OfferLastBatch(preset.product);
}

void TOltasDlg::OltoanyagComboChange() {
  GyszamEdit->clear();
  EllenorizzeLbl->hide();
  const QString text = OltoanyagCombo->currentText();
  if (const vaccinereaders::Product* p = FindProduct(products_, text, false)) {
    SetBeadasmod(p->route);
    OfferLastBatch(p);
  }
  // Only an optional dose has indications to offer.
  if (!mandatory_) ShowProductIndications();
}

void TOltasDlg::ShowIndications(const std::vector<vaccinereaders::Indication>& list, const QString& preselect) {
  IndokaCombo->clear();
  for (const vaccinereaders::Indication& i : list) IndokaCombo->addItem(i.text, i.id);
  IndokaCombo->setCurrentIndex(preselect.isEmpty() ? -1 : IndokaCombo->findData(preselect));
}

void TOltasDlg::ShowProductIndications(const QString& preselect) {
  ShowIndications(vaccinereaders::ReadIndicationsFor(adatok->Torzs(), OltoanyagCombo->currentText()), preselect);
}

QDate TOltasDlg::ParsedDate() const {
  QDate date;
  return merkunit::TryParseDateHu(OltdatumEdit->Text(), date) ? date : QDate();
}

void TOltasDlg::IngyenesChkClick() {
  if (!IngyenesChk->isChecked()) {
    IndokaLbl->hide();
    IndokaCombo->hide();
    return;
  }
  // Without a valid date nobody counts as elderly: the product's own indications are offered.
  if (ElderlyOn(ParsedDate(), currentpatient::Get().CurrentPatientBirthDate)) {
    ShowIndications(vaccinereaders::ReadElderIndications(adatok->Torzs()), QStringLiteral("12"));
    if (IndokaCombo->currentIndex() < 0 && IndokaCombo->count() > 0) IndokaCombo->setCurrentIndex(0);
  } else {
    ShowProductIndications();
  }
  IndokaLbl->show();
  IndokaCombo->show();
}

bool TOltasDlg::OltdatumEditExit() {
  if (OltdatumEdit->EditText() == TMaskedDatum::kEmptyEditText || ParsedDate().isValid()) return true;
  platform::ui::ShowWarning(Utf8(kBadDate), Utf8(kErrorCaption));
  OltdatumEdit->setFocus();
  return false;
}

bool TOltasDlg::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the date for another field checks it; the buttons check or ignore it themselves.
  if (watched == OltdatumEdit && event->type() == QEvent::FocusOut && isVisible()) {
    QWidget* next = QApplication::focusWidget();
    if (next && next != RogzitBtn && next != MegsemBtn && next != HelpBtn && isAncestorOf(next)) OltdatumEditExit();
  }
  return QDialog::eventFilter(watched, event);
}

bool TOltasDlg::RogzitBtnClick() {
  if (OltdatumEdit->EditText() == TMaskedDatum::kEmptyEditText) {
    platform::ui::ShowWarning(Utf8(kDateRequired), Utf8(kErrorCaption));
    OltdatumEdit->setFocus();
    return false;
  }
  const QString product = OltoanyagCombo->currentText();
  if (product.isEmpty()) {
    platform::ui::ShowWarning(Utf8(kProductRequired), Utf8(kErrorCaption));
    OltoanyagCombo->setFocus();
    return false;
  }
  const QDate date = ParsedDate();
  if (!date.isValid()) {
    platform::ui::ShowWarning(Utf8(kBadDate), Utf8(kErrorCaption));
    OltdatumEdit->setFocus();
    return false;
  }
  vaccinationstore::DoseEntry e;
  e.patientId = currentpatient::Get().CurrentPatientId;
  e.mandatory = mandatory_;
  if (mandatory_) {
    // A new dose stored without a slot chosen takes the first slot of the list.
    const int slotIndex = EletkorCombo->currentIndex() >= 0 ? EletkorCombo->currentIndex() : 0;
    e.slot = EletkorCombo->itemData(slotIndex).toInt();
  }
  e.date = date;
  e.product = product;
  e.batch = GyszamEdit->text();
  e.doctor = OrvosEdit->text();
  e.route = ChosenCode(ModjaCombo);
  e.site = ChosenCode(HelyeCombo);
  if (!mandatory_) {
    e.free = IngyenesChk->isChecked();
    if (e.free) e.indication = ChosenCode(IndokaCombo);
  }
  e.oeno = OenoOf(FindProduct(products_, product, false));
  if (!e.oeno.isEmpty() && ReportWarningDue(honnan_, date, QDateTime::currentDateTime()))
    platform::ui::ShowWarning(ReportWarningText(mandatory_), Utf8(kWarningCaption));
  if (const vaccinereaders::Product* exact = FindProduct(products_, product, true)) e.batchProductId = exact->id;
  // A dose deleted meanwhile is said as gone, not stored anew.
  if (rowId_ != 0 && read_.IsEmpty()) read_ = platform::sql::ReadCopy(QStringLiteral("oltasok"), {{QStringLiteral("id"), rowId_}});
  vaccinationstore::StoreDose(adatok->Adat(), e, read_);
  return true;
}

void TOltasDlg::Reload() { FormShow(); }

bool ShowOltasDlg(bool mandatory, bool isNew, merkunit::Thonnan honnan, int rowId) {
  const int result = modal::Run<TOltasDlg>(
      OltasDlg, [&] { return new TOltasDlg(mandatory, isNew ? 0 : rowId, honnan, QApplication::activeWindow()); },
      {.show = [](TOltasDlg& f) {
        f.FormShow();
        return true;
      }});
  return result == QDialog::Accepted;
}
