#pragma once

#include <QFont>
#include <QString>

// What the collapsed strip draws of a column's name. The strip shows the name whole at
// its natural size, centred and cut off only by the strip's outline, so a name longer
// than the strip shows a stretch from its middle. A name up to a few times `room` is given
// whole; a longer one (a million characters, say) only by a stretch around its middle a
// little wider than `room`, so that drawing it costs what shows, not the whole name.
QString collapsedNameShown(const QString& name, const QFont& font, qreal room);
