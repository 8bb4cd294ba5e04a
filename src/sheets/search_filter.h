#pragma once

#include "services/service_records.h"

#include <QList>
#include <QString>
#include <QStringList>

// The filters of a search sheet's result list: platform, era and minimum critic score.
// Filtering never contacts a service; it picks from the results already there, in
// their order.
struct SearchFilter
{
    static constexpr const char* AllPlatforms = "All";
    static constexpr const char* AllYears = "All Years";

    // The choices of the pickers, in the order they are offered.
    static const QStringList& platformChoices();
    static const QStringList& eraChoices();
    struct ScoreChoice
    {
        QString label;
        qint64 minimum;
    };
    static const QList<ScoreChoice>& scoreChoices();

    QString platform = QString::fromLatin1(AllPlatforms);
    QString era = QString::fromLatin1(AllYears);
    qint64 minMetascore = 0;

    // Any filter away from its default (exact text comparisons).
    bool hasActiveFilters() const;
    bool accepts(const RAWGGameItem& result) const;
    QList<RAWGGameItem> filteredResults(const QList<RAWGGameItem>& results) const;

    friend bool operator==(const SearchFilter&, const SearchFilter&) = default;
};
