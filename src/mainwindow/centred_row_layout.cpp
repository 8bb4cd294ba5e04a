/*
 * Lays out up to three widget items in fixed slots of a three-element array, where an empty slot
 * is null. The QLayout overrides number only the filled slots, so item indices skip the gaps. Size
 * hints add up the widths of the non-empty items plus the spacing between them and take the
 * tallest height. setGeometry places the leading and trailing parts at their hint widths first,
 * then centres the middle part on the whole row, clamped between the other two.
 */
#include "mainwindow/centred_row_layout.h"

#include <QWidgetItem>

#include <algorithm>
#include <utility>

CentredRowLayout::CentredRowLayout(QWidget* parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

CentredRowLayout::~CentredRowLayout()
{
    for (QLayoutItem* item : m_items)
        delete item;
}

void CentredRowLayout::setWidget(Slot slot, QWidget* widget)
{
    addChildWidget(widget);
    // Replacing a slot deletes only its earlier item, not that item's widget.
    delete m_items[slot];
    m_items[slot] = new QWidgetItem(widget);
    invalidate();
}

void CentredRowLayout::addItem(QLayoutItem* item)
{
    // Parts go into their slots with setWidget; anything else fills the first free one.
    for (QLayoutItem*& slot : m_items) {
        if (!slot) {
            slot = item;
            return;
        }
    }
    // When all three slots are taken, the item is deleted rather than kept, since the layout owns
    // what it is given.
    delete item;
}

QLayoutItem* CentredRowLayout::itemAt(int index) const
{
    int seen = 0;
    // The index counts only filled slots, so with Leading empty, index 0 is the Centre item.
    for (QLayoutItem* item : m_items)
        if (item && seen++ == index)
            return item;
    return nullptr;
}

QLayoutItem* CentredRowLayout::takeAt(int index)
{
    int seen = 0;
    // Taking an item clears its slot, so the later indices shift down as count drops.
    for (QLayoutItem*& item : m_items)
        if (item && seen++ == index)
            return std::exchange(item, nullptr);
    return nullptr;
}

int CentredRowLayout::count() const
{
    return int(std::count_if(m_items.begin(), m_items.end(), [](const QLayoutItem* item) { return item != nullptr; }));
}

QSize CentredRowLayout::totalSize(QSize (QLayoutItem::*size)() const) const
{
    QSize total;
    int parts = 0;
    for (const QLayoutItem* item : m_items) {
        if (!item || item->isEmpty())
            continue;
        const QSize part = (item->*size)();
        total.setWidth(total.width() + part.width());
        total.setHeight(std::max(total.height(), part.height()));
        ++parts;
    }
    // Spacing goes only between shown parts: three parts add two spacings and one part adds none.
    total.rwidth() += std::max(parts - 1, 0) * spacing();
    const QMargins margins = contentsMargins();
    return total.grownBy(margins);
}

QSize CentredRowLayout::sizeHint() const
{
    return totalSize(&QLayoutItem::sizeHint);
}

QSize CentredRowLayout::minimumSize() const
{
    return totalSize(&QLayoutItem::minimumSize);
}

void CentredRowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QRect row = rect.marginsRemoved(contentsMargins());
    const auto place = [&row](QLayoutItem* item, int x, int width) {
        // A part taller than the row is cut to the row's height, and every part is centred
        // vertically.
        const int height = std::min(row.height(), item->sizeHint().height());
        item->setGeometry(QRect(x, row.top() + (row.height() - height) / 2, width, height));
    };
    const auto shown = [](const QLayoutItem* item) { return item && !item->isEmpty(); };

    int leadingEnd = row.left();
    if (QLayoutItem* leading = m_items[Leading]; shown(leading)) {
        const int width = leading->sizeHint().width();
        place(leading, row.left(), width);
        leadingEnd = row.left() + width + spacing();
    }
    // right() is one less than the row's edge, hence the + 1.
    int trailingStart = row.right() + 1;
    if (QLayoutItem* trailing = m_items[Trailing]; shown(trailing)) {
        const int width = trailing->sizeHint().width();
        trailingStart -= width;
        place(trailing, trailingStart, width);
        trailingStart -= spacing();
    }
    if (QLayoutItem* centre = m_items[Centre]; shown(centre)) {
        // This is the room left between the side parts, never negative.
        const int room = std::max(trailingStart - leadingEnd, 0);
        // The width is the hint when it fits and the room otherwise, but never below the minimum,
        // so the centre part may overlap a side part.
        const int width = std::max(centre->minimumSize().width(), std::min(room, centre->sizeHint().width()));
        const int centred = row.left() + (row.width() - width) / 2;
        // For a row spanning 0 to 999, a width of 200 centres at 400. If leadingEnd is 500, the
        // clamp pushes the part to 500. The max keeps the upper bound from falling below
        // leadingEnd.
        place(centre, std::clamp(centred, leadingEnd, std::max(leadingEnd, trailingStart - width)), width);
    }
}
