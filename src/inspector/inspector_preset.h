#pragma once

#include <QString>

#include <array>
#include <optional>

// The three widths the inspector offers, in points.
enum class InspectorPresetSize { Small, Medium, Large };

inline constexpr std::array<InspectorPresetSize, 3> AllInspectorPresets{
    InspectorPresetSize::Small, InspectorPresetSize::Medium, InspectorPresetSize::Large};

// The inspector's width setting, shared by every panel and kept across restarts.
inline constexpr const char* SavedInspectorPresetWidthKey = "savedInspectorPresetWidth";
inline constexpr double DefaultInspectorPresetWidth = 360;

double presetRawValue(InspectorPresetSize preset);
QString presetLabel(InspectorPresetSize preset);
// The preset of exactly that width; none for any other width.
std::optional<InspectorPresetSize> presetFromRawValue(double width);

// The width of the panel's rows for a panel `presetWidth` wide: 16 points of margin on
// each side, but never narrower than 240.
double inspectorRowWidth(double presetWidth);

// The stored width setting; the default when it is absent or not a usable width (not a
// positive finite number).
double readSavedInspectorPresetWidth();
void writeSavedInspectorPresetWidth(double width);
