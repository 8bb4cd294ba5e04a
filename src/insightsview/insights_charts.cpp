#include "insightsview/insights_charts.h"

#include "insights/title_placement.h"
#include "insights/us_dollars.h"
#include "insightsview/chart_legend.h"
#include "insightsview/chart_overlay.h"
#include "model/board_column.h"
#include "model/color_hex.h"
#include "model/game.h"
#include "widgets/palette_style.h"
#include "widgets/sheet_style.h"
#include "widgets/wrapped_lines.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QPieSlice>
#include <QSet>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr qreal DonutHole = 0.6;
constexpr qreal SectorGap = 1.5;
constexpr qreal DotDiameter = 10; // a symbol of 100 square points
constexpr int TitleFontSize = 8;
constexpr qreal TitleGap = 3;
constexpr qreal LabelGap = 4;
constexpr qreal PlatformBarRadius = 4;
constexpr double PlatformValueHeadroom = 1.2;
constexpr int LegendGap = 8;

// The background the cards lay the charts on: the control background at half opacity
// over the window.
QColor cardBackground(const QPalette& palette)
{
    return PaletteStyle::mix(palette.color(QPalette::Window), palette.color(QPalette::Base), 0.5);
}

// The one-colour gradient a bar is filled with: a little lighter at the top.
QBrush barGradient(const QColor& color)
{
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, color.lighter(125));
    gradient.setColorAt(1, color);
    return gradient;
}

// A chart in the palette's look, without background, margins, legend or animations;
// its series are added afterwards, so the theme never overrides their colours.
QChart* makeChart(const QPalette& palette)
{
    auto* chart = new QChart;
    chart->setTheme(PaletteStyle::isDark(palette) ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart->setBackgroundVisible(false);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setBackgroundRoundness(0);
    chart->legend()->setVisible(false);
    return chart;
}

QChartView* chartView(QChart* chart, int height, QWidget* parent)
{
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setBackgroundBrush(Qt::NoBrush);
    view->viewport()->setAutoFillBackground(false);
    view->setAttribute(Qt::WA_TranslucentBackground);
    view->setFixedHeight(height);
    return view;
}

// The chart with its legend above or below it. The legend is a widget of its own, not the
// chart library's: that one keeps to a single line and cuts the names to fit it.
QWidget* withLegend(QChartView* view, QList<ChartLegend::Entry> entries, Qt::Edge edge, QWidget* parent)
{
    auto* chartAndLegend = new QWidget(parent);
    auto* layout = new QVBoxLayout(chartAndLegend);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(LegendGap);
    view->setParent(chartAndLegend);
    auto* legend = new ChartLegend(std::move(entries), chartAndLegend);
    layout->addWidget(edge == Qt::TopEdge ? static_cast<QWidget*>(legend) : view);
    layout->addWidget(edge == Qt::TopEdge ? static_cast<QWidget*>(view) : legend);
    return chartAndLegend;
}

void styleAxis(QAbstractAxis* axis, const QString& title = {})
{
    axis->setLabelsFont(SheetStyle::caption(axis->labelsFont()));
    axis->setTruncateLabels(false);
    if (!title.isEmpty()) {
        axis->setTitleText(title);
        axis->setTitleFont(SheetStyle::caption(axis->titleFont()));
    }
}

QValueAxis* countAxis(double maxValue, const QString& title = {})
{
    const AxisScale scale = niceAxisScale(maxValue);
    auto* axis = new QValueAxis;
    axis->setRange(0, scale.max);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(scale.step);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    styleAxis(axis, title);
    return axis;
}

// A value axis from 0 marked in whole US dollars at about five round values.
QCategoryAxis* dollarAxis(double maxValue)
{
    const AxisScale scale = niceAxisScale(maxValue);
    auto* axis = new QCategoryAxis;
    axis->setRange(0, scale.max);
    axis->setStartValue(0);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const int marks = int(std::lround(scale.max / scale.step));
    for (int i = 0; i <= marks; ++i)
        axis->append(formatUSDollars(i * scale.step, WholeDollars), i * scale.step);
    styleAxis(axis);
    return axis;
}

// A chart shortens a label that does not fit one character at a time, laying out the
// whole rest at each step, so a name typed thousands of characters long reaches a chart
// cut to more than any chart shows: its label then costs what shows of it.
QString shortened(const QString& name)
{
    constexpr qsizetype MostShown = 256;
    return cutToLength(name, MostShown);
}

// The chart draws axis labels as rich text: names are escaped to show as typed.
QStringList escaped(const QStringList& names)
{
    QStringList result;
    for (const QString& name : names)
        result << shortened(name).toHtmlEscaped();
    return result;
}

void attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y)
{
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

QBarCategoryAxis* categoryAxis(const QStringList& names)
{
    auto* axis = new QBarCategoryAxis;
    axis->append(escaped(names));
    styleAxis(axis);
    return axis;
}

struct Bar
{
    QString name;
    double value;
};

// One bar per entry, all in one colour, along an axis of the entries' names (upwards for
// horizontal bars), against a count axis from 0.
QAbstractBarSeries* oneColourBars(QChart* chart, const QList<Bar>& bars, const QColor& color,
                                  Qt::Orientation orientation, const QString& countTitle)
{
    auto* set = new QBarSet(QStringLiteral("Count"));
    QStringList names;
    double most = 0;
    for (const Bar& bar : bars) {
        set->append(bar.value);
        names << bar.name;
        most = std::max(most, bar.value);
    }
    set->setBrush(barGradient(color));
    set->setPen(Qt::NoPen);
    const bool horizontal = orientation == Qt::Horizontal;
    QAbstractBarSeries* series = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                            : new QBarSeries;
    series->setBarWidth(horizontal ? 0.7 : 0.6);
    series->append(set);
    chart->addSeries(series);
    QBarCategoryAxis* categories = categoryAxis(names);
    QValueAxis* counts = countAxis(most, countTitle);
    if (horizontal)
        attach(chart, series, counts, categories);
    else
        attach(chart, series, categories, counts);
    return series;
}

// A value the axes can take: the largest finite number for one that is not finite.
double plotted(double value)
{
    return std::isfinite(value) ? value : std::numeric_limits<double>::max();
}

QPieSeries* donut()
{
    auto* series = new QPieSeries;
    series->setHoleSize(DonutHole);
    series->setPieSize(0.95);
    return series;
}

// Separates the sectors as the gap between them would.
void outlineSectors(QPieSeries* series, const QPalette& palette)
{
    for (QPieSlice* slice : series->slices())
        slice->setPen(QPen(cardBackground(palette), SectorGap));
}

struct BarLabel
{
    int category;
    double value;
    QString text;
};

// The texts centred over the bars' tops.
void labelBars(QChart* chart, QAbstractSeries* series, std::vector<BarLabel> labels, const QPalette& palette)
{
    const QFont font = SheetStyle::caption2(chart->font());
    const QColor color = PaletteStyle::secondary(palette);
    new ChartOverlay(chart, [chart, series, labels = std::move(labels), font, color](QPainter& painter, const QRectF&) {
        painter.setFont(font);
        painter.setPen(color);
        const QFontMetricsF metrics(font);
        for (const BarLabel& label : labels) {
            const QPointF top = chart->mapToPosition(QPointF(label.category, plotted(label.value)), series);
            const qreal width = metrics.horizontalAdvance(label.text);
            painter.drawText(QPointF(top.x() - width / 2, top.y() - LabelGap - metrics.descent()), label.text);
        }
    });
}

} // namespace

