#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

// The texts of the "Did You Know?" card: trivia about video games first, then facts
// about geese.
const QStringList& funFacts();

// A fact index drawn uniformly over the whole table, each draw on its own: the fact
// shown last may come again.
qsizetype drawFunFactIndex(QRandomGenerator& random = *QRandomGenerator::global());
QString drawFunFact(QRandomGenerator& random = *QRandomGenerator::global());
