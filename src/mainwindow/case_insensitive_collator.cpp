#include "mainwindow/case_insensitive_collator.h"

#include <QLocale>

CaseInsensitiveCollator::CaseInsensitiveCollator()
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Qt's C-locale collator compares the raw text whatever the case setting, so the
    // case is folded away here.
    m_foldCase = m_collator.locale().language() == QLocale::C;
}

QString CaseInsensitiveCollator::prepared(const QString& text) const
{
    return m_foldCase ? text.toCaseFolded() : text;
}

QCollatorSortKey CaseInsensitiveCollator::sortKey(const QString& text) const
{
    return m_collator.sortKey(prepared(text));
}

int CaseInsensitiveCollator::compare(const QString& a, const QString& b) const
{
    return m_collator.compare(prepared(a), prepared(b));
}
