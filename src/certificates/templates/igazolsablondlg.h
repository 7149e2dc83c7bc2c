#pragma once
// "Igazolás sablonok": the certificate templates, each a text.
#include "certificates/templates/sablonform.h"

namespace igazolsablondlg {
inline constexpr int kHelpContext = 670;
}  // namespace igazolsablondlg

class TIgazolSablonDlg : public TSablonForm {
 public:
  explicit TIgazolSablonDlg(QWidget* parent = nullptr);
  ~TIgazolSablonDlg() override;
};

inline TIgazolSablonDlg* IgazolSablonDlg = nullptr;

void ShowIgazolSablonDlg();
