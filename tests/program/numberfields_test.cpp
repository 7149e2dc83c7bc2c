// Every field that takes a whole number through a validator, typed into under the Hungarian and
// the C locale: a group separator as either writes one ("1 5", "1 000", "1,000") never gets in,
// so what the field shows is digits its store reads as shown, never a text read as no number.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/settings/beallitprintdlg.h"
#include "medication/prescription/rpnyomtatdlg.h"
#include "patients/anamnesis/anamndlg.h"
#include "patients/enrolment/bejelentdlg.h"
#include "patients/mastercard/torzskardlg.h"
#include "patients/previous/naplodlg.h"
#include "patients/trips/ujutdlg.h"
#include "reports/osap/formosap1021.h"
#include "sickpay/nursing/aplapdlg.h"
#include "sickpay/nursing/apjeldlg.h"
#include "support/locales.h"
#include "support/child.h"

namespace {

struct Form {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> make;
  std::vector<const char*> fields;
};

template <typename T, typename... Args>
std::function<std::unique_ptr<QWidget>()> Made(Args... args) {
  return [=] { return std::unique_ptr<QWidget>(new T(args...)); };
}

// A nursed patient's row as the nursing sheet opens on it: the columns it keeps, all empty.
QSqlRecord NursedRow() {
  QSqlRecord row;
  for (const char* column : {"APID", "DG", "INDOK", "VEGE", "ERTEKELES"})
    row.append(QSqlField(QString::fromLatin1(column), QMetaType(QMetaType::QString)));
  return row;
}

// What the field holds after the keys were typed into it, emptied first.
QString Typed(QLineEdit* edit, const QString& keys) {
  edit->clear();
  for (const QChar key : keys) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
    QApplication::sendEvent(edit, &press);
  }
  return edit->text();
}

TEST(WholeNumberFields, AGroupSeparatorNeverGetsIntoAWholeNumberField) {
  const std::vector<Form> forms = {
      {"AplapDlg", Made<TAplapDlg>(NursedRow(), nullptr), {"IdoEdit"}},
      {"ApjelDlg", Made<TApjelDlg>(nullptr), {"EvEdit"}},
      {"NaploDlg", Made<TNaploDlg>(visitjournal::Kind::Full, pickers::Period{}, nullptr),
       {"RRSystEdit", "RRdiastEdit", "PulzusEdit"}},
      {"AnamnDlg", Made<TAnamnDlg>(nullptr), {"EditTERHESSEG", "EditSZULES"}},
      {"TorzskarDlg", Made<TTorzskarDlg>(torzskardlg::CardMode::New, 0, nullptr),
       {"EditANTICONCIP", "EditNIKOTINEVE", "EditNIKOTINDB", "EditRRSYST", "EditRRDIAST"}},
      {"BejelentDlg", Made<TBejelentDlg>(nullptr), {"TavolsagEdit", "AnyaSzulevEdit", "ApaSzulevEdit"}},
      {"UjutDlg", Made<TUjutDlg>(nullptr), {"KmEdit"}},
      {"RpnyomtatDlg", Made<TRpnyomtatDlg>(), {"NoEdit", "HanyszorEdit"}},
      {"FormOSAP1021", Made<TFormOSAP1021>(nullptr), {"EditMF080", "EditPeopleBabyMen", "EditFECA222"}},
      {"BeallitPrintDlg", Made<TBeallitPrintDlg>(nullptr), {"RpMargoEdit", "TpKicsiTopMargoEdit"}},
  };
  const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  const testsupport::DefaultLocaleKept back;
  for (const QLocale& locale : testsupport::NumberLocales()) {
    // A validator reads the locale that was the default when it was made.
    QLocale::setDefault(locale);
    for (const Form& form : forms) {
      const std::unique_ptr<QWidget> dialog = form.make();
      for (const char* field : form.fields) {
        auto* edit = testsupport::Child<QLineEdit>(dialog.get(), field);
        for (const char* keys : testsupport::kGroupedNumbers) {
          SCOPED_TRACE(locale.name().toStdString() + ' ' + form.name + '.' + field + " \"" + keys + '"');
          const QString typed = QString::fromUtf8(keys).remove(u' ').remove(u',');
          const QString held = Typed(edit, QString::fromUtf8(keys));
          // The digits as far as the field takes them, and nothing else.
          EXPECT_TRUE(digits.match(held).hasMatch() && typed.startsWith(held)) << '"' << held.toStdString() << '"';
        }
      }
    }
  }
}

}  // namespace
