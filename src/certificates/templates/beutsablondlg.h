#pragma once
// "Beutaló sablonok": the referral templates, each an addressee and a letter.
#include "certificates/templates/sablonform.h"

namespace beutsablondlg {
inline constexpr int kHelpContext = 380;
}  // namespace beutsablondlg

class TBeutSablonDlg : public TSablonForm {
 public:
  explicit TBeutSablonDlg(QWidget* parent = nullptr);
  ~TBeutSablonDlg() override;
};

inline TBeutSablonDlg* BeutSablonDlg = nullptr;

void ShowBeutSablonDlg();
