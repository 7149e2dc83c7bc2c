#pragma once
// Registers the post register with the core's menu.
void RegisterPostRegisterServices();
