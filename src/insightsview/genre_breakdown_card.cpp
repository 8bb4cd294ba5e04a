#include "insightsview/genre_breakdown_card.h"

#include "insights/chart_figures.h"
#include "insightsview/insights_charts.h"
#include "widgets/palette_style.h"
#include "widgets/sheet_style.h"

#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

// One genre of the grid on its own rounded panel.
class GenreRow : public QWidget
{
public:
    GenreRow(const GenreStat& stat, qint64 total, QWidget* parent)
        : QWidget(parent)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(10, 6, 10, 6);
        auto* name = new QLabel(this);
        QFont nameFont = SheetStyle::caption(font());
        nameFont.setWeight(QFont::Medium);
        name->setFont(nameFont);
        name->setText(QFontMetrics(nameFont).elidedText(stat.name, Qt::ElideRight, 150));
        name->setToolTip(stat.name);
        name->setObjectName(QStringLiteral("genreName"));
        layout->addWidget(name);
        layout->addStretch(1);
        auto* count = new QLabel(genreCountText(stat.count, total), this);
        count->setObjectName(QStringLiteral("genreCount"));
        count->setFont(SheetStyle::caption2(font()));
        QPalette palette = count->palette();
        palette.setColor(QPalette::WindowText, PaletteStyle::secondary(this->palette()));
        count->setPalette(palette);
        layout->addWidget(count);
        setMinimumWidth(10);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath panel;
        panel.addRoundedRect(QRectF(rect()), 6, 6);
        painter.fillPath(panel, PaletteStyle::withOpacity(palette().color(QPalette::Base), 0.4));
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
    const QList<GenreStat> shown = stats.mid(0, ShownGenres);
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
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    row->addLayout(grid, 1);
    setBody(body);
}
