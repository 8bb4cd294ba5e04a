#pragma once

#include "model/console_generation.h"
#include "model/model_record.h"

#include <QDateTime>
#include <QStringList>
#include <QUuid>

#include <optional>

class BoardColumn;

// One game of the library. Every persisted property has a getter and a setter; a
// setter that changes the value goes through the owning context (undo, saving) and
// emits `changed` with the property.
// Integers are 64-bit, as the store keeps them.
class Game : public ModelRecord
{
    Q_OBJECT

public:
    // The persisted properties in schema order.
    enum class Field {
        Id,
        RawgID,
        Title,
        CoverURL,
        VerticalCoverURL,
        Order,
        PersonalNotes,
        AboutGame,
        Metascore,
        Platforms,
        Genres,
        Developer,
        Publisher,
        AgeRating,
        GameModes,
        Franchise,
        MyRating,
        DateAdded,
        ReleaseDate,
        TimeToBeat,
        PurchasePrice,
        IsCustomMainCoverLockedRaw,
        IsCustomVerticalCoverLockedRaw,
        Column,
        SortIndex,
        CustomMemories,
        CustomCovers,
        CustomVerticalCovers,
    };
    Q_ENUM(Field)
    static constexpr int FieldCount = 28;

    // The values the constructor takes; the rest get their initial values
    // (a fresh id, sortIndex 999, both lock flags false, empty custom lists).
    struct Init
    {
        std::optional<qint64> rawgID;
        QString title;
        QString coverURL;
        std::optional<QString> verticalCoverURL;
        qint64 order = 0;
        QString personalNotes;
        QString aboutGame;
        std::optional<qint64> metascore;
        QString platforms;
        QString genres;
        QString developer;
        QString publisher;
        QString ageRating;
        QString gameModes;
        QString franchise;
        qint64 myRating = 0;
        QDateTime dateAdded;
        std::optional<QDateTime> releaseDate;
        std::optional<double> timeToBeat;
        std::optional<double> purchasePrice;
        BoardColumn* column = nullptr;
    };

    explicit Game(const Init& init);
    ~Game() override;

    QUuid id() const { return m_id; }
    std::optional<qint64> rawgID() const { return m_rawgID; }
    QString title() const { return m_title; }
    QString coverURL() const { return m_coverURL; }
    std::optional<QString> verticalCoverURL() const { return m_verticalCoverURL; }
    qint64 order() const { return m_order; }
    QString personalNotes() const { return m_personalNotes; }
    QString aboutGame() const { return m_aboutGame; }
    std::optional<qint64> metascore() const { return m_metascore; }
    QString platforms() const { return m_platforms; }
    QString genres() const { return m_genres; }
    QString developer() const { return m_developer; }
    QString publisher() const { return m_publisher; }
    QString ageRating() const { return m_ageRating; }
    QString gameModes() const { return m_gameModes; }
    QString franchise() const { return m_franchise; }
    qint64 myRating() const { return m_myRating; }
    QDateTime dateAdded() const { return m_dateAdded; }
    std::optional<QDateTime> releaseDate() const { return m_releaseDate; }
    std::optional<double> timeToBeat() const { return m_timeToBeat; }
    std::optional<double> purchasePrice() const { return m_purchasePrice; }
    std::optional<bool> isCustomMainCoverLockedRaw() const { return m_isCustomMainCoverLockedRaw; }
    std::optional<bool> isCustomVerticalCoverLockedRaw() const { return m_isCustomVerticalCoverLockedRaw; }
    BoardColumn* column() const { return m_column; }
    qint64 sortIndex() const { return m_sortIndex; }
    QStringList customMemories() const { return m_customMemories; }
    QStringList customCovers() const { return m_customCovers; }
    QStringList customVerticalCovers() const { return m_customVerticalCovers; }

