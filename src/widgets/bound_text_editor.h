#pragma once

#include "widgets/pending_edit.h"
#include "widgets/timed_steps.h"

#include <QColor>
#include <QPalette>
#include <QTextEdit>

#include <functional>

// A multi-line plain-text editor for a text that its owner keeps: it shows the text,
// writes each edit back, and takes in changes made elsewhere when told. A text of
// ordinary length is written at every key; a longer one, whose copy at every key would
// cost, once the typing pauses (or the editor is left or hidden, or its pending edit is
// committed: see PendingEdit). Either way `typingEnded` marks the end of a burst of
// typing, for the owner to make the burst one step to undo. Typing stays quick in a long
// text: a long paragraph is held in pieces (see LongParagraphs), so a key lays out a
// piece of it, not all of it; keys, moves by a word and an input method's edits and
// questions go as a plain editor holding the paragraph whole would have them. Only an
// edit writes, so a text opened and closed unedited keeps its exact line breaks and
// special spaces; an edit writes the editor's text, no-break spaces and line separators
// included, with each line break as "\n" (Return and Shift+Return alike).
//
// The editor keeps no history of edits: its owner's is the one history. The undo and
// redo keys go to the window's own Undo and Redo (see leaveHistoryKeysToWindow), and the
// change they make comes back through `reload`.
class BoundTextEditor : public QTextEdit, public LibraryField
{
    Q_OBJECT

public:
    // How long the typing rests before a burst of it ends.
    static constexpr double TypingPauseSeconds = 0.5;
    // The longest text written at every key.
    static constexpr qsizetype LongestTextWrittenEachKey = 10'000;
    // The most characters that show while the editor has no focus.
    static constexpr qsizetype UnfocusedCharacters = 10000;

    // While the editor has no focus, at most UnfocusedCharacters of the text show, and
    // with an `unfocusedLineLimit` at most that many lines; the last is cut short with an
    // ellipsis when more follows, and the editor takes no edit then. The whole text comes
    // in with the focus. A text far longer than the editor (a title or notes of a million
    // characters) costs what shows until the user goes into it. The pause is timed by
    // `clock`.
    BoundTextEditor(std::function<QString()> read, std::function<void(const QString&)> write,
                    QWidget* parent = nullptr, int unfocusedLineLimit = 0, Clock& clock = Clock::system());

    // The text as the editor holds it.
    QString text() const;
    // The text as the user has it: the editor's whole text while it holds an edit that the
    // bound text has not yet taken, else the bound text.
    QString editedText() const;
    // Shows the bound text again if it changed elsewhere (an undo, a redo, a refresh): the
    // document changes only where the text did, and with the focus the caret stands at
    // the change's end. An edit the bound text has not yet taken stays, and is written
    // over the change once the typing ends: nothing typed is lost. An edit taken back by
    // then lets the change show. Without the focus, where the text shows cut, the caret
    // kept for coming back by the keyboard moves with the change as a plain editor's does.
    void reload();
    // Shows the bound text as a text newly shown, where the owner now binds the editor to
    // another text (another game's): the caret at its start, also for coming back by the
    // keyboard, at no cost of comparing it with the last. What was typed for the last text
    // and not yet written is the owner's to commit first (see PendingEdit).
    void showAnotherText();
    // Whether a burst of typing goes on.
    bool holdsTyping() const override;
    // Writes what was typed and ends the burst of typing now, rather than when the typing
    // pauses. The burst is a step of its own when it changed the text.
    bool commitTyping() override;
    // Nothing: what the burst wrote is on the history already, and the rest is written as
    // soon as the pause ends it or a menu takes the keyboard, before anything in the menu
    // can be chosen (see focusOutEvent).
    std::optional<QString> typingStep() const override;
    // Shows the text cut short, where it is long, now that the editor has no focus.
    void leave() override;
    // Extra space between lines, in pixels.
    void setLineSpacing(qreal pixels);
    // Space around the text on every side, in pixels; above the first line at least the
    // room that the marks above capitals (Ō, É) need past the font's ascent, so that
    // little or no padding does not cut them.
    void setPadding(qreal pixels);
    // Shown while the text is empty, in the placeholder colour, where the first line goes.
    void setPlaceholder(const QString& text);
    QString placeholder() const { return m_placeholder; }
    // Whether the text shows cut short now (see the constructor).
    bool isCut() const { return m_isCut; }
    // An input method's question about the text, answered as a plain editor answers it,
    // with the argument some questions take (a point, the least length wanted).
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

Q_SIGNALS:
    // The user changed the text (a key, a paste, a cut).
    void edited();
    // A burst of typing ended: the typing paused, the editor was left or hidden, or its
    // pending edit was committed. What it wrote is all written.
    void typingEnded();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // What shows of a text.
    struct Shown
    {
        QString text;
        bool isCut = false;
        // Cut to the line limit: the lines are made to fit.
        bool isInLines = false;
    };
    // A selection, or the caret, as places in the text.
    struct Caret
    {
        qsizetype anchor = 0;
        qsizetype position = 0;
        // Each end moved by a change shown since it stood there, which may have left it
        // inside a character.
        bool anchorMoved = false;
        bool positionMoved = false;
    };

