#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

// A chart's legend beside the chart: per entry a dot in its colour and its name, the
// entries in lines centred across the width. A line ends where the next entry does not
// fit, so a narrow card gives the legend more lines rather than cutting names; only a
// name wider than a whole line on its own is cut short, with an ellipsis. Its height
// follows its width.
class ChartLegend : public QWidget
{
    Q_OBJECT

public:
    struct Entry
    {
        QString name;
        QColor color;
    };

    explicit ChartLegend(QList<Entry> entries, QWidget* parent = nullptr);

    const QList<Entry>& entries() const { return m_entries; }
    // The names as drawn at the legend's width, in order, and how many lines they take.
    QStringList shownNames() const;
    int lineCount() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Placed
    {
        int entry;
        int line;
        qreal left; // of the dot, before the line is centred
        QString text;
    };
    struct Arrangement
    {
        QList<Placed> placed;
        QList<qreal> lineWidths;
    };

    Arrangement arrange(qreal width) const;
    void measureNames();
    qreal lineHeight() const;

    QList<Entry> m_entries;
    // Each name's advance, exact up to the widest line a legend is given.
    QList<qreal> m_advances;
};
