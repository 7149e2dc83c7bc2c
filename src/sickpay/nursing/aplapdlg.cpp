#include "sickpay/nursing/aplapdlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSqlField>
#include <QTimeEdit>
#include <algorithm>
#include <optional>

#include "core/adatok.h"
#include "core/merkroutines.h"
#include "core/merkunit.h"
#include "core/modal.h"
#include "core/printplace.h"
#include "core/routines/dates.h"
#include "platform/report/output.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "ui_aplapdlg.h"

namespace {

enum GridColumn { kSorszamColumn = 0, kDatumColumn = 1 };

QSqlRecord GridRow(const nursingstore::Visit& v) {
  QSqlRecord r;
  QSqlField sorszam(QStringLiteral("SORSZAM"), QMetaType(QMetaType::QString));
  sorszam.setValue(v.sorszam);
  QSqlField datum(QStringLiteral("DATUM"), QMetaType(QMetaType::QString));
  datum.setValue(merkunit::DisplayDateHu(v.datum));
  r.append(sorszam);
  r.append(datum);
  return r;
}

QDate TypedDate(const QString& text) {
  QDate d;
  if (text.trimmed().isEmpty() || !merkunit::TryParseDateHu(text, d)) return {};
  return d;
}

}  // namespace

TAplapDlg::TAplapDlg(const QSqlRecord& nursed, QWidget* parent)
    : QDialog(parent),
      apid_(nursed.value(QStringLiteral("APID")).toInt()),
      nursed_(nursed),
      textsRead_(nursingstore::SheetTextsCopy(nursed)) {
  Ui::TAplapDlg ui;
  ui.setupUi(this);
  TakeWidgets(ui);
  SMDBGrid1->Model()->SetColumns({{QStringLiteral("SORSZAM"), QStringLiteral("Sorsz"), 50, false, true},
                                  {QStringLiteral("DATUM"), QStringLiteral("Dátum"), 90, false, true}});
  SMDBGrid1->ApplyColumnWidths();
  SMDBGrid1->horizontalHeader()->setStretchLastSection(true);
  SMDBGrid1->Model()->onEdited = [this](int row, int column) { GridEdited(row, column); };
  SMDBGrid1->onRowChanged = [this](int row) {
    if (showing_) return;
    KeepPlaceAndTimes();
    ShowVisit(row);
  };
  HelyCombo->addItems({QStringLiteral("Beteg lakása"), QStringLiteral("Rendelő")});
  IdoEdit->setValidator(new QIntValidator(0, 9999, IdoEdit));
  merkunit::GiveAccelerators({UjapolasBtn, TorlesBtn, PrintBt, OKBtn});

  connect(DBEdit1, &QLineEdit::editingFinished, this, [this] { DateEdited(); });
  connect(DBLookupComboBox1, &QComboBox::activated, this, [this](int index) {
    if (nursingstore::Visit* v = EditCurrent())
      v->apolonoId = index >= 0 && index < static_cast<int>(nurses_.size()) ? std::optional<int>(nurses_[index].apid)
                                                                            : std::nullopt;
  });
  connect(TimeEdit1, &QTimeEdit::editingFinished, this, [this] { TimeEditExit(); });
  connect(TimeEdit2, &QTimeEdit::editingFinished, this, [this] { TimeEditExit(); });
  connect(IdoEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    bool ok = false;
    const int minutes = text.toInt(&ok);
    if (nursingstore::Visit* v = EditCurrent()) v->ido = ok ? std::optional<int>(minutes) : std::nullopt;
  });
  connect(DBEdit5, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (nursingstore::Visit* v = EditCurrent()) v->tevekenys = text;
  });
  connect(DBEdit6, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (nursingstore::Visit* v = EditCurrent()) v->megjegyzes = text;
  });
  const std::pair<QCheckBox*, bool nursingstore::Visit::*> types[] = {{ACheck, &nursingstore::Visit::tipusA},
                                                                     {KCheck, &nursingstore::Visit::tipusK},
                                                                     {GCheck, &nursingstore::Visit::tipusG},
                                                                     {ECheck, &nursingstore::Visit::tipusE}};
  for (const auto& [box, member] : types)
    connect(box, &QCheckBox::clicked, this, [this, member = member](bool checked) {
      if (nursingstore::Visit* v = EditCurrent()) v->*member = checked;
    });
  connect(UjapolasBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { UjapolasBtnClick(); }); });
  connect(TorlesBtn, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { TorlesBtnClick(); }); });
  connect(PrintBt, &QPushButton::clicked, this, [this] { platform::ui::Guarded([this] { PrintBtClick(); }); });
  connect(OKBtn, &QPushButton::clicked, this, platform::ui::GuardedAccept(this, &TAplapDlg::OKBtnClick, &TAplapDlg::Reload));
}

