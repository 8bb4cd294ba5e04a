/*
 * Turns a scroll area into a padded, frameless tab page and adds a title-and-caption row to its
 * layout. Call scrollingTabPage first, because addTabHeading takes its page and fonts from the
 * layout's parent widget.
 */
#include "insightsview/tab_page.h"

#include "insightsview/secondary_label.h"
#include "widgets/sheet_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

QVBoxLayout* scrollingTabPage(QScrollArea& tab, int padding, int spacing, Qt::ScrollBarPolicy verticalBar)
{
    tab.setFrameShape(QFrame::NoFrame);
    // Resizable, so the page widget follows the viewport's size instead of keeping its own size
    // hint.
    tab.setWidgetResizable(true);
    // Content that can't be narrowed to a small window scrolls rather than being cut.
    tab.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tab.setVerticalScrollBarPolicy(verticalBar);
    auto* page = new QWidget(&tab);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);
    tab.setWidget(page);
    return layout;
}

QLabel* addTabHeading(QVBoxLayout& layout, const QString& title, const QString& caption)
{
    // The layout must already be installed on a widget, as scrollingTabPage's is; otherwise page
    // is null here.
    QWidget* page = layout.parentWidget();
    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 0, 4, 0);
    auto* heading = new QLabel(title, page);
    heading->setFont(SheetStyle::title2(page->font()));
    row->addWidget(heading);
    row->addStretch(1);
    QLabel* captionLabel = secondaryLabel(caption, SheetStyle::caption(page->font()), page);
    row->addWidget(captionLabel);
    layout.addLayout(row);
    return captionLabel;
}
