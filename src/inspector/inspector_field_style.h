#pragma once

#include "inspector/value_badge_fields.h"

#include <QColor>
#include <QFont>
#include <QPalette>

// The type and colours of the inspector's cover header and fields, from the widget's
// own font and palette so they follow a dark theme. Sizes are in logical pixels.
namespace InspectorFieldStyle {

QFont caption(const QFont& base, QFont::Weight weight = QFont::Normal);
QFont title3(const QFont& base);

QColor secondary(const QPalette& palette);
QColor controlBackground(const QPalette& palette);
QColor gray();
// The colour a value badge is drawn in.
QColor badgeColour(const ValueBadgeFill& fill, const QPalette& palette);
QColor withOpacity(QColor color, qreal opacity);

} // namespace InspectorFieldStyle
