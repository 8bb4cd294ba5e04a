#pragma once

#include "model/console_launches.h"

#include <QColor>
#include <QString>
#include <QWidget>

// The pieces of the history sheet's sections: headings, the rounded rows of launches and
// facts, and the empty-state texts.

// One of our symbols, painted sharp at the screen's pixel ratio.
class HistorySymbol : public QWidget
{
    Q_OBJECT

public:
    HistorySymbol(QString name, qreal size, QColor color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    qreal m_size;
    QColor m_color;
};

// A rounded panel on the control background at half opacity, under the rows and the
// empty-state texts.
class HistoryPanel : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A section's heading: its symbol and title in the secondary colour.
QWidget* makeSectionHeading(const QString& symbol, const QString& title, QWidget* parent);
// The text a section shows when it has nothing for the day.
QWidget* makeEmptyStateText(const QString& text, QWidget* parent);
// A console launch: its badge, its name and how many years ago it was released.
QWidget* makeLaunchRow(const ConsoleEvent& console, int years, QWidget* parent);
// One fact of the day after an accent dot.
QWidget* makeFactRow(const QString& fact, QWidget* parent);
