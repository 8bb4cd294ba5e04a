#pragma once

#include <QColor>
#include <QWidget>

// One line of text that, when short of room, is drawn smaller, down to a fraction of its
// font size, and only then cut short with an ellipsis.
class FittingLabel : public QWidget
{
    Q_OBJECT

public:
    FittingLabel(const QString& text, const QFont& font, qreal minimumScale, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setColour(const QColor& colour);
    // The font size the text is drawn at for the current width.
    qreal fittedPixelSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont fittedFont() const;

    QString m_text;
    qreal m_minimumScale;
    QColor m_colour;
};
