/*
 * Wraps the collator from localeCollator with case sensitivity turned off, so sort keys and direct
 * comparisons of the same texts agree and both ignore letter case.
 */
#include "mainwindow/case_insensitive_collator.h"

#include "model/locale_collator.h"

CaseInsensitiveCollator::CaseInsensitiveCollator()
    : m_collator(localeCollator())
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

QCollatorSortKey CaseInsensitiveCollator::sortKey(const QString& text) const
{
    return m_collator.sortKey(text);
}

int CaseInsensitiveCollator::compare(const QString& a, const QString& b) const
{
    return m_collator.compare(a, b);
}
