#include "transfer/packaged_columns.h"

#include "model/board_column.h"
#include "store/model_context.h"
#include "transfer/import_columns.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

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

std::optional<PackagedColumn> decodeColumn(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue name = object.value(kNameKey);
    if (!name.isString() || name.toString().isEmpty())
        return std::nullopt;
    const QJsonValue color = object.value(kColorKey);
    const QJsonValue category = object.value(kCategoryKey);
    const QJsonValue order = object.value(kOrderKey);
    const QJsonValue collapsed = object.value(kCollapsedKey);
    const QJsonValue sortOrder = object.value(kSortOrderKey);
    if (!color.isString() || !category.isString() || !order.isDouble() || !collapsed.isBool() || !sortOrder.isString())
        return std::nullopt;
    return PackagedColumn{name.toString(),      color.toString(),     category.toString(),
                          qint64(order.toDouble()), collapsed.toBool(), sortOrder.toString()};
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
    column->setIsCollapsed(packaged.isCollapsed);
    column->setSortOption(sortOptionFromRawValue(packaged.sortOptionRaw).value_or(SortOption::Manual));
    return column;
}

qsizetype indexOfName(const QList<BoardColumn*>& board, const QString& name)
{
    for (qsizetype i = 0; i < board.size(); ++i)
        if (board[i]->name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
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
                                   {kCollapsedKey, column.isCollapsed},
                                   {kSortOrderKey, column.sortOptionRaw}});
    return QJsonDocument(QJsonObject{{kColumnsKey, entries}}).toJson();
}

std::optional<QList<PackagedColumn>> decodePackagedColumns(const QByteArray& bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const QJsonValue entries = document.object().value(kColumnsKey);
    if (!entries.isArray())
        return std::nullopt;
    QList<PackagedColumn> columns;
    for (const QJsonValue& entry : entries.toArray())
        if (std::optional<PackagedColumn> column = decodeColumn(entry))
            columns << *column;
    return columns;
}

void recreateMissingColumns(ModelContext& context, const QList<PackagedColumn>& columns)
{
    QList<PackagedColumn> packaged = columns;
    std::stable_sort(packaged.begin(), packaged.end(),
                     [](const PackagedColumn& a, const PackagedColumn& b) { return a.order < b.order; });
    QList<BoardColumn*> board = inBoardOrder(context.columns());
    qsizetype insertAt = 0; // after the board's place of the packaged column met last
    bool created = false;
    for (const PackagedColumn& column : packaged) {
        if (const qsizetype present = indexOfName(board, column.name); present >= 0) {
            insertAt = present + 1;
            continue;
        }
        BoardColumn* made = makeColumn(column);
        board.insert(insertAt++, made);
        context.insert(made);
        created = true;
    }
    if (!created)
        return;
    for (qsizetype i = 0; i < board.size(); ++i)
        if (board[i]->order() != i)
            board[i]->setOrder(i);
}
