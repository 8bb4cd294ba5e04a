#include "insightsview/secondary_label.h"

#include "widgets/palette_style.h"

#include <QLabel>

QLabel* secondaryLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, PaletteStyle::secondary(parent->palette()));
    label->setPalette(palette);
    return label;
}
