#pragma once

#include <QColor>
#include <QPalette>
#include <QTextEdit>

#include <functional>

// A multi-line plain-text editor for a text that its owner keeps: it shows the text,
// writes every edit straight back, and takes in changes made elsewhere when told. Only
// an edit writes, so a text opened and closed unedited keeps its exact line breaks and
// special spaces; an edit writes the editor's text, no-break spaces and line separators
// included, with each line break as "\n" (Return and Shift+Return alike).
class BoundTextEditor : public QTextEdit
{
    Q_OBJECT

public:
    // With an `unfocusedLineLimit`, at most that many lines of the text show while the
    // editor has no focus, the last cut short with an ellipsis when more follows, and the
    // editor takes no edit; the whole text comes in with the focus. A text far longer than
    // the editor (a title a million characters long) then costs what shows until the user
    // goes into it. Without one (0) the whole text always shows.
    BoundTextEditor(std::function<QString()> read, std::function<void(const QString&)> write,
                    QWidget* parent = nullptr, int unfocusedLineLimit = 0);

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
    // Whether the text shows cut short now (see the unfocused line limit).
    bool isCut() const { return m_isCut; }

Q_SIGNALS:
    // An edit reached the bound text.
    void edited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows the bound text, cut short where the line limit holds.
    void display(const QString& text);
    bool isLimited() const { return m_unfocusedLineLimit > 0 && !hasFocus(); }
    // Shows the text again where the lines it shows under the limit may have changed.
    void refit();
    // The lines that show of `text` under the limit; none when it shows whole.
    QStringList cutLines(const QString& text) const;
    qreal wrapWidth() const;
    void applyLineSpacing();
    void applyPadding();
    void applyWrapMode(const QString& text);
    void writeBack();

    std::function<QString()> m_read;
    std::function<void(const QString&)> m_write;
    // The editor's text as last shown or written.
    QString m_shown;
    QString m_placeholder;
    qreal m_lineSpacing = 0;
    qreal m_padding;
    bool m_isShowing = false;
    int m_unfocusedLineLimit;
    bool m_isCut = false;
    // The width the lines shown under the limit were measured at.
    qreal m_limitedWidth = -1;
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
