/*
 * Implements Game's constructor, the two setters with side effects, the cover-lock rules, the
 * image list and the field-numbered access that ModelRecord's generic code relies on. value and
 * setValue translate between a Field number and the typed member, turning an unset optional into
 * an invalid QVariant and back, so recorded before-values can be written back through setValue.
 * setOrder and setColumn tell the BoardColumn about the move. Every other write goes straight
 * through ModelRecord::assign, which records, notes and signals the change.
 */
#include "model/game.h"

#include "model/board_column.h"

namespace {

// An unset optional becomes an invalid QVariant, so "unset" survives a round trip; a missing
// metascore reads back as std::nullopt, not 0.
template <class T>
QVariant optionalToVariant(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

template <class T>
std::optional<T> optionalFromVariant(const QVariant& value)
{
    // Only an invalid variant counts as unset. Any valid variant is converted by value<T>, which
    // gives a default-constructed T when it cannot convert.
    if (!value.isValid())
        return std::nullopt;
    return value.value<T>();
}

} // namespace

// A fresh id is drawn for every construction. The lock flags start as set-to-false rather than
// unset. The column pointer is stored directly rather than through setColumn, so no column is told
// and no change is recorded.
Game::Game(const Init& init)
    : m_id(QUuid::createUuid())
    , m_rawgID(init.rawgID)
    , m_title(init.title)
    , m_coverURL(init.coverURL)
    , m_verticalCoverURL(init.verticalCoverURL)
    , m_order(init.order)
    , m_personalNotes(init.personalNotes)
    , m_aboutGame(init.aboutGame)
    , m_metascore(init.metascore)
    , m_platforms(init.platforms)
    , m_genres(init.genres)
    , m_developer(init.developer)
    , m_publisher(init.publisher)
    , m_ageRating(init.ageRating)
    , m_gameModes(init.gameModes)
    , m_franchise(init.franchise)
    , m_myRating(init.myRating)
    , m_dateAdded(init.dateAdded)
    , m_releaseDate(init.releaseDate)
    , m_timeToBeat(init.timeToBeat)
    , m_purchasePrice(init.purchasePrice)
    , m_isCustomMainCoverLockedRaw(false)
    , m_isCustomVerticalCoverLockedRaw(false)
    , m_column(init.column)
    , m_sortIndex(999)
{
}

Game::~Game() = default;

void Game::setOrder(qint64 v)
{
    // The column keeps its highest order at hand; it hears first, before anyone who
    // hears of the change can ask it for its end.
    if (m_column && isLive() && v != m_order)
        m_column->gameOrderChanged(m_order, v);
    // assign compares again and does nothing for an equal value, so an unchanged order neither
    // reaches the column nor emits a signal. The column call above runs while m_order still holds
    // the old value.
    assign(m_order, v, int(Field::Order));
}

// Order of steps: capture the before value, let the destination compact, switch the pointer, tell
// the old column then the new one, and record and signal last, once both columns agree with
// m_column.
void Game::setColumn(BoardColumn* column)
{
    // Moving to the current column makes no column call, no record and no signal.
    if (m_column == column)
        return;
    // The before value is built only while the context records, because otherwise nothing would
    // use it.
    const QVariant before = isRecording() ? value(Field::Column) : QVariant();
    BoardColumn* previous = m_column;
    // Only a live record moving into a real column asks that column to compact, and it does so
    // before this game joins it.
    if (isLive() && column)
        column->compactIfNeeded();
    m_column = column;
    // Before insertion or after deletion only the pointer changes; neither column's list is
    // touched.
    if (isLive()) {
        if (previous)
            previous->gameLeft(this);
        if (column)
            column->gameJoined(this);
    }
    // didChange is used instead of assign because the member is already set; it records the before
    // value captured above.
    didChange(int(Field::Column), before);
}

bool Game::isCustomMainCoverLocked() const
{
    if (m_isCustomMainCoverLockedRaw.value_or(false))
        return true;
    return m_coverURL.startsWith(QLatin1String("file://")) || m_coverURL.endsWith(QLatin1String("#custom"));
}

bool Game::isCustomVerticalCoverLocked() const
{
    if (m_isCustomVerticalCoverLockedRaw.value_or(false))
        return true;
    // An unset vertical cover becomes empty text, which matches neither test.
    const QString cover = m_verticalCoverURL.value_or(QString());
    return cover.startsWith(QLatin1String("file://")) || cover.endsWith(QLatin1String("#custom"));
}

// The main cover always comes first, even when empty. Duplicates are kept: an empty main cover, no
// vertical cover and one custom cover give ["", that cover].
QStringList Game::imageURLs() const
{
    QStringList urls{m_coverURL};
    if (m_verticalCoverURL)
        urls << *m_verticalCoverURL;
    return urls << m_customCovers << m_customVerticalCovers << m_customMemories;
}

QString posterCoverURL(const Game& game)
{
    const std::optional<QString> vertical = game.verticalCoverURL();
    // An empty vertical cover counts as absent, so it falls back to the main cover.
    QString url = vertical && !vertical->isEmpty() ? *vertical : game.coverURL();
    // remove drops every occurrence, not only a trailing one: "a.jpg#custom" gives "a.jpg".
    return url.remove(QStringLiteral("#custom"));
}

// The column is carried as a BoardColumn* inside the variant, which setValue unwraps with
// value<BoardColumn*>.
QVariant Game::value(int field) const
{
    switch (Field(field)) {
    case Field::Id: return m_id;
    case Field::RawgID: return optionalToVariant(m_rawgID);
    case Field::Title: return m_title;
    case Field::CoverURL: return m_coverURL;
    case Field::VerticalCoverURL: return optionalToVariant(m_verticalCoverURL);
    case Field::Order: return m_order;
    case Field::PersonalNotes: return m_personalNotes;
    case Field::AboutGame: return m_aboutGame;
    case Field::Metascore: return optionalToVariant(m_metascore);
    case Field::Platforms: return m_platforms;
    case Field::Genres: return m_genres;
    case Field::Developer: return m_developer;
    case Field::Publisher: return m_publisher;
    case Field::AgeRating: return m_ageRating;
    case Field::GameModes: return m_gameModes;
    case Field::Franchise: return m_franchise;
    case Field::MyRating: return m_myRating;
    case Field::DateAdded: return m_dateAdded;
    case Field::ReleaseDate: return optionalToVariant(m_releaseDate);
    case Field::TimeToBeat: return optionalToVariant(m_timeToBeat);
    case Field::PurchasePrice: return optionalToVariant(m_purchasePrice);
    case Field::IsCustomMainCoverLockedRaw: return optionalToVariant(m_isCustomMainCoverLockedRaw);
    case Field::IsCustomVerticalCoverLockedRaw: return optionalToVariant(m_isCustomVerticalCoverLockedRaw);
    case Field::Column: return QVariant::fromValue(m_column);
    case Field::SortIndex: return m_sortIndex;
    case Field::CustomMemories: return m_customMemories;
    case Field::CustomCovers: return m_customCovers;
    case Field::CustomVerticalCovers: return m_customVerticalCovers;
    }
    // Reached only for a number outside Field; it gives an invalid QVariant.
    return {};
}

// Each case calls the public setter, so a numbered write is recorded, signalled and, for Order and
// Column, passed to the columns exactly like a typed write. A number outside Field writes nothing.
void Game::setValue(int field, const QVariant& v)
{
    switch (Field(field)) {
    case Field::Id: setId(v.toUuid()); break;
    case Field::RawgID: setRawgID(optionalFromVariant<qint64>(v)); break;
    case Field::Title: setTitle(v.toString()); break;
    case Field::CoverURL: setCoverURL(v.toString()); break;
    case Field::VerticalCoverURL: setVerticalCoverURL(optionalFromVariant<QString>(v)); break;
    case Field::Order: setOrder(v.toLongLong()); break;
    case Field::PersonalNotes: setPersonalNotes(v.toString()); break;
    case Field::AboutGame: setAboutGame(v.toString()); break;
    case Field::Metascore: setMetascore(optionalFromVariant<qint64>(v)); break;
    case Field::Platforms: setPlatforms(v.toString()); break;
    case Field::Genres: setGenres(v.toString()); break;
    case Field::Developer: setDeveloper(v.toString()); break;
    case Field::Publisher: setPublisher(v.toString()); break;
    case Field::AgeRating: setAgeRating(v.toString()); break;
    case Field::GameModes: setGameModes(v.toString()); break;
    case Field::Franchise: setFranchise(v.toString()); break;
    // Fields that are not optional convert with toLongLong, so an invalid variant writes 0 instead
    // of leaving the value alone.
    case Field::MyRating: setMyRating(v.toLongLong()); break;
    case Field::DateAdded: setDateAdded(v.toDateTime()); break;
    case Field::ReleaseDate: setReleaseDate(optionalFromVariant<QDateTime>(v)); break;
    case Field::TimeToBeat: setTimeToBeat(optionalFromVariant<double>(v)); break;
    case Field::PurchasePrice: setPurchasePrice(optionalFromVariant<double>(v)); break;
    case Field::IsCustomMainCoverLockedRaw: setIsCustomMainCoverLockedRaw(optionalFromVariant<bool>(v)); break;
    case Field::IsCustomVerticalCoverLockedRaw: setIsCustomVerticalCoverLockedRaw(optionalFromVariant<bool>(v)); break;
    case Field::Column: setColumn(v.value<BoardColumn*>()); break;
    case Field::SortIndex: setSortIndex(v.toLongLong()); break;
    case Field::CustomMemories: setCustomMemories(v.toStringList()); break;
    case Field::CustomCovers: setCustomCovers(v.toStringList()); break;
    case Field::CustomVerticalCovers: setCustomVerticalCovers(v.toStringList()); break;
    }
}
