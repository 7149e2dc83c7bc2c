#pragma once
// Fitness examinations print the patient's place of birth: the driving-licence and the firearms
// lists refuse a new examination until the master data hold it.
#include <QString>

namespace birthplace {

// True when birthPlace holds a place; otherwise tells the user where to record it.
bool Recorded(const QString& birthPlace);

}  // namespace birthplace
