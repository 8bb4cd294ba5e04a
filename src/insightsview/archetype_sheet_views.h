#pragma once

#include "insights/archetype_profile.h"
#include "insightsview/rounded_panel.h"

#include <QColor>
#include <QWidget>

// The views the "Character Sheet" tab is made of.

// The radar of a profile's six scores (see paintArchetypeRadar), in the palette's accent.
class ArchetypeRadarChart : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Side = 280;

    explicit ArchetypeRadarChart(const ArchetypeProfile& profile, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ArchetypeProfile m_profile;
};

// One ability: its abbreviation in its colour over its score in a 50 × 50 square
// outlined in that colour.
class StatBlockView : public QWidget
{
    Q_OBJECT

public:
    StatBlockView(const QString& label, int value, const QColor& color, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    int value() const { return m_value; }
    QColor color() const { return m_color; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    int m_value;
    QColor m_color;
};

// A cell of the explanation grid: an ability's abbreviation in its colour and the genres
// that feed it, in at most two lines.
class ExplanationStatRow : public RoundedPanel
{
    Q_OBJECT

public:
    ExplanationStatRow(const QString& stat, const QColor& color, const QString& desc, QWidget* parent = nullptr);

    QString stat() const { return m_stat; }

private:
    QString m_stat;
};
