/*
 * Builds the cards of the facts tab. brindleFactsFigures copies the few figures the cards need out
 * of the view model. brindleFacts turns them, with the metric card's press count, into finished
 * card texts: the total hours feed the marathon, caffeine and lifetime cards, the game count feeds
 * the metric card, and the bias mean feeds the bias card. oneDecimalText and wholeNumberText fix
 * the number formats. QString::number ignores the locale, so decimals are always written with a
 * point.
 */
#include "insights/brindle_facts.h"

#include "insights/brindle_metrics.h"
#include "insights/insights_view_model.h"
#include "insights/truncated_integer.h"
#include "model/game.h"

#include <cmath>

namespace {

// The usual system shades of the cards' colours.
const QColor FactPurple(175, 82, 222);
const QColor FactBlue(0, 122, 255);
const QColor FactOrange(255, 149, 0);
const QColor FactGreen(52, 199, 89);
const QColor FactPink(255, 45, 85);

// "%.1f": one decimal, always with a point.
QString oneDecimalText(double value)
{
    // Example: 4.16 gives "4.2".
    return QString::number(value, 'f', 1);
}

QString wholeNumberText(double value)
{
    // Goes through truncatedToInteger, so 2.9 gives "2" and −2.9 gives "-2".
    return QString::number(truncatedToInteger(value));
}

BrindleFact metricFact(qint64 gameCount, qint64 presses)
{
    const BrindleMetric& metric = brindleMetricAt(presses);
    // The last field sets stepsMetric; this is the only card built with it, as every other card
    // leaves it at its default of false.
    return {metric.title,
            metric.icon,
            metric.color,
            brindleMetricBigStat(metric, gameCount),
            brindleMetricDescription(metric, gameCount),
            true};
}

BrindleFact criticalBiasFact(std::optional<double> difference)
{
    const QString title = QStringLiteral("Critical Bias Index");
    const QString icon = QStringLiteral("eyeglasses");
    // Without a game both rated and scored there is nothing to compare, so no verdict.
    if (!difference)
        return {title, icon, FactBlue, QStringLiteral("N/A"),
                QStringLiteral("No game has both your rating and a critic score yet.")};
    // A gap under half a point reads "Balanced". Otherwise the sign picks the wording: +1.24 gives
    // "Generous (+1.2)" and −2.06 gives "Critic (-2.1)".
    const double gap = std::abs(*difference);
    QString bigStat;
    if (gap < 0.5)
        bigStat = QStringLiteral("Balanced");
    else if (*difference > 0)
        bigStat = QStringLiteral("Generous (+") + oneDecimalText(*difference) + u')';
    else
        bigStat = QStringLiteral("Critic (-") + oneDecimalText(gap) + u')';
    // The sentence always states the unsigned gap and takes its direction from the sign alone.
    return {title, icon, FactBlue, bigStat,
            QStringLiteral("On average, you rate games ") + oneDecimalText(gap) + QStringLiteral(" points ")
                + (*difference > 0 ? QStringLiteral("higher") : QStringLiteral("lower"))
                + QStringLiteral(" than Metacritic reviewers.")};
}

} // namespace

BrindleFactsFigures brindleFactsFigures(const InsightsViewModel& viewModel, int currentYear)
{
    BrindleFactsFigures figures;
    figures.gameCount = viewModel.allGames().size();
    figures.totalPlaytime = viewModel.totalPlaytime();
    figures.criticalBias = viewModel.criticalBias();
    // The year is taken after conversion to local time, so a release near midnight on New Year's
    // Eve can count in the year of the user's calendar.
    if (const Game* oldest = viewModel.oldestGame(); oldest && oldest->releaseDate())
        figures.oldestGame = OldestGameFact{oldest->title(), oldest->releaseDate()->toLocalTime().date().year()};
    figures.currentYear = currentYear;
    return figures;
}

QString marathonDaysText(double hours)
{
    // Example: 100 hours gives 4.1666 days, written "4.2 Days".
    return oneDecimalText(hours / 24) + QStringLiteral(" Days");
}

QString lifetimeYearsText(double hours)
{
    // At 8 hours a week, hours × 0.125 is weeks, divided by 52 for years: 416 hours gives "1.0
    // Years".
    return oneDecimalText(hours * 0.125 / 52) + QStringLiteral(" Years");
}

QString brindleFactsSourceText(qint64 gameCount)
{
    return QStringLiteral("Calculated from %1 games").arg(gameCount);
}

QList<BrindleFact> brindleFacts(const BrindleFactsFigures& figures, qint64 metricPresses)
{
    const double hours = figures.totalPlaytime;
    QList<BrindleFact> facts;
    // The big figure is in days and the sentence in whole hours, both from the same total.
    facts.append({QStringLiteral("No-Sleep Marathon"), QStringLiteral("bed.double.fill"), FactPurple,
                  marathonDaysText(hours),
                  QStringLiteral("If you quit your job and stopped sleeping, it would take ") + wholeNumberText(hours)
                      + QStringLiteral(" continuous hours to beat your backlog.")});
    facts.append(metricFact(figures.gameCount, metricPresses));
    facts.append(criticalBiasFact(figures.criticalBias));

    // At one shot per 4 hours: 10 hours gives 2.5, written "2 Shots".
    const QString shots = wholeNumberText(hours * 0.25);
    facts.append({QStringLiteral("Caffeine Fuel"), QStringLiteral("cup.and.saucer.fill"), FactOrange,
                  shots + QStringLiteral(" Shots"),
                  QStringLiteral("At 1 shot of espresso per 4 hours of gaming, this requires ") + shots
                      + QStringLiteral(" shots to beat.")});

    // The card is left out entirely without a dated oldest game, so the list holds five or six
    // cards.
    if (const std::optional<OldestGameFact>& oldest = figures.oldestGame) {
        facts.append({QStringLiteral("Oldest Dust-Gatherer"), QStringLiteral("clock.arrow.circlepath"), FactGreen,
                      QString::number(oldest->releaseYear),
                      u'\'' + oldest->title + QStringLiteral("' is your oldest game, released ")
                          + QString::number(qint64(figures.currentYear) - oldest->releaseYear)
                          + QStringLiteral(" years ago!")});
    }

    // 416 hours a year at 8 hours a week; a started year counts whole.
    const double clearYear = double(figures.currentYear) + std::ceil(hours / 416);
    // Example: 500 hours is 1.2 years of 416 hours, rounded up to 2, so the sentence names the
    // current year plus 2. With no hours it names the current year.
    facts.append({QStringLiteral("Lifetime Horizon"), QStringLiteral("hourglass.bottomhalf.fill"), FactPink,
                  lifetimeYearsText(hours),
                  QStringLiteral("At 8 hours per week, it will take until year ") + wholeNumberText(clearYear)
                      + QStringLiteral(" to clear.")});
    return facts;
}
