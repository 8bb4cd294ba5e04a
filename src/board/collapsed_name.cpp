#include "board/collapsed_name.h"

#include "widgets/wrapped_lines.h"

#include <algorithm>

namespace {

// How many times the room a name may be and still be measured whole.
constexpr qreal kWholeNameRooms = 4;

// A cut never falls between the two halves of a surrogate pair.
qsizetype onCharacter(const QString& text, qsizetype at)
{
    return at > 0 && at < text.size() && text[at].isLowSurrogate() ? at - 1 : at;
}

} // namespace

QString collapsedNameShown(const QString& name, const QFont& font, qreal room)
{
    const qreal limit = kWholeNameRooms * room;
    if (advanceUpTo(name, font, limit) <= limit)
        return name;
    // The stretch grows from the middle until it is wider than the room: centred where the
    // whole name would be, it covers all of the room that shows.
    const qsizetype middle = name.size() / 2;
    for (qsizetype half = 32;; half *= 2) {
        const qsizetype from = onCharacter(name, std::max<qsizetype>(0, middle - half));
        const qsizetype to = onCharacter(name, std::min(name.size(), middle + half));
        const QString stretch = name.sliced(from, to - from);
        if (stretch.size() == name.size() || advanceUpTo(stretch, font, room) > room)
            return stretch;
    }
}
