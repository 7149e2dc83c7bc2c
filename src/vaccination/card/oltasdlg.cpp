/*
 * Dialog entering or editing one vaccination dose, mandatory or optional. FormShow clears and
 * refills every list from the reference and data tables and, for an existing row, fills the fields
 * from the dose it reads. Choosing an age slot or a product presets the product, route and last
 * batch, and ticking the free box brings in the indication list. RogzitBtnClick checks the date
 * and product, gathers a DoseEntry and stores it together with the dose as read. Reload only
 * reruns FormShow and is handed to GuardedAccept with the save step.
 */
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
#include "platform/ui/workwindow.h"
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
  // Nothing is selected after filling, so an untouched box yields an empty code through
  // ChosenCode.
  box->setCurrentIndex(-1);
}

QString ChosenCode(const QComboBox* box) {
  return box->currentIndex() < 0 ? QString() : box->currentData().toString();
}

}  // namespace

TOltasDlg::TOltasDlg(bool mandatory, int rowId, merkunit::Thonnan honnan, QWidget* parent)
    : QDialog(parent), mandatory_(mandatory), rowId_(rowId), honnan_(honnan), ui_(std::make_unique<Ui::TOltasDlg>()) {
  ui_->setupUi(this);
  // The fixed-size constraint lets the dialog shrink and grow as labels and combos are shown and
  // hidden.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // Both the indication combo and its popup list use a condensed font for long indication texts.
  QFont narrow = ui_->IndokaCombo->font();
  narrow.setStretch(QFont::Condensed);
  ui_->IndokaCombo->setFont(narrow);
  ui_->IndokaCombo->view()->setFont(narrow);

  connect(ui_->EletkorCombo, &QComboBox::activated, this,
          [this] { platform::ui::Guarded([this] { EletkorComboCloseUp(); }); });
  connect(ui_->OltoanyagCombo, &QComboBox::editTextChanged, this,
          [this] { platform::ui::Guarded([this] { OltoanyagComboChange(); }); });
  connect(ui_->IngyenesChk, &QCheckBox::clicked, this,
          [this] { platform::ui::Guarded([this] { IngyenesChkClick(); }); });
  connect(ui_->RogzitBtn, &QPushButton::clicked, this,
          platform::ui::GuardedAccept(this, &TOltasDlg::RogzitBtnClick, &TOltasDlg::Reload));
  connect(ui_->MegsemBtn, &QPushButton::clicked, this, &QDialog::reject);
  // Lets eventFilter check the date when focus leaves the date field.
  ui_->OltdatumEdit->installEventFilter(this);
  modal::WireHelp(this, oltasdlg::kHelpContext);
}

TOltasDlg::~TOltasDlg() {
  if (OltasDlg == this) OltasDlg = nullptr;
}

void TOltasDlg::FormShow() {
  ui_->EllenorizzeLbl->hide();
  ui_->IngyenesChk->hide();
  ui_->IndokaLbl->hide();
  ui_->IndokaCombo->hide();
  // The blocker lives to the end of the method, so clearing and filling the product combo does not
  // run OltoanyagComboChange, which would wipe the batch.
  const QSignalBlocker blockProduct(ui_->OltoanyagCombo);
  ui_->OltdatumEdit->SetText(merkunit::FormatDateHu(QDate::currentDate()));
  ui_->OrvosEdit->setText(merkunit::CurrentDoctorStamp);
  ui_->OltoanyagCombo->clear();
  ui_->OltoanyagCombo->setEditText({});
  ui_->EletkorCombo->clear();
  for (const vaccinereaders::Slot& s : vaccinereaders::ReadSlots(adatok->Torzs()))
    ui_->EletkorCombo->addItem(s.name, s.code);
  ui_->EletkorCombo->setCurrentIndex(-1);
  FillCodes(ui_->ModjaCombo, vaccinereaders::ReadRoutes(adatok->Torzs()));
  FillCodes(ui_->HelyeCombo, vaccinereaders::ReadSites(adatok->Torzs()));
  lastBatches_ = vaccinereaders::ReadLastBatches(adatok->Adat());
  products_ = vaccinereaders::ReadProducts(adatok->Torzs(), mandatory_);

  std::optional<vaccinereaders::Dose> dose;
  // A rowId_ of 0 means a new dose: nothing is read and ShownDose gets an empty optional. read_ is
  // kept for StoreDose.
  if (rowId_ != 0) dose = vaccinereaders::ReadDose(adatok->Adat(), rowId_);
  read_ = vaccinereaders::ShownDose(dose, rowId_);
  if (!mandatory_) {
    ui_->EletkorLbl->hide();
    ui_->EletkorCombo->hide();
    ui_->IngyenesChk->show();
    // An optional dose offers the products by name from products_; a mandatory one gets its list
    // from the slot chosen.
    for (const vaccinereaders::Product& p : products_) ui_->OltoanyagCombo->addItem(p.name);
    ui_->OltoanyagCombo->setCurrentIndex(-1);
    ui_->OltoanyagCombo->setEditText({});
  }
  if (dose) {
    if (mandatory_ && dose->slot) {
      // A slot not in the list gives index -1, leaving no slot chosen.
      const int index = ui_->EletkorCombo->findData(*dose->slot);
      ui_->EletkorCombo->setCurrentIndex(index);
    }
    ui_->OltdatumEdit->SetText(merkunit::FormatDateHu(dose->date));
    ui_->OltoanyagCombo->setEditText(dose->product);
    ui_->GyszamEdit->setText(dose->batch);
    if (!mandatory_) ui_->IngyenesChk->setChecked(dose->free);
    ui_->OrvosEdit->setText(dose->doctor);
    SelectByData(ui_->ModjaCombo, dose->route);
    SelectByData(ui_->HelyeCombo, dose->site);
    if (!mandatory_ && dose->free) {
      ShowProductIndications(dose->indication);
      ui_->IndokaLbl->show();
      ui_->IndokaCombo->show();
    }
  }
  merkunit::ScaleFormToScreen(this);
  // The popup is 120 pixels wider than the combo so that long indications can be read.
  ui_->IndokaCombo->view()->setMinimumWidth(ui_->IndokaCombo->sizeHint().width() + 120);
}

