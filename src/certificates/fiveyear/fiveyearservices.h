#pragma once
// Registers the five-year sheet for the child status dialog's "5 éves adatlap" button.
void RegisterFiveYearServices();
