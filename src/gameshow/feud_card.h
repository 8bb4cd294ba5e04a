#pragma once

#include "gameshow/survey.h"

#include <QRectF>
#include <QString>

#include <optional>

class QPaintDevice;
class QPainter;

// The survey board's turning cards, each with a front and a back stacked in one place.
// A card turns about its vertical centre line with perspective: `turn` 0 shows the front,
// 1 the back (turned 180°), with each face's opacity following the turn. The faces are
// drawn once per content and size and kept.

// One answer: its title and count on blue, or green to mint when it has been picked. An
// empty slot shows its plain blue back whatever the turn.
void paintFeudCard(QPainter& painter, const QRectF& rect, const std::optional<SurveyOption>& option, double turn,
                   bool isSelected);
// The width of an answer's count box: 65, or as wide as a count too long for that needs
// (a survey of a large library), so its digits are never cut.
qreal feudCountBoxWidth(qsizetype count, const QPaintDevice* device = nullptr);
// The question in capitals, shrinking to fit three lines.
void paintQuestionCard(QPainter& painter, const QRectF& rect, const QString& question, double turn);
