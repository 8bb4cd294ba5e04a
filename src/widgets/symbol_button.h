#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPalette>

#include <functional>

// One of our symbols as a button without chrome, in a colour taken from the palette when
// it paints (so it follows the theme), turned by `rotation` degrees about its centre.
class SymbolButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(qreal rotation READ rotation WRITE setRotation)

public:
    using Tint = std::function<QColor(const QPalette& palette)>;

    SymbolButton(QString symbol, qreal size, Tint tint, QWidget* parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    void setTint(Tint tint);
    QColor currentColor() const { return m_tint(palette()); }

    qreal rotation() const { return m_rotation; }
    void setRotation(qreal degrees);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    qreal m_size;
    Tint m_tint;
    qreal m_rotation = 0;
};
