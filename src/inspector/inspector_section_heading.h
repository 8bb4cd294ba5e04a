#pragma once

#include <QString>

class QWidget;

// The heading of an inspector section: its symbol and title in the caption style,
// semibold, in the secondary colour.
QWidget* makeInspectorSectionHeading(const QString& symbol, const QString& title, QWidget* parent);
