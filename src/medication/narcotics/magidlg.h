#pragma once
// "Magisztrális receptek": the practice's library of magistral recipes. The list browses; a new
// or modified recipe is edited in the recipe panel and kept in the dialog until "Új rögzítése"
// or "Módosít" stores it ("Mégsem" and closing drop it). Ingredients come from the drug-list
// picker by a double click or are typed.
#include <QDialog>
#include <array>
#include <memory>
#include <vector>

#include "medication/narcotics/magirecipes.h"

class QLineEdit;
class QWidget;

namespace Ui {
class TMagiDlg;
}

namespace magidlg {
inline constexpr int kHelpContext = 200;
}  // namespace magidlg

class TMagiDlg : public QDialog {
 public:
  enum class State { Browse, New, Modify };

  explicit TMagiDlg(QWidget* parent = nullptr);
  ~TMagiDlg() override;

  void FormShow();
  void Set_modosit();
  void BnoEditExit();
  void BnoBtnClick();
  void UjBtnClick();
  void ModositBtnClick();
  void RogzitBtnClick();
  void MegsemBtnClick();
  void TorolBtnClick();
  // Ingredient n (1 to 10).
  void AnyagEditDblClick(int n);
  void AnyagEditKeyPress(int n);
  void AnyagEditExit(int n);

  State CurrentState() const { return state_; }
  // The recipes as the dialog holds them, edits included.
  const std::vector<magirecipe::Recipe>& Rows() const { return rows_; }
  int CurrentRow() const { return current_; }
  void SetCurrentRow(int row);
  // Whether a key was typed into one of the first four ingredient names since the question on
  // leaving one was last asked.
  bool IngredientTyped() const { return ingredientTyped_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Load(int keepId);
  void ShowRows();
  void PostEdits();
  void LoadEdits();
  void MoveTo(int row);
  int IngredientOf(QObject* watched) const;

  std::vector<magirecipe::Recipe> read_;  // as stored
  std::vector<magirecipe::Recipe> rows_;  // with the session's edits
  int current_ = -1;
  State state_ = State::Browse;
  bool loading_ = false;
  bool ingredientTyped_ = false;

  std::array<QLineEdit*, magirecipe::kIngredients> AnyagEdit;  // Anyag1Edit ... Anyag10Edit
  std::array<QLineEdit*, magirecipe::kIngredients> DimEdit;    // DimEdit1 ... DimEdit10
  std::array<QLineEdit*, magirecipe::kIngredients> MenyEdit;   // the quantities

  // The layout's widgets (magidlg.ui).
  std::unique_ptr<Ui::TMagiDlg> ui_;
};

inline TMagiDlg* MagiDlg = nullptr;

void ShowMagiDlg();