void TAplapDlg::TakeWidgets(const Ui::TAplapDlg& ui) {
  Nevedit = ui.Nevedit;
  Tajedit = ui.Tajedit;
  DgEdit = ui.DgEdit;
  Indokedit = ui.Indokedit;
  Vegeedit = ui.Vegeedit;
  Ertekeles = ui.Ertekeles;
  Ossz = ui.Ossz;
  SMDBGrid1 = ui.SMDBGrid1;
  DBEdit1 = ui.DBEdit1;
  DBLookupComboBox1 = ui.DBLookupComboBox1;
  TimeEdit1 = ui.TimeEdit1;
  TimeEdit2 = ui.TimeEdit2;
  IdoEdit = ui.IdoEdit;
  HelyCombo = ui.HelyCombo;
  DBEdit5 = ui.DBEdit5;
  ACheck = ui.ACheck;
  KCheck = ui.KCheck;
  GCheck = ui.GCheck;
  ECheck = ui.ECheck;
  DBEdit6 = ui.DBEdit6;
  UjapolasBtn = ui.UjapolasBtn;
  TorlesBtn = ui.TorlesBtn;
  PrintBt = ui.PrintBt;
  OKBtn = ui.OKBtn;
}

TAplapDlg::~TAplapDlg() {
  if (AplapDlg == this) AplapDlg = nullptr;
}

void TAplapDlg::FormShow() {
  Nevedit->setText(nursed_.value(QStringLiteral("NEV")).toString());
  Tajedit->setText(nursed_.value(QStringLiteral("TAJ")).toString());
  DgEdit->setText(nursed_.value(QStringLiteral("DG")).toString());
  Indokedit->setText(nursed_.value(QStringLiteral("INDOK")).toString());
  Vegeedit->setText(nursed_.value(QStringLiteral("VEGE")).toString());
  Ertekeles->setPlainText(nursed_.value(QStringLiteral("ERTEKELES")).toString());
  nurses_ = nursingstore::Nurses(adatok->Adat());
  DBLookupComboBox1->clear();
  for (const nursingstore::Nurse& n : nurses_) DBLookupComboBox1->addItem(n.nev);
  visits_.Reset(nursingstore::Visits(adatok->Adat(), apid_));
  ShowRows(visits_.Count() - 1);
  merkunit::ScaleFormToScreen(this);
}

void TAplapDlg::Reload() {
  if (const std::optional<QSqlRecord> nursed = nursingstore::NursedPatient(adatok->Adat(), apid_)) {
    nursed_ = *nursed;
    textsRead_ = nursingstore::SheetTextsCopy(nursed_);
  }
  current_ = -1;
  FormShow();
}

void TAplapDlg::ShowRows(int current) {
  QVector<QSqlRecord> rows;
  for (const nursingstore::Visit& v : visits_.Visits()) rows << GridRow(v);
  {
    const QScopedValueRollback<bool> showing(showing_, true);
    SMDBGrid1->Model()->SetRows(rows);
    if (current >= 0) SMDBGrid1->SetCurrentRow(current);
  }
  const bool any = visits_.Count() > 0;
  SMDBGrid1->setEnabled(any);
  TorlesBtn->setEnabled(any);
  ShowCount();
  ShowVisit(any ? current : -1);
}

void TAplapDlg::ShowCount() { Ossz->setText(QString::number(visits_.Count())); }

void TAplapDlg::ShowVisit(int row) {
  current_ = row >= 0 && row < visits_.Count() ? row : -1;
  const nursingstore::Visit none;
  const nursingstore::Visit& v = current_ >= 0 ? visits_.At(current_) : none;
  DBEdit1->setText(merkunit::DisplayDateHu(v.datum));
  int nurse = -1;
  for (int i = 0; i < static_cast<int>(nurses_.size()); ++i)
    if (v.apolonoId && nurses_[i].apid == *v.apolonoId) nurse = i;
  DBLookupComboBox1->setCurrentIndex(nurse);
  HelyCombo->setCurrentIndex(v.helye == 1 ? 1 : 0);
  TimeEdit1->setTime(v.time1.isValid() ? v.time1 : QTime(0, 0));
  TimeEdit2->setTime(v.time2.isValid() ? v.time2 : QTime(0, 0));
  IdoEdit->setText(v.ido ? QString::number(*v.ido) : QString());
  DBEdit5->setText(v.tevekenys);
  ACheck->setChecked(v.tipusA);
  KCheck->setChecked(v.tipusK);
  GCheck->setChecked(v.tipusG);
  ECheck->setChecked(v.tipusE);
  DBEdit6->setText(v.megjegyzes);
}

nursingstore::Visit* TAplapDlg::EditCurrent() { return current_ >= 0 ? &visits_.Edit(current_) : nullptr; }

