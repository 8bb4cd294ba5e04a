#pragma once

#include <QtGlobal>

class FittingLabel;
class QFont;
class QLabel;
class QString;
class QWidget;

// A label in the secondary text colour of its parent's palette, in the given font.
QLabel* secondaryLabel(const QString& text, const QFont& font, QWidget* parent);

// A paragraph in that colour, wrapped at words over as many lines as it needs, with
// `extraLineSpacing` pixels more between its lines; its height follows its width.
FittingLabel* secondaryParagraph(const QString& text, const QFont& font, qreal extraLineSpacing, QWidget* parent);