    void setId(const QUuid& v) { assign(m_id, v, int(Field::Id)); }
    void setRawgID(std::optional<qint64> v) { assign(m_rawgID, v, int(Field::RawgID)); }
    void setTitle(const QString& v) { assign(m_title, v, int(Field::Title)); }
    void setCoverURL(const QString& v) { assign(m_coverURL, v, int(Field::CoverURL)); }
    void setVerticalCoverURL(const std::optional<QString>& v) { assign(m_verticalCoverURL, v, int(Field::VerticalCoverURL)); }
    void setOrder(qint64 v);
    void setPersonalNotes(const QString& v) { assign(m_personalNotes, v, int(Field::PersonalNotes)); }
    void setAboutGame(const QString& v) { assign(m_aboutGame, v, int(Field::AboutGame)); }
    void setMetascore(std::optional<qint64> v) { assign(m_metascore, v, int(Field::Metascore)); }
    void setPlatforms(const QString& v) { assign(m_platforms, v, int(Field::Platforms)); }
    void setGenres(const QString& v) { assign(m_genres, v, int(Field::Genres)); }
    void setDeveloper(const QString& v) { assign(m_developer, v, int(Field::Developer)); }
    void setPublisher(const QString& v) { assign(m_publisher, v, int(Field::Publisher)); }
    void setAgeRating(const QString& v) { assign(m_ageRating, v, int(Field::AgeRating)); }
    void setGameModes(const QString& v) { assign(m_gameModes, v, int(Field::GameModes)); }
    void setFranchise(const QString& v) { assign(m_franchise, v, int(Field::Franchise)); }
    void setMyRating(qint64 v) { assign(m_myRating, v, int(Field::MyRating)); }
    void setDateAdded(const QDateTime& v) { assign(m_dateAdded, v, int(Field::DateAdded)); }
    void setReleaseDate(const std::optional<QDateTime>& v) { assign(m_releaseDate, v, int(Field::ReleaseDate)); }
    void setTimeToBeat(std::optional<double> v) { assign(m_timeToBeat, v, int(Field::TimeToBeat)); }
    void setPurchasePrice(std::optional<double> v) { assign(m_purchasePrice, v, int(Field::PurchasePrice)); }
    void setIsCustomMainCoverLockedRaw(std::optional<bool> v) { assign(m_isCustomMainCoverLockedRaw, v, int(Field::IsCustomMainCoverLockedRaw)); }
    void setIsCustomVerticalCoverLockedRaw(std::optional<bool> v) { assign(m_isCustomVerticalCoverLockedRaw, v, int(Field::IsCustomVerticalCoverLockedRaw)); }
    // Moves the game into a column (or out of every column); the columns' game lists follow.
    void setColumn(BoardColumn* column);
    void setSortIndex(qint64 v) { assign(m_sortIndex, v, int(Field::SortIndex)); }
    void setCustomMemories(const QStringList& v) { assign(m_customMemories, v, int(Field::CustomMemories)); }
    void setCustomCovers(const QStringList& v) { assign(m_customCovers, v, int(Field::CustomCovers)); }
    void setCustomVerticalCovers(const QStringList& v) { assign(m_customVerticalCovers, v, int(Field::CustomVerticalCovers)); }

    // A cover the user chose survives a metadata refresh or a re-match.
    bool isCustomMainCoverLocked() const;
    bool isCustomVerticalCoverLocked() const;

    // Every image text the game refers to: the main cover, the vertical cover when set,
    // then the custom covers, custom vertical covers and memories. What keeps an image
    // file in use, so what exports carry and what clean-ups must spare.
    QStringList imageURLs() const;

    ConsoleGeneration consoleGeneration() const;
    bool isHandheld() const;
    // The launch price estimated from the release year, else from the generation.
    double estimatedMSRP() const;
    // The purchase price when set (zero included), else the estimate.
    double collectionValue() const;

    int fieldCount() const override { return FieldCount; }
    QVariant value(int field) const override;
    void setValue(int field, const QVariant& value) override;
    QVariant value(Field field) const { return value(int(field)); }
    void setValue(Field field, const QVariant& v) { setValue(int(field), v); }

Q_SIGNALS:
    void changed(Game::Field field);

private:
    friend class ModelContext;
    friend class StoreReader;
    Game() = default; // for the store's reader, which fills every field itself
    void emitChanged(int field) override { Q_EMIT changed(Field(field)); }

    QUuid m_id;
    std::optional<qint64> m_rawgID;
    QString m_title;
    QString m_coverURL;
    std::optional<QString> m_verticalCoverURL;
    qint64 m_order = 0;
    QString m_personalNotes;
    QString m_aboutGame;
    std::optional<qint64> m_metascore;
    QString m_platforms;
    QString m_genres;
    QString m_developer;
    QString m_publisher;
    QString m_ageRating;
    QString m_gameModes;
    QString m_franchise;
    qint64 m_myRating = 0;
    QDateTime m_dateAdded;
    std::optional<QDateTime> m_releaseDate;
    std::optional<double> m_timeToBeat;
    std::optional<double> m_purchasePrice;
    std::optional<bool> m_isCustomMainCoverLockedRaw;
    std::optional<bool> m_isCustomVerticalCoverLockedRaw;
    BoardColumn* m_column = nullptr;
    qint64 m_sortIndex = 999;
    QStringList m_customMemories;
    QStringList m_customCovers;
    QStringList m_customVerticalCovers;
};

// The cover a poster of the game shows (the board's poster grid, the collection poster,
// the catalogue): the vertical cover when it is set and not empty, else the main cover
// (which may be empty: no cover), with every "#custom" marker removed. A vertical cover
// that fails to load does not fall back to the main one.
QString posterCoverURL(const Game& game);
