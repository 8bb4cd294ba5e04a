#pragma once

#include <QCollator>
#include <QCollatorSortKey>
#include <QString>

// Compares texts the way the user's current locale orders them (see localeCollator),
// ignoring letter case (accents still count): titles sorted by name, a column called
// "Completed".
class CaseInsensitiveCollator
{
public:
    CaseInsensitiveCollator();

    QCollatorSortKey sortKey(const QString& text) const;
    int compare(const QString& a, const QString& b) const;
    bool equals(const QString& a, const QString& b) const { return compare(a, b) == 0; }

private:
    QCollator m_collator;
};
