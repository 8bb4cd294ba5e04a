#pragma once

#include <QString>

#include <optional>

// Conversions that several IGDB lookups apply to what IGDB sends. IGDB is outside
// input: a value that cannot be converted (an id that cannot be negated, a rating or
// date beyond any sensible range) gives nothing rather than a wrapped-around number.

// A text for the inside of a query's search quotes: double quotes removed, backslashes
// escaped, so a title ending in "\" cannot escape the closing quote.
QString igdbSearchText(const QString& text);

// "t_thumb" becomes "t_cover_big" everywhere, and "https:" goes before a leading "//".
QString normalizedIGDBImageURL(QString url);

// The day of `first_release_date` (seconds since 1970 UTC) in the user's time zone as
// "yyyy-MM-dd"; nothing when that day lies outside the years 1 to 9999.
std::optional<QString> igdbReleaseDateText(double secondsSinceEpoch);

// `aggregated_rating` rounded to a whole number, halves away from zero.
std::optional<qint64> roundedIGDBRating(double rating);

// The id with its sign flipped: an IGDB id travels negated through the application and
// goes back to IGDB positive. Nothing for the one id without a negation.
std::optional<qint64> negatedID(qint64 id);
