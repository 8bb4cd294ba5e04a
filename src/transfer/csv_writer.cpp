/*
 * Builds the exchange table's text. generateCSV orders the columns and then each column's games,
 * and appends one row per game through csvRow after the header from csvHeaderLine. csvRow fills a
 * fixed array indexed by CSVColumn, so each cell lands under its header whatever order the
 * assignments run in. It then writes every cell quoted and comma-separated. Text fields pass
 * through cellText, image URLs first through the optional rewrite, and absent values become empty
 * cells.
 */
#include "transfer/csv_writer.h"

#include "model/board_column.h"
#include "model/game.h"
#include "transfer/csv_columns.h"
#include "transfer/csv_numbers.h"

#include <algorithm>
#include <array>

namespace {

// Quotes doubled. Line breaks stay as they are: every cell is quoted, and the reader
// takes a quoted cell across lines, so a backup gives back the text it took.
QString cellText(const QString& value)
{
    QString text = value;
    // Doubling is the RFC 4180 escape: `Say "Hi"` becomes `Say ""Hi""`, which reads back as the
    // original between the writer's outer quotes.
    text.replace(u'"', QLatin1String("\"\""));
    return text;
}

QString optionalInteger(std::optional<qint64> value)
{
    // An absent value gives an empty cell rather than a number.
    return value ? QString::number(*value) : QString();
}

QString optionalDouble(std::optional<double> value)
{
    return value ? formatCSVDouble(*value) : QString();
}

QString rewritten(const QString& url, const CSVURLRewrite& rewriteURL)
{
    // An empty std::function (the default) means no rewrite, so the URL is written as stored.
    return rewriteURL ? rewriteURL(url) : url;
}

QString urlList(const QStringList& urls, const CSVURLRewrite& rewriteURL)
{
    QStringList texts;
    texts.reserve(urls.size());
    for (const QString& url : urls)
        texts << rewritten(url, rewriteURL);
    // The entries are joined with "|", the separator parseCSVList splits on; an empty list gives
    // an empty cell.
    return texts.join(u'|');
}

} // namespace

QString csvHeaderLine()
{
    QStringList cells;
    for (const char* header : CSVHeaders)
        cells << QLatin1Char('"') + QLatin1String(header) + QLatin1Char('"');
    return cells.join(u',') + u'\n';
}

void csvRow(const Game& game, const BoardColumn& column, QString& text, const CSVURLRewrite& rewriteURL)
{
    std::array<QString, CSVColumnCount> cells;
    // Maps each column to its slot in the array, which has one slot per CSVColumn.
    auto cell = [&cells](CSVColumn c) -> QString& { return cells[size_t(c)]; };
    cell(CSVColumn::Title) = cellText(game.title());
    cell(CSVColumn::Platform) = cellText(game.platforms());
    cell(CSVColumn::Genres) = cellText(game.genres());
    cell(CSVColumn::CurrentColumn) = cellText(column.name());
    cell(CSVColumn::ColumnCategory) = cellText(rawValue(column.category()));
    cell(CSVColumn::Metascore) = optionalInteger(game.metascore());
    // The rating is not optional, so this cell always holds a number.
    cell(CSVColumn::MyRating) = QString::number(game.myRating());
    cell(CSVColumn::PersonalNotes) = cellText(game.personalNotes());
    cell(CSVColumn::RawgID) = optionalInteger(game.rawgID());
    cell(CSVColumn::CoverURL) = cellText(rewritten(game.coverURL(), rewriteURL));
    cell(CSVColumn::VerticalCoverURL) =
        game.verticalCoverURL() ? cellText(rewritten(*game.verticalCoverURL(), rewriteURL)) : QString();
    cell(CSVColumn::TimeToBeat) = optionalDouble(game.timeToBeat());
    cell(CSVColumn::ReleaseDate) = game.releaseDate() ? formatCSVDate(*game.releaseDate()) : QString();
    cell(CSVColumn::DateAdded) = formatCSVDate(game.dateAdded());
    cell(CSVColumn::AboutGame) = cellText(game.aboutGame());
    cell(CSVColumn::PurchasePrice) = optionalDouble(game.purchasePrice());
    cell(CSVColumn::Developer) = cellText(game.developer());
    cell(CSVColumn::Publisher) = cellText(game.publisher());
    cell(CSVColumn::AgeRating) = cellText(game.ageRating());
    cell(CSVColumn::GameModes) = cellText(game.gameModes());
    cell(CSVColumn::Franchise) = cellText(game.franchise());
    cell(CSVColumn::CustomCovers) = cellText(urlList(game.customCovers(), rewriteURL));
    cell(CSVColumn::CustomVerticalCovers) = cellText(urlList(game.customVerticalCovers(), rewriteURL));
    cell(CSVColumn::CustomMemories) = cellText(urlList(game.customMemories(), rewriteURL));

    // The opening quote, `","` between cells and a closing quote give, for cells a, b and c,
    // `"a","b","c"` and a line feed.
    text += u'"';
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            text += QLatin1String("\",\"");
        text += cells[i];
    }
    text += QLatin1String("\"\n");
}

QString generateCSV(const QList<BoardColumn*>& columns, const CSVURLRewrite& rewriteURL)
{
    // Sorting a copy leaves the caller's list untouched; stable_sort keeps columns of equal order
    // in their given order.
    QList<BoardColumn*> byPosition = columns;
    std::stable_sort(byPosition.begin(), byPosition.end(),
                     [](const BoardColumn* a, const BoardColumn* b) { return a->order() < b->order(); });

    QString text = csvHeaderLine();
    for (const BoardColumn* column : byPosition) {
        QList<Game*> games = column->games();
        // Games of equal order keep their order in the column's list.
        std::stable_sort(games.begin(), games.end(), [](const Game* a, const Game* b) { return a->order() < b->order(); });
        for (const Game* game : games)
            csvRow(*game, *column, text, rewriteURL);
    }
    return text;
}