void TAplapDlg::KeepPlaceAndTimes() {
  if (current_ < 0) return;
  const nursingstore::Visit& shown = visits_.At(current_);
  const int helye = HelyCombo->currentIndex() == 1 ? 1 : 0;
  const QTime t1 = TimeEdit1->time(), t2 = TimeEdit2->time();
  // A time never given stays empty while the picker shows 00:00.
  const auto same = [](const QTime& stored, const QTime& picked) {
    return stored == picked || (!stored.isValid() && picked == QTime(0, 0));
  };
  if (shown.helye == helye && same(shown.time1, t1) && same(shown.time2, t2)) return;
  nursingstore::Visit& v = visits_.Edit(current_);
  v.helye = helye;
  v.time1 = t1;
  v.time2 = t2;
}

void TAplapDlg::TimeEditExit() {
  const std::optional<int> minutes = nursingsheet::VisitMinutes(TimeEdit1->time(), TimeEdit2->time());
  if (!minutes) return;
  IdoEdit->setText(QString::number(*minutes));
  if (nursingstore::Visit* v = EditCurrent()) v->ido = minutes;
}

void TAplapDlg::GridEdited(int row, int column) {
  if (row < 0 || row >= visits_.Count()) return;
  nursingstore::Visit& v = visits_.Edit(row);
  if (column == kSorszamColumn) {
    v.sorszam = SMDBGrid1->Model()->Value(row, QStringLiteral("SORSZAM")).toString().trimmed().left(10);
    SMDBGrid1->Model()->SetValue(row, QStringLiteral("SORSZAM"), v.sorszam);
  } else if (column == kDatumColumn) {
    v.datum = TypedDate(SMDBGrid1->Model()->Value(row, QStringLiteral("DATUM")).toString());
    SMDBGrid1->Model()->SetValue(row, QStringLiteral("DATUM"), merkunit::DisplayDateHu(v.datum));
    if (row == current_) DBEdit1->setText(merkunit::DisplayDateHu(v.datum));
  }
}

void TAplapDlg::DateEdited() {
  nursingstore::Visit* v = EditCurrent();
  if (!v) return;
  v->datum = TypedDate(DBEdit1->text());
  DBEdit1->setText(merkunit::DisplayDateHu(v->datum));
  SMDBGrid1->Model()->SetValue(current_, QStringLiteral("DATUM"), merkunit::DisplayDateHu(v->datum));
}

void TAplapDlg::UjapolasBtnClick() {
  KeepPlaceAndTimes();
  visits_.Append(nursingstore::AddVisit(adatok->Adat(), apid_, QDate::currentDate(), merkunit::CurrentNurseId));
  ShowRows(visits_.Count() - 1);
  const QTime now = QTime::currentTime();
  TimeEdit1->setTime(QTime(now.hour(), now.minute()));
  TimeEdit2->setTime(QTime(now.hour(), now.minute()));
  SMDBGrid1->setFocus();
}

void TAplapDlg::TorlesBtnClick() {
  if (current_ < 0) return;
  if (!platform::ui::AskYesNo(QString::fromUtf8(aplapdlg::kDeleteQuestion), QString::fromUtf8(aplapdlg::kDeleteCaption),
                              platform::ui::Icon::Warning))
    return;
  const int row = current_;
  nursingstore::DeleteVisit(adatok->Adat(), visits_.At(row));
  visits_.Remove(row);
  current_ = -1;
  ShowRows(std::min(row, visits_.Count() - 1));
}

bool TAplapDlg::OKBtnClick() {
  KeepPlaceAndTimes();
  std::vector<nursingstore::Visit> pending = visits_.Pending();
  nursingstore::SaveVisits(adatok->Adat(), pending);
  visits_.MarkSaved(pending);
  if (const auto failure = nursingsheet::FirstFailure(visits_.Visits())) {
    platform::ui::ShowWarning(failure->message, QString::fromUtf8(nursingsheet::kCheckCaption));
    SMDBGrid1->SetCurrentRow(failure->index);
    SMDBGrid1->setFocus();
    return false;
  }
  const nursingstore::SheetTexts texts{DgEdit->text(), Indokedit->text(), Vegeedit->text(), Ertekeles->toPlainText()};
  nursingstore::SaveSheetTexts(adatok->Adat(), textsRead_, texts);
  return true;
}

bool TAplapDlg::PrintBtClick() {
  const nursingsheet::SheetHeader header{Nevedit->text(), Tajedit->text(),        DgEdit->text(),
                                         Indokedit->text(), Vegeedit->text(), Ertekeles->toPlainText(),
                                         Ossz->text()};
  return platform::report::Print(nursingsheet::PrepareAplap(header, visits_.Visits()),
                                 printplace::PrintOptionsFor(printplace::Printout::List, 0,
                                                             platform::report::PrinterDialog::Never));
}

void ShowAplapDlg(const QSqlRecord& nursed) {
  modal::Run<TAplapDlg>(AplapDlg, [&] { return new TAplapDlg(nursed, QApplication::activeWindow()); },
                        {.show = [](TAplapDlg& f) {
                          f.FormShow();
                          return true;
                        }});
}
