#pragma once

#include <QLatin1String>
#include <QString>

#include <optional>

// The kind of an image the user added to a game: each has its own list on the game, and
// the two covers their own cover field and lock flag.
enum class CustomMediaType { MainCover, VerticalCover, Memory };

// Ends a cover text that the user chose, so a metadata refresh keeps it.
inline constexpr QLatin1String CoverMarker{"#custom"};

// The text without any cover marker, wherever it stands.
inline QString withoutCoverMarker(QString text)
{
    return text.remove(CoverMarker);
}

// The text two picture references are compared by: unmarked and trimmed.
inline QString coverComparisonForm(const QString& text)
{
    return withoutCoverMarker(text).trimmed();
}

// One entry of an inspector gallery: the picture it shows (a user's image or a current
// cover already passed through the media resolver) and, for the user's images, which
// list it belongs to.
struct MediaGalleryItem
{
    QString id;
    QString image;
    bool isCustom = false;
    std::optional<CustomMediaType> customType;

    friend bool operator==(const MediaGalleryItem&, const MediaGalleryItem&) = default;
};