void TOltasDlg::SetBeadasmod(const QString& code) { SelectByData(ui_->ModjaCombo, code); }

void TOltasDlg::SetProduct(const QString& text) {
  const QSignalBlocker block(ui_->OltoanyagCombo);
  ui_->OltoanyagCombo->setEditText(text);
}

void TOltasDlg::OfferLastBatch(const vaccinereaders::Product* product) {
  if (!product) return;
  const auto batch = lastBatches_.constFind(product->id);
  if (batch == lastBatches_.constEnd()) return;
  ui_->GyszamEdit->setText(*batch);
  ui_->EllenorizzeLbl->show();
}

void TOltasDlg::EletkorComboCloseUp() {
  // Acts only for a mandatory dose with a slot chosen. The batch is cleared first, so one from the
  // previous product never stays.
  if (!mandatory_ || ui_->EletkorCombo->currentIndex() < 0) return;
  ui_->GyszamEdit->clear();
  ui_->EllenorizzeLbl->hide();
  const SlotPreset preset = PresetForSlot(ui_->EletkorCombo->currentData().toInt(), products_);
  {
    const QSignalBlocker block(ui_->OltoanyagCombo);
    ui_->OltoanyagCombo->clear();
    // Refilled with signals blocked, and SetProduct blocks again, so OltoanyagComboChange does not
    // run; route and batch come from the preset instead.
    ui_->OltoanyagCombo->addItems(preset.items);
    ui_->OltoanyagCombo->setCurrentIndex(preset.items.indexOf(preset.text));
  }
  SetProduct(preset.text);
  // An empty preset route leaves the route as it was.
  if (!preset.route.isEmpty()) SetBeadasmod(preset.route);
  OfferLastBatch(preset.product);
}

void TOltasDlg::OltoanyagComboChange() {
  // Any edit of the product text clears the batch; only a product found by the non-exact lookup
  // sets the route and offers its last batch.
  ui_->GyszamEdit->clear();
  ui_->EllenorizzeLbl->hide();
  const QString text = ui_->OltoanyagCombo->currentText();
  if (const vaccinereaders::Product* p = FindProduct(products_, text, false)) {
    SetBeadasmod(p->route);
    OfferLastBatch(p);
  }
  // Only an optional dose has indications to offer.
  if (!mandatory_) ShowProductIndications();
}

void TOltasDlg::ShowIndications(const std::vector<vaccinereaders::Indication>& list, const QString& preselect) {
  ui_->IndokaCombo->clear();
  for (const vaccinereaders::Indication& i : list) ui_->IndokaCombo->addItem(i.text, i.id);
  ui_->IndokaCombo->setCurrentIndex(preselect.isEmpty() ? -1 : ui_->IndokaCombo->findData(preselect));
}

void TOltasDlg::ShowProductIndications(const QString& preselect) {
  ShowIndications(vaccinereaders::ReadIndicationsFor(adatok->Torzs(), ui_->OltoanyagCombo->currentText()), preselect);
}

QDate TOltasDlg::ParsedDate() const {
  QDate date;
  // Gives an invalid date when the text does not parse, including the empty mask.
  return merkunit::TryParseDateHu(ui_->OltdatumEdit->Text(), date) ? date : QDate();
}

