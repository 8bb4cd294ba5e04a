/*
 * Builds the genre card. With no stats it shows a notice and stops. Otherwise the first
 * ShownGenres stats feed both the donut and a two-column grid of GenreRow panels. Each row's share
 * is taken against the tag total of every stat, not only the stats that are shown.
 */
#include "insightsview/genre_breakdown_card.h"

#include "insights/chart_figures.h"
#include "insightsview/insights_charts.h"
#include "insightsview/secondary_label.h"
#include "widgets/sheet_style.h"

#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextDocument>

namespace {

// One genre of the grid on its own rounded panel.
class GenreRow : public RoundedPanel
{
public:
    GenreRow(const GenreStat& stat, qint64 total, QWidget* parent)
        : RoundedPanel(6, 0.4, parent)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(10, 6, 10, 6);
        auto* name = new QLabel(this);
        QFont nameFont = SheetStyle::caption(font());
        nameFont.setWeight(QFont::Medium);
        name->setFont(nameFont);
        // Genre names come from the web services: shown as they are, never as markup.
        name->setTextFormat(Qt::PlainText);
        // Elided to 150 pixels in the name's own font, so a long name cannot widen its column; the
        // tooltip carries the full name.
        name->setText(QFontMetrics(nameFont).elidedText(stat.name, Qt::ElideRight, 150));
        // Escaped into rich text, so any markup in a name appears literally in the tooltip as
        // well.
        name->setToolTip(Qt::convertFromPlainText(stat.name));
        name->setObjectName(QStringLiteral("genreName"));
        layout->addWidget(name);
        layout->addStretch(1);
        QLabel* count = secondaryLabel(genreCountText(stat.count, total), SheetStyle::caption2(font()), this);
        count->setObjectName(QStringLiteral("genreCount"));
        layout->addWidget(count);
        setMinimumWidth(10);
    }
};

} // namespace

GenreBreakdownCard::GenreBreakdownCard(const QList<GenreStat>& stats, QWidget* parent)
    : InsightsCard(QStringLiteral("Genre Distribution"), QStringLiteral("Breakdown of games by genre tags."), parent)
{
    if (stats.isEmpty()) {
        setNotice(QStringLiteral("No genre data available. Refresh metadata in Inspector."), 180);
        return;
    }
    // mid clamps to the list's length, so fewer than ten stats shows all of them.
    const QList<GenreStat> shown = stats.mid(0, ShownGenres);
    // Counted over every stat, so the shares of the shown genres need not add up to 100 %.
    const qint64 total = genreTagTotal(stats);

    auto* body = new QWidget(this);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(32);
    row->addWidget(makeGenreDonut(shown, body), 0, Qt::AlignVCenter);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    for (qsizetype i = 0; i < shown.size(); ++i)
        grid->addWidget(new GenreRow(shown[i], total, body), int(i / 2), int(i % 2));
    // Equal stretch keeps the two columns the same width.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    row->addLayout(grid, 1);
    setBody(body);
}
