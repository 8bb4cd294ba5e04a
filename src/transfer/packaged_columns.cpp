#include "transfer/packaged_columns.h"

#include "model/board_column.h"
#include "store/json_text.h"
#include "store/model_context.h"
#include "transfer/import_columns.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <list>

namespace {

const QString kColumnsKey = QStringLiteral("columns");
const QString kNameKey = QStringLiteral("name");
const QString kColorKey = QStringLiteral("color");
const QString kCategoryKey = QStringLiteral("category");
const QString kOrderKey = QStringLiteral("order");
const QString kCollapsedKey = QStringLiteral("collapsed");
const QString kSortOrderKey = QStringLiteral("sortOrder");

QList<BoardColumn*> inBoardOrder(QList<BoardColumn*> columns)
{
    std::stable_sort(columns.begin(), columns.end(),
                     [](const BoardColumn* a, const BoardColumn* b) { return a->order() < b->order(); });
    return columns;
}

// The order as an integer; none when the value is no number or lies beyond the
// integers' range, where converting it would be undefined.
std::optional<qint64> orderOf(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double order = value.toDouble();
    constexpr double limit = 0x1p63; // the first double beyond qint64's range
    if (!(order >= -limit && order < limit))
        return std::nullopt;
    return qint64(order);
}

// An entry with a name; each of its settings that can't be read, of the wrong kind
// included, reads as unreadable on its own (the empty text, which no colour, category or
// sort order is; no collapsed state; no order), and only that setting falls back.
std::optional<PackagedColumn> decodeColumn(const QJsonObject& object, qint64 orderBefore)
{
    const QJsonValue name = object.value(kNameKey);
    if (!name.isString() || name.toString().isEmpty())
        return std::nullopt;
    const QJsonValue collapsed = object.value(kCollapsedKey);
    return PackagedColumn{name.toString(),
                          object.value(kColorKey).toString(),
                          object.value(kCategoryKey).toString(),
                          orderOf(object.value(kOrderKey)).value_or(orderBefore),
                          collapsed.isBool() ? std::optional<bool>(collapsed.toBool()) : std::nullopt,
                          object.value(kSortOrderKey).toString()};
}

bool isHexColor(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{3}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
    return hex.match(text).hasMatch();
}

BoardColumn* makeColumn(const PackagedColumn& packaged)
{
    const QString color = isHexColor(packaged.colorHex) ? packaged.colorHex : importedColumnColor(packaged.name);
    auto* column = new BoardColumn(packaged.name, 0, color,
                                   columnCategoryFromRawValue(packaged.categoryRaw).value_or(ColumnCategory::Uncategorized));
    column->setIsCollapsed(packaged.isCollapsed.value_or(false));
    column->setSortOption(sortOptionFromRawValue(packaged.sortOptionRaw).value_or(SortOption::Manual));
    return column;
}

// Gives a column of the board the packaged look, where the package names one.
void applyPackagedLook(BoardColumn& column, const PackagedColumn& packaged)
{
    if (isHexColor(packaged.colorHex))
        column.setColorHex(packaged.colorHex);
    if (const auto category = columnCategoryFromRawValue(packaged.categoryRaw))
        column.setCategory(*category);
    if (packaged.isCollapsed)
        column.setIsCollapsed(*packaged.isCollapsed);
    if (const auto sortOption = sortOptionFromRawValue(packaged.sortOptionRaw))
        column.setSortOption(*sortOption);
}

} // namespace

QList<PackagedColumn> packagedColumns(const QList<BoardColumn*>& columns)
{
    QList<PackagedColumn> packaged;
    for (const BoardColumn* column : inBoardOrder(columns))
        packaged << PackagedColumn{column->name(),  column->colorHex(),    rawValue(column->category()),
                                   column->order(), column->isCollapsed(), rawValue(column->sortOption())};
    return packaged;
}

QByteArray encodePackagedColumns(const QList<PackagedColumn>& columns)
{
    QJsonArray entries;
    for (const PackagedColumn& column : columns)
        entries.append(QJsonObject{{kNameKey, column.name},
                                   {kColorKey, column.colorHex},
                                   {kCategoryKey, column.categoryRaw},
                                   {kOrderKey, column.order},
                                   {kCollapsedKey, column.isCollapsed.value_or(false)},
                                   {kSortOrderKey, column.sortOptionRaw}});
    return withByteOrderMarksEscaped(QJsonDocument(QJsonObject{{kColumnsKey, entries}}).toJson());
}

std::optional<QList<PackagedColumn>> decodePackagedColumns(const QByteArray& bytes)
{
    const QJsonDocument document = parseJsonKeepingByteOrderMarks(bytes);
    const QJsonValue entries = document.object().value(kColumnsKey);
    if (!entries.isArray())
        return std::nullopt;
    QList<PackagedColumn> columns;
    // An entry whose order can't be read keeps its place in the file, which lists the
    // columns in board order: it takes the order of the entry before it.
    qint64 orderBefore = std::numeric_limits<qint64>::min();
    for (const QJsonValue& entry : entries.toArray()) {
        if (std::optional<PackagedColumn> column = decodeColumn(entry.toObject(), orderBefore)) {
            orderBefore = column->order;
            columns << *column;
        }
    }
    return columns;
}

void recreateMissingColumns(ModelContext& context, const QList<PackagedColumn>& columns)
{
    QList<PackagedColumn> packaged = columns;
    std::stable_sort(packaged.begin(), packaged.end(),
                     [](const PackagedColumn& a, const PackagedColumn& b) { return a.order < b.order; });
    // A library without games is a fresh home (or one the user has not filled yet): its
    // columns are the starter ones, and the package's look and places win over theirs.
    const bool restoreLook = context.games().isEmpty();
    // A list, so that a column goes in or moves in constant time, and a name index, so
    // that a package of thousands of columns costs in proportion to their number.
    std::list<BoardColumn*> board;
    QHash<QString, std::list<BoardColumn*>::iterator> byName;
    for (BoardColumn* column : inBoardOrder(context.columns())) {
        const auto placed = board.insert(board.end(), column);
        if (!byName.contains(column->name())) // the first of a name, as the rows find it
            byName.insert(column->name(), placed);
    }
    auto insertAt = board.begin(); // after the board's place of the packaged column met last
    bool reordered = false;
    for (const PackagedColumn& column : packaged) {
        if (const auto present = byName.constFind(column.name); present != byName.constEnd()) {
            const auto placed = *present;
            if (restoreLook) {
                applyPackagedLook(**placed, column);
                if (placed != insertAt) {
                    board.splice(insertAt, board, placed);
                    reordered = true;
                }
            }
            insertAt = std::next(placed);
            continue;
        }
        BoardColumn* made = makeColumn(column);
        byName.insert(column.name, board.insert(insertAt, made));
        context.insert(made);
        reordered = true;
    }
    if (!reordered)
        return;
    qint64 order = 0;
    for (BoardColumn* column : board) {
        if (column->order() != order)
            column->setOrder(order);
        ++order;
    }
}
