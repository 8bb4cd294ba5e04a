#pragma once

// Fun Mode (the geese, the history sheet, the Brindle Facts tab) is one setting, kept
// under this key and on until the user switches it off. Every part of the application
// reads it here, so none can see another default.
inline constexpr const char* FunModeSettingKey = "isFunEnabled";

bool isFunModeEnabled();
void setFunModeEnabled(bool enabled);