    // The cursor a key or an input method goes from: a selection of nothing but meetings
    // of pieces selects no text, and is dropped, as if nothing were selected.
    QTextCursor editingCursor();
    // Shows the bound text, cut short while the editor has no focus.
    void display(const QString& text);
    // Changes the document where its text differs from `text`, read back.
    void showChange(const QString& text);
    Caret caret() const;
    void setCaret(Caret caret);
    // The caret at a place of the text: in the document when it shows whole, else where
    // coming back by the keyboard puts it. An end moved by a change never stands inside a
    // character in the document; else it stands where it stood, as Qt's own moves left it.
    void placeCaret(Caret caret);
    Shown shownPart(const QString& text) const;
    bool isLimited() const { return m_unfocusedLineLimit > 0 && !hasFocus(); }
    // Shows the text again where the lines it shows under the limit may have changed.
    void refit();
    // The lines that show of `text` under the limit; none when it shows whole.
    QStringList cutLines(const QString& text) const;
    qreal wrapWidth() const;
    void applyLineSpacing();
    void applyPadding();
    void applyWrapMode(const QString& text);
    // Ends what an input method composes: it commits it, where it can, and what it still
    // shows in the document goes.
    void endComposition();
    void noteEdit();
    // Whether the burst that it ends changed the text.
    bool endTyping();
    void writeBack();

    std::function<QString()> m_read;
    std::function<void(const QString&)> m_write;
    // The bound text as the editor last showed it whole or wrote it, as read back (see
    // LongParagraphs::readBack); none while it shows the text cut.
    QString m_shown;
    QString m_placeholder;
    qreal m_lineSpacing = 0;
    qreal m_padding;
    bool m_isShowing = false;
    int m_unfocusedLineLimit;
    bool m_isCut = false;
    // The bound text that shows cut, as read (a copy shared with its owner's); none while
    // it shows whole.
    QString m_cutText;
    // Where the caret stands in the read-back `m_cutText`: where it stood as the editor was
    // left, moved with each change since. Coming back by the keyboard puts it there.
    Caret m_caretWhenCut;
    // The width the lines shown under the limit were measured at.
    qreal m_limitedWidth = -1;
    // The user typed what the bound text has not yet taken.
    bool m_hasPendingWrite = false;
    // A burst of typing goes on.
    bool m_isTyping = false;
    // The text as it was shown when the burst began, read back.
    QString m_shownBeforeTyping;
    // The bound text changed while an edit was pending.
    bool m_reloadWaits = false;
    // An input method has shown what it composes in the document (Qt's preedit text),
    // which is no text of it.
    bool m_isComposing = false;
    // Where the document changed since the meetings of pieces were last kept out of its
    // characters: the positions from and to; none while `from` is -1.
    int m_changedFrom = -1;
    int m_changedTo = -1;
    TimedSteps m_pause;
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
