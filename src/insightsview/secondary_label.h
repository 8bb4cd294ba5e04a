#pragma once

class QFont;
class QLabel;
class QString;
class QWidget;

// A label in the secondary text colour of its parent's palette, in the given font.
QLabel* secondaryLabel(const QString& text, const QFont& font, QWidget* parent);
