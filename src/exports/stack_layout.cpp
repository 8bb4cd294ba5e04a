/*
 * Places the children of a row or column. sizeThatFits adds up what the children need. place takes
 * the padding off the given area, totals the fixed children and the gaps, and lets shareFreeLength
 * split what remains among the filling children. It then walks the children from the leading edge,
 * giving each a frame and aligning it across the axis. Both are pure functions of the layout's
 * fields and the children, and keep no state between calls.
 */
#include "exports/stack_layout.h"

#include "exports/fitted_text.h"

#include <algorithm>
#include <vector>

namespace {

// Length along the axis, which is the width in a row and the height in a column; acrossOf below is
// the opposite measure.
qreal alongOf(const QSizeF& size, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? size.width() : size.height();
}

qreal acrossOf(const QSizeF& size, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? size.height() : size.width();
}

// The length each filling child gets out of `free`: equal shares, except that a child
// whose least length is more than its share keeps its least length and the others share
// what is left.
std::vector<qreal> shareFreeLength(const QList<StackItem>& children, qreal free)
{
    std::vector<qreal> lengths(size_t(children.size()), 0);
    std::vector<qsizetype> sharing;
    for (qsizetype i = 0; i < children.size(); ++i)
        if (children[i].fills)
            sharing.push_back(i);
    // Largest least lengths first: once one fits in its share, all the rest do.
    std::stable_sort(sharing.begin(), sharing.end(),
                     [&](qsizetype a, qsizetype b) { return children[a].minLength > children[b].minLength; });
    // A negative free length, which happens when the fixed children already overrun the area,
    // counts as none, so each filling child then gets just its minLength.
    qreal left = std::max<qreal>(0, free);
    // Example: with free 100 and minLengths 70 and 0, the first takes max(50, 70) = 70, leaving
    // 30, and the second takes all of that 30.
    for (size_t k = 0; k < sharing.size(); ++k) {
        const qreal share = left / qreal(sharing.size() - k);
        const qreal length = std::max(share, children[sharing[k]].minLength);
        lengths[size_t(sharing[k])] = length;
        // Clamped so that a child larger than its share leaves the later ones no negative
        // remainder; the lengths handed out can then add up to more than free.
        left = std::max<qreal>(0, left - length);
    }
    return lengths;
}

} // namespace

StackItem StackItem::text(const FittedText& text)
{
    return fixed(text.size);
}

StackItem StackItem::spacer(qreal minLength)
{
    return {QSizeF(0, 0), true, minLength, false};
}

QSizeF StackLayout::sizeThatFits(const QList<StackItem>& children) const
{
    // n children have n - 1 gaps, and an empty stack has none; three children with spacing 8 add
    // 16.
    qreal along = children.isEmpty() ? 0 : spacing * qreal(children.size() - 1);
    qreal across = 0;
    for (const StackItem& child : children) {
        along += child.fills ? child.minLength : alongOf(child.size, orientation);
        across = std::max(across, acrossOf(child.size, orientation));
    }
    const QSizeF content = orientation == Qt::Horizontal ? QSizeF(along, across) : QSizeF(across, along);
    return content.grownBy(padding);
}

QList<QRectF> StackLayout::place(const QList<StackItem>& children, const QRectF& area) const
{
    const QRectF content = area.marginsRemoved(padding);
    const bool horizontal = orientation == Qt::Horizontal;
    const qreal length = horizontal ? content.width() : content.height();
    const qreal breadth = horizontal ? content.height() : content.width();

    qreal fixedLength = children.isEmpty() ? 0 : spacing * qreal(children.size() - 1);
    for (const StackItem& child : children)
        if (!child.fills)
            fixedLength += alongOf(child.size, orientation);
    const std::vector<qreal> shared = shareFreeLength(children, length - fixedLength);

    QList<QRectF> frames;
    frames.reserve(children.size());
    qreal position = horizontal ? content.left() : content.top();
    for (qsizetype i = 0; i < children.size(); ++i) {
        const StackItem& child = children[i];
        const qreal along = child.fills ? shared[size_t(i)] : alongOf(child.size, orientation);
        // The child's own breadth may be larger than the content's; with Center the offset is then
        // negative and the child overhangs both edges equally.
        const qreal childBreadth = child.fillsAcross ? breadth : acrossOf(child.size, orientation);
        qreal offset = 0;
        if (alignment == StackAlignment::Center)
            offset = (breadth - childBreadth) / 2;
        else if (alignment == StackAlignment::Trailing)
            offset = breadth - childBreadth;
        const qreal start = (horizontal ? content.top() : content.left()) + offset;
        frames << (horizontal ? QRectF(position, start, along, childBreadth) : QRectF(start, position, childBreadth, along));
        position += along + spacing;
    }
    return frames;
}