QWidget* makeBoardDistributionChart(const QList<BoardColumn*>& columns, QWidget* parent)
{
    const QPalette palette = parent->palette();
    QChart* chart = makeChart(palette);
    QPieSeries* series = donut();
    // Columns of one name are one entry of the legend, as they are one colour.
    QList<ChartLegend::Entry> entries;
    QSet<QString> listed;
    for (const BoardColumn* column : columns) {
        const QColor color = colorForColumn(columns, column->name());
        series->append(shortened(column->name()), qreal(column->games().size()))->setBrush(color);
        if (!listed.contains(column->name())) {
            entries.append({column->name(), color});
            listed.insert(column->name());
        }
    }
    chart->addSeries(series);
    outlineSectors(series, palette);
    return withLegend(chartView(chart, 220, parent), std::move(entries), Qt::BottomEdge, parent);
}

QChartView* makeTopPlatformsChart(const QList<PlatformCount>& counts, QWidget* parent)
{
    const QPalette palette = parent->palette();
    QChart* chart = makeChart(palette);
    // The category axis runs upwards: the most frequent platform comes last, at the top.
    QList<Bar> bars;
    for (auto it = counts.crbegin(); it != counts.crend(); ++it)
        bars.append({it->name, double(it->count)});
    oneColourBars(chart, bars, PaletteStyle::accent(palette), Qt::Horizontal, {});
    return chartView(chart, 220, parent);
}