void TOltasDlg::IngyenesChkClick() {
  if (!ui_->IngyenesChk->isChecked()) {
    ui_->IndokaLbl->hide();
    ui_->IndokaCombo->hide();
    return;
  }
  // Without a valid date nobody counts as elderly: the product's own indications are offered.
  if (ElderlyOn(ParsedDate(), currentpatient::Get().CurrentPatientBirthDate)) {
    ShowIndications(vaccinereaders::ReadElderIndications(adatok->Torzs()), QStringLiteral("12"));
    // When the preselected id is absent, the first elderly indication is chosen, if there is one.
    if (ui_->IndokaCombo->currentIndex() < 0 && ui_->IndokaCombo->count() > 0) ui_->IndokaCombo->setCurrentIndex(0);
  } else {
    ShowProductIndications();
  }
  ui_->IndokaLbl->show();
  ui_->IndokaCombo->show();
}

bool TOltasDlg::OltdatumEditExit() {
  // An empty mask passes here; only the save button demands a date.
  if (ui_->OltdatumEdit->EditText() == TMaskedDatum::kEmptyEditText || ParsedDate().isValid()) return true;
  platform::ui::ShowWarning(Utf8(kBadDate), Utf8(kErrorCaption));
  ui_->OltdatumEdit->setFocus();
  return false;
}

bool TOltasDlg::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the date for another field checks it; the buttons check or ignore it themselves.
  if (watched == ui_->OltdatumEdit && event->type() == QEvent::FocusOut && isVisible()) {
    QWidget* next = QApplication::focusWidget();
    if (next && next != ui_->RogzitBtn && next != ui_->MegsemBtn && next != ui_->SugoBtn && isAncestorOf(next))
      OltdatumEditExit();
  }
  return QDialog::eventFilter(watched, event);
}

bool TOltasDlg::RogzitBtnClick() {
  // Checks run in this order: date present, product present, date parses. Each failure returns
  // false, which keeps the dialog open with focus on the field at fault.
  if (ui_->OltdatumEdit->EditText() == TMaskedDatum::kEmptyEditText) {
    platform::ui::ShowWarning(Utf8(kDateRequired), Utf8(kErrorCaption));
    ui_->OltdatumEdit->setFocus();
    return false;
  }
  const QString product = ui_->OltoanyagCombo->currentText();
  if (product.isEmpty()) {
    platform::ui::ShowWarning(Utf8(kProductRequired), Utf8(kErrorCaption));
    ui_->OltoanyagCombo->setFocus();
    return false;
  }
  const QDate date = ParsedDate();
  if (!date.isValid()) {
    platform::ui::ShowWarning(Utf8(kBadDate), Utf8(kErrorCaption));
    ui_->OltdatumEdit->setFocus();
    return false;
  }
  vaccinationstore::DoseEntry e;
  e.patientId = currentpatient::Get().CurrentPatientId;
  e.mandatory = mandatory_;
  if (mandatory_) {
    // A new dose stored without a slot chosen takes the first slot of the list.
    const int slotIndex = ui_->EletkorCombo->currentIndex() >= 0 ? ui_->EletkorCombo->currentIndex() : 0;
    e.slot = ui_->EletkorCombo->itemData(slotIndex).toInt();
  }
  e.date = date;
  e.product = product;
  e.batch = ui_->GyszamEdit->text();
  e.doctor = ui_->OrvosEdit->text();
  e.route = ChosenCode(ui_->ModjaCombo);
  e.site = ChosenCode(ui_->HelyeCombo);
  if (!mandatory_) {
    e.free = ui_->IngyenesChk->isChecked();
    // An indication is stored only for a free optional dose; otherwise it stays empty.
    if (e.free) e.indication = ChosenCode(ui_->IndokaCombo);
  }
  e.oeno = OenoOf(FindProduct(products_, product, false));
  // The warning is only shown; the dose is stored whether or not it appears.
  if (!e.oeno.isEmpty() && ReportWarningDue(honnan_, date, QDateTime::currentDateTime()))
    platform::ui::ShowWarning(ReportWarningText(mandatory_), Utf8(kWarningCaption));
  // The batch's product id is set only on an exact name match, unlike the non-exact lookup used
  // for oeno.
  if (const vaccinereaders::Product* exact = FindProduct(products_, product, true)) e.batchProductId = exact->id;
  // read_ goes with the entry, so the store gets the dose as it was read alongside the new values.
  vaccinationstore::StoreDose(adatok->Adat(), e, read_);
  return true;
}

void TOltasDlg::Reload() { FormShow(); }

bool ShowOltasDlg(bool mandatory, bool isNew, merkunit::Thonnan honnan, int rowId) {
  const int result = modal::Run<TOltasDlg>(
      OltasDlg, [&] { return new TOltasDlg(mandatory, isNew ? 0 : rowId, honnan, platform::ui::WorkWindow()); },
      {.show = [](TOltasDlg& f) {
        f.FormShow();
        return true;
      }});
  // True only when the dialog closed through an accepted save.
  return result == QDialog::Accepted;
}
