#pragma once
// Hands the previous-visits dialog and the visit journal to the application core: the
// consultation loop, the "Előző rendelések" item and the visit sheet's "Előzőek" button run the
// previous visits; "Forgalmi napló" and "Ambuláns napló" run the journal after the period.
void RegisterPreviousServices();
