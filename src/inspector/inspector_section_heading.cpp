#include "inspector/inspector_section_heading.h"

#include "widgets/sheet_style.h"
#include "widgets/symbol_image.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr qreal SymbolSize = 11;

} // namespace

QWidget* makeInspectorSectionHeading(const QString& symbol, const QString& title, QWidget* parent)
{
    auto* heading = new QWidget(parent);
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const QColor secondary = SheetStyle::secondary(heading->palette());

    auto* icon = new QLabel(heading);
    icon->setPixmap(symbolImage(symbol, secondary, SymbolSize, heading->devicePixelRatioF()));
    row->addWidget(icon);

    auto* label = new QLabel(title, heading);
    QFont font = SheetStyle::caption(label->font());
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, secondary);
    label->setPalette(palette);
    row->addWidget(label);
    return heading;
}
