#pragma once

#include <QColor>
#include <QPalette>
#include <QTextEdit>

#include <functional>

// A multi-line plain-text editor for a text that its owner keeps: it shows the text,
// writes every edit straight back, and takes in changes made elsewhere when told. Only
// an edit writes, so a text opened and closed unedited keeps its exact line breaks and
// special spaces; an edit writes the editor's text, no-break spaces and line separators
// included, with each line break as "\n".
class BoundTextEditor : public QTextEdit
{
    Q_OBJECT

public:
    BoundTextEditor(std::function<QString()> read, std::function<void(const QString&)> write,
                    QWidget* parent = nullptr);

    // The text as the editor holds it.
    QString text() const;
    // Shows the bound text again if it changed elsewhere.
    void reload();
    // Extra space between lines, in pixels.
    void setLineSpacing(qreal pixels);
    // Space around the text on every side, in pixels; above the first line at least the
    // room that the marks above capitals (Ō, É) need past the font's ascent, so that
    // little or no padding does not cut them.
    void setPadding(qreal pixels);
    // Shown while the text is empty, in the placeholder colour, where the first line goes.
    void setPlaceholder(const QString& text);
    QString placeholder() const { return m_placeholder; }

Q_SIGNALS:
    // An edit reached the bound text.
    void edited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void display(const QString& text);
    void applyLineSpacing();
    void applyPadding();
    void writeBack();

    std::function<QString()> m_read;
    std::function<void(const QString&)> m_write;
    // The editor's text as last shown or written.
    QString m_shown;
    QString m_placeholder;
    qreal m_lineSpacing = 0;
    qreal m_padding;
    bool m_isShowing = false;
};

// The rounded ground an editor sits on, with an optional outline along the same shape;
// the editor inside draws no background or frame of its own.
class BoundTextEditorFrame : public QWidget
{
    Q_OBJECT

public:
    using Colour = std::function<QColor(const QPalette& palette)>;

    BoundTextEditorFrame(BoundTextEditor* editor, qreal cornerRadius, Colour fill, Colour outline = {},
                         QWidget* parent = nullptr);

    BoundTextEditor* editor() const { return m_editor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BoundTextEditor* m_editor;
    qreal m_cornerRadius;
    Colour m_fill;
    Colour m_outline;
};
