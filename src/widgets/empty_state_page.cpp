#include "widgets/empty_state_page.h"

#include "widgets/palette_style.h"
#include "widgets/sheet_style.h"

#include <QLabel>
#include <QVBoxLayout>

EmptyStatePage::EmptyStatePage(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_line(SheetStyle::label(text, font(), PaletteStyle::secondary(palette()), this))
{
    m_line->setObjectName(QStringLiteral("emptyText"));
    m_line->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_line->setWordWrap(true);
    // The spacing is the layout's: a label is a frame, and a frame sets its own contents
    // margins to its frame's width whenever it is polished.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, TopSpacing, 16, 0);
    layout->addWidget(m_line);
    layout->addStretch(1);
}

QString EmptyStatePage::text() const
{
    return m_line->text();
}
