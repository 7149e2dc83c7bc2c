#pragma once
// Designer forms keep the widgets they use as private members, listed once in the form's unit
// (FOO_WIDGETS(X) X(OkBtn) X(NameEdit) ...): FOO_WIDGETS(TAKE_UI_WIDGET) right after setupUi
// takes each from the generated Ui object, which the constructor names ui.
#define TAKE_UI_WIDGET(name) name = ui.name;
