#pragma once
// The registered patients by age group, from the statistics menu.
void RegisterAgeGroupServices();
