/*
 * Maps the three presets to their widths and labels and back again, derives the row width from a
 * panel width, and reads and writes the shared width setting through the application's QSettings.
 */
#include "inspector/inspector_preset.h"

#include <QSettings>

#include <algorithm>
#include <cmath>

double presetRawValue(InspectorPresetSize preset)
{
    switch (preset) {
    case InspectorPresetSize::Small:
        return 360;
    case InspectorPresetSize::Medium:
        return 520;
    case InspectorPresetSize::Large:
        return 760;
    }
    // Reached only for a value outside the three enumerators; it falls back to the default width.
    return DefaultInspectorPresetWidth;
}

QString presetLabel(InspectorPresetSize preset)
{
    switch (preset) {
    case InspectorPresetSize::Small:
        return QStringLiteral("Small");
    case InspectorPresetSize::Medium:
        return QStringLiteral("Medium");
    case InspectorPresetSize::Large:
        return QStringLiteral("Large");
    }
    return {};
}

// The comparison is exact, so only 360, 520 and 760 match; 360.5 gives none.
std::optional<InspectorPresetSize> presetFromRawValue(double width)
{
    for (InspectorPresetSize preset : AllInspectorPresets) {
        if (presetRawValue(preset) == width)
            return preset;
    }
    return std::nullopt;
}

// For example, 360 gives 328, 760 gives 728, and a 200-wide panel still gets 240.
double inspectorRowWidth(double presetWidth)
{
    return std::max(presetWidth - 32, 240.0);
}

double readSavedInspectorPresetWidth()
{
    bool isNumber = false;
    // isNumber stays false when the key is absent or its value doesn't convert to a number.
    const double width = QSettings().value(SavedInspectorPresetWidthKey).toDouble(&isNumber);
    // A width that can't be laid out would leave a panel without its own picker to fix it.
    if (!isNumber || !std::isfinite(width) || width <= 0)
        return DefaultInspectorPresetWidth;
    return width;
}

void writeSavedInspectorPresetWidth(double width)
{
    QSettings().setValue(SavedInspectorPresetWidthKey, width);
}
