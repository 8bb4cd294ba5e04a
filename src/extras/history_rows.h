#pragma once

#include "model/console_launches.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

// The pieces of the history sheet's sections: headings, the rounded rows of launches and
// facts, and the empty-state texts.

// A panel of the sheet, filled with a colour of the palette and rounded: by default the
// control background at half opacity, under the rows and the empty-state texts.
class HistoryPanel : public QWidget
{
    Q_OBJECT

public:
    using Fill = std::function<QColor(const QPalette& palette)>;
    static constexpr qreal RowCornerRadius = 8;

    explicit HistoryPanel(QWidget* parent = nullptr, qreal cornerRadius = RowCornerRadius, Fill fill = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_cornerRadius;
    Fill m_fill;
};

// A label in a font and colour of its own.
QLabel* makeHistoryLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent);
// A section's heading: its symbol and title in the secondary colour.
QWidget* makeSectionHeading(const QString& symbol, const QString& title, QWidget* parent);
// The text a section shows when it has nothing for the day.
QWidget* makeEmptyStateText(const QString& text, QWidget* parent);
// A console launch: its badge, its name and how many years ago it was released.
QWidget* makeLaunchRow(const ConsoleEvent& console, int years, QWidget* parent);
// One fact of the day after an accent dot.
QWidget* makeFactRow(const QString& fact, QWidget* parent);
