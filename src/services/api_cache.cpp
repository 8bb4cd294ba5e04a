/*
 * Provides one shared APICache and the text keys it files results under. Each key builder
 * normalizes a title its own way, so the same title can give a different key for each source.
 */
#include "services/api_cache.h"

APICache& APICache::shared()
{
    static APICache cache;
    return cache;
}

QString APICache::igdbCoversKey(const QString& title, std::optional<qint64> igdbID)
{
    // A known id wins over the title: 42 gives "id:42", whatever the title is.
    if (igdbID)
        return QStringLiteral("id:") + QString::number(*igdbID);
    return verticalCoverKey(title);
}

QString APICache::verticalCoverKey(const QString& title)
{
    return QString(title).remove(QLatin1Char('"'));
}

QString APICache::hltbKey(const QString& title)
{
    // Only case and surrounding spaces are folded; inner punctuation still tells keys apart.
    return title.toLower().trimmed();
}

QString APICache::metacriticKey(const QString& title)
{
    // Diacritics are folded by decomposing, dropping the combining marks and composing
    // again, so "Pokémon" and "Pokemon" share one key.
    const QString decomposed = title.trimmed().toLower().normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    }
    // Example: " Dr. Mario's " becomes "dr marios".
    return folded.normalized(QString::NormalizationForm_C).remove(QLatin1Char('\'')).remove(QLatin1Char('.'));
}