QWidget* makeRatingsChart(const QList<Game*>& rated, const QList<BoardColumn*>& columns, QWidget* parent)
{
    const QPalette palette = parent->palette();
    QChart* chart = makeChart(palette);

    struct Dot
    {
        QPointF value;
        QString title;
        qreal titleWidth = -1; // measured when first needed: most titles never are
    };
    struct Series
    {
        QColor color;
        std::vector<Dot> dots;
    };
    auto series = std::make_shared<std::vector<Series>>();
    QStringList names;
    QFont titleFont = chart->font();
    titleFont.setPixelSize(TitleFontSize);
    for (const Game* game : rated) {
        const QString name = ratingSeriesName(*game);
        qsizetype index = names.indexOf(name);
        if (index < 0) {
            index = names.size();
            names << name;
            series->push_back({colorForColumn(columns, name), {}});
        }
        (*series)[size_t(index)].dots.push_back({QPointF(double(*game->metascore()), double(game->myRating())), game->title()});
    }

    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    for (QValueAxis* axis : {x, y}) {
        axis->setRange(0, 100);
        axis->setTickCount(11);
        axis->setLabelFormat(QStringLiteral("%.0f"));
    }
    styleAxis(x, QStringLiteral("Metascore"));
    styleAxis(y, QStringLiteral("My Rating"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    QList<ChartLegend::Entry> entries;
    for (qsizetype i = 0; i < names.size(); ++i)
        entries.append({names[i], (*series)[size_t(i)].color});

    const QColor titleColor = PaletteStyle::withOpacity(PaletteStyle::secondary(palette), 0.7);
    new ChartOverlay(chart, [series, titleFont, titleColor](QPainter& painter, const QRectF& plot) {
        const qreal radius = DotDiameter / 2;
        const auto at = [&plot](const QPointF& value) {
            return QPointF(plot.left() + value.x() / 100 * plot.width(), plot.bottom() - value.y() / 100 * plot.height());
        };
        painter.setClipRect(plot.adjusted(-radius, -radius, radius, radius));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (const Series& s : *series) {
            painter.setBrush(s.color);
            for (const Dot& dot : s.dots)
                painter.drawEllipse(at(dot.value), radius, radius);
        }
        // Thousands of titles would bury the plot in ink and spill over the card: a title
        // shows only inside the plot and where no title shown before it lies.
        painter.setClipRect(plot);
        painter.setFont(titleFont);
        painter.setPen(titleColor);
        const QFontMetricsF metrics(titleFont);
        TitlePlacement placement(plot, metrics.height() / 2);
        for (Series& s : *series)
            for (Dot& dot : s.dots) {
                const QPointF point = at(dot.value);
                const qreal baseline = point.y() - radius - metrics.descent();
                // Every title over this dot covers this point, however wide it is.
                if (placement.isTaken(QPointF(point.x(), baseline - metrics.ascent() / 2)))
                    continue;
                if (dot.titleWidth < 0)
                    dot.titleWidth = metrics.horizontalAdvance(dot.title);
                const QRectF title(point.x() - dot.titleWidth / 2, baseline - metrics.ascent(), dot.titleWidth,
                                   metrics.height());
                // A little room on either side, so neighbouring titles do not read as one.
                if (placement.place(title.adjusted(-TitleGap, 0, TitleGap, 0)))
                    painter.drawText(QPointF(title.left(), baseline), dot.title);
            }
    });
    return withLegend(chartView(chart, 300, parent), std::move(entries), Qt::TopEdge, parent);
}

QChartView* makeHoursChart(const QList<ColumnPlaytime>& playtimes, QWidget* parent)
{
    const QPalette palette = parent->palette();
    QChart* chart = makeChart(palette);
    QStringList names;
    for (const ColumnPlaytime& playtime : playtimes)
        if (!names.contains(playtime.name))
            names << playtime.name;
    std::vector<double> totals(size_t(names.size()), 0.0);
    auto* series = new QStackedBarSeries;
    series->setBarWidth(0.6);
    for (const ColumnPlaytime& playtime : playtimes) {
        const qsizetype category = names.indexOf(playtime.name);
        auto* bar = new QBarSet(shortened(playtime.name));
        for (qsizetype i = 0; i < names.size(); ++i)
            bar->append(i == category ? plotted(playtime.time) : 0.0);
        bar->setBrush(barGradient(colorFromHex(playtime.colorHex)));
        bar->setPen(Qt::NoPen);
        series->append(bar);
        totals[size_t(category)] += playtime.time;
    }
    chart->addSeries(series);
    double most = 0;
    std::vector<BarLabel> labels;
    for (qsizetype i = 0; i < names.size(); ++i) {
        most = std::max(most, plotted(totals[size_t(i)]));
        labels.push_back({int(i), totals[size_t(i)], hoursLabel(totals[size_t(i)])});
    }
    attach(chart, series, categoryAxis(names), countAxis(most, QStringLiteral("Hours")));
    labelBars(chart, series, std::move(labels), palette);
    return chartView(chart, 220, parent);
}

QChartView* makeLengthChart(const QList<LengthBucket>& buckets, QWidget* parent)
{
    const QPalette palette = parent->palette();
    QChart* chart = makeChart(palette);
    QList<Bar> bars;
    std::vector<BarLabel> labels;
    for (const LengthBucket& bucket : buckets) {
        if (bucket.count >= 1)
            labels.push_back({int(bars.size()), double(bucket.count), QString::number(bucket.count)});
        bars.append({bucket.category, double(bucket.count)});
    }
    QAbstractBarSeries* series =
        oneColourBars(chart, bars, PaletteStyle::purple(palette), Qt::Vertical, QStringLiteral("Games"));
    labelBars(chart, series, std::move(labels), palette);
    return chartView(chart, 220, parent);
}

QChartView* makeGenreDonut(const QList<GenreStat>& stats, QWidget* parent)
{
    const QPalette palette = parent->palette();
    QChart* chart = makeChart(palette);
    QPieSeries* series = donut();
    for (const GenreStat& stat : stats)
        series->append(stat.name, double(stat.count));
    chart->addSeries(series);
    outlineSectors(series, palette);
    QChartView* view = chartView(chart, 200, parent);
    view->setFixedWidth(200);
    return view;
}

QChartView* makePlatformValueChart(const QList<PlatformValue>& values, QWidget* parent)
{
    const QPalette palette = parent->palette();
    QChart* chart = makeChart(palette);
    // The category axis runs upwards: the list goes in from its end, so that its first
    // platform stands at the top. The series only places the rows; the overlay paints
    // the bars, with their rounded ends, and their amounts.
    auto* set = new QBarSet(QStringLiteral("Value"));
    set->setBrush(Qt::NoBrush);
    set->setPen(Qt::NoPen);
    QStringList names;
    double most = 0;
    for (auto it = values.crbegin(); it != values.crend(); ++it) {
        set->append(plotted(it->value));
        names << it->name;
        most = std::max(most, plotted(it->value));
    }
    auto* series = new QHorizontalBarSeries;
    series->append(set);
    chart->addSeries(series);
    // Room beyond the longest bar for its amount.
    QCategoryAxis* amounts = dollarAxis(most * PlatformValueHeadroom);
    attach(chart, series, amounts, categoryAxis(names));
    // The last mark's label is centred on the plot's edge: room for its right half.
    const qreal lastLabel = QFontMetricsF(amounts->labelsFont()).horizontalAdvance(amounts->categoriesLabels().last());
    chart->setMargins(QMargins(0, 0, int(std::ceil(lastLabel / 2)), 0));

    struct ValueBar
    {
        double value;
        QString amount;
    };
    std::vector<ValueBar> bars;
    for (auto it = values.crbegin(); it != values.crend(); ++it)
        bars.push_back({plotted(it->value), formatUSDollars(it->value, WholeDollars)});
    const qreal thickness = series->barWidth();
    const QBrush fill = barGradient(SheetStyle::green(palette));
    const QFont font = SheetStyle::caption2(chart->font());
    const QColor color = PaletteStyle::secondary(palette);
    new ChartOverlay(chart, [chart, series, bars = std::move(bars), thickness, fill, font, color](QPainter& painter,
                                                                                                  const QRectF&) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        for (size_t row = 0; row < bars.size(); ++row) {
            const QPointF start = chart->mapToPosition(QPointF(0, row - thickness / 2), series);
            const QPointF end = chart->mapToPosition(QPointF(bars[row].value, row + thickness / 2), series);
            const QRectF bar = QRectF(start, end).normalized();
            if (bar.width() > 0) {
                QPainterPath rounded;
                rounded.addRoundedRect(bar, PlatformBarRadius, PlatformBarRadius);
                painter.fillPath(rounded, fill);
            }
            painter.setPen(color);
            painter.drawText(QPointF(bar.right() + LabelGap, bar.center().y() + (metrics.ascent() - metrics.descent()) / 2),
                             bars[row].amount);
        }
    });
    return chartView(chart, 220, parent);
}
