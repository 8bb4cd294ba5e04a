#pragma once

#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

struct FittedText;

// Where the children of a stack sit across its axis: at the leading (top) edge, centred,
// or at the trailing (bottom) edge.
enum class StackAlignment { Leading, Center, Trailing };

// One child of a stack, as the stack sees it.
struct StackItem
{
    // The child's own size. Along the axis it is ignored for a child that `fills`.
    QSizeF size;
    // Unbounded along the axis: the children that fill share the length that the others
    // leave, equally, each getting at least its `minLength`.
    bool fills = false;
    qreal minLength = 0;
    // Takes the stack's whole breadth across the axis (a card of full width in a column).
    bool fillsAcross = false;

    static StackItem fixed(const QSizeF& size) { return {size, false, 0, false}; }
    static StackItem text(const FittedText& text);
    // A flexible gap.
    static StackItem spacer(qreal minLength);
    // A child of unbounded length; of `size` only the part across the axis counts.
    static StackItem filling(const QSizeF& size, qreal minLength = 0) { return {size, true, minLength, false}; }
};

// A row (horizontal) or column (vertical) of children with padding, spacing between
// neighbours and an alignment across the axis. Sizes are in the painter's units.
struct StackLayout
{
    Qt::Orientation orientation = Qt::Horizontal;
    qreal spacing = 0;
    StackAlignment alignment = StackAlignment::Center;
    QMarginsF padding;

    // The size the children need, padding included: the children's lengths (a filling
    // child's least length) and the gaps along the axis, the broadest child across it.
    QSizeF sizeThatFits(const QList<StackItem>& children) const;
    // The frames of the children inside `area` less the padding, from its leading (top)
    // edge on.
    QList<QRectF> place(const QList<StackItem>& children, const QRectF& area) const;
};
