#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

// Text that, when short of room, is drawn smaller, down to a fraction of its font size,
// and only then cut short with an ellipsis. One line unless given more: then it wraps at
// words, shrinking until it fits the lines, and its height follows its width. Without a
// limit of lines it is a paragraph that wraps over as many as it needs. Text that wraps
// asks for a width of about 80 characters at most, however long it is.
class FittingLabel : public QWidget
{
    Q_OBJECT

public:
    FittingLabel(const QString& text, const QFont& font, qreal minimumScale, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    void setColour(const QColor& colour);
    // 1 at first; 0 for no limit.
    void setMaximumLines(int lines);
    // Pixels between lines beyond the font's own spacing.
    void setExtraLineSpacing(qreal pixels);
    // The font size the text is drawn at for the current width.
    qreal fittedPixelSize() const;
    // The lines drawn at the current width.
    QStringList shownLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Fit
    {
        int width = -1;
        QFont font;
        QStringList lines;
    };
    Fit fitFor(int width) const;
    qreal lineStep(const QFont& font) const;
    qreal firstBaseline(const Fit& fit) const;
    qreal naturalWidth() const;
    qreal naturalTopRoom() const;
    Fit fitOneLine(int width) const;
    Fit fitLines(int width) const;
    void forgetFits();

    QString m_text;
    qreal m_minimumScale;
    int m_maximumLines = 1;
    qreal m_extraLineSpacing = 0;
    QColor m_colour;
    // A long paragraph is slow to wrap, and layouts ask for the same few widths again
    // and again: the latest fits are kept until the text or the font changes.
    mutable QList<Fit> m_fits;
    mutable qreal m_naturalWidth = -1;
    mutable qreal m_naturalTopRoom = -1;
};
