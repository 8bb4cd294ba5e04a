#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// One of our symbols in a colour, `size` pixels square, painted sharp at the pixel ratio
// of the screen it is on.
class SymbolLabel : public QWidget
{
    Q_OBJECT

public:
    SymbolLabel(QString name, qreal size, QColor color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    qreal m_size;
    QColor m_color;
};

// A heading: a symbol, then a title in `font`, both in `color`, `spacing` pixels apart.
QWidget* makeSymbolHeading(const QString& symbol, qreal symbolSize, const QString& title, const QFont& font,
                           const QColor& color, int spacing, QWidget* parent);
// The same with a symbol in a colour of its own.
QWidget* makeSymbolHeading(const QString& symbol, qreal symbolSize, const QColor& symbolColor, const QString& title,
                           const QFont& font, const QColor& titleColor, int spacing, QWidget* parent);
