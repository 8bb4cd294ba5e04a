#pragma once

#include "insights/archetype_profile.h"

#include <QList>
#include <QScrollArea>

#include <optional>

class ArchetypeRadarChart;
class ExplanationStatRow;
class FittingLabel;
class QLabel;
class StatBlockView;

// The "Character Sheet" tab: the library read as a role-playing character. The radar of
// its six ability scores beside its class ("LEVEL 20 WIZARD", the title, the description)
// over six stat tiles, and under them a box telling which genres feed each ability. Only
// a notice without a profile. It shows the profile it was made with and nothing else.
class InsightsArchetypeTab : public QScrollArea
{
    Q_OBJECT

public:
    explicit InsightsArchetypeTab(const std::optional<ArchetypeProfile>& profile, QWidget* parent = nullptr);

    // Null without a profile, as are the parts below; the notice is null with one.
    QLabel* notice() const { return m_notice; }
    ArchetypeRadarChart* radar() const { return m_radar; }
    QLabel* levelLabel() const { return m_level; }
    FittingLabel* titleLabel() const { return m_title; }
    // STR, DEX, CON, INT, WIS and CHA.
    const QList<StatBlockView*>& statBlocks() const { return m_statBlocks; }
    const QList<ExplanationStatRow*>& explanationRows() const { return m_explanationRows; }

private:
    QWidget* makeCharacterSection(const ArchetypeProfile& profile, QWidget* page);
    QWidget* makeExplanationBox(QWidget* page);

    QLabel* m_notice = nullptr;
    ArchetypeRadarChart* m_radar = nullptr;
    QLabel* m_level = nullptr;
    FittingLabel* m_title = nullptr;
    QList<StatBlockView*> m_statBlocks;
    QList<ExplanationStatRow*> m_explanationRows;
};
