#pragma once

#include "widgets/timed_steps.h"

#include <QDialog>

#include <functional>
#include <vector>

class BoundTextEditor;
class QLabel;

// A large sheet for one long text that its caller keeps: every edit reaches the text,
// once the typing pauses or the sheet closes, with no save or cancel step. "Done"
// (Ctrl+Return) closes it; Return inserts a line break. The count below the editor
// follows every key, at the cost of the paragraph the key changed, or of the piece of a
// long one, however long the text.
class TextEditorSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Width = 620;
    static constexpr int Height = 480;

    // `title` is shown as it is. `typingClock` times the pause that ends a burst of typing.
    TextEditorSheet(const QString& title, std::function<QString()> read, std::function<void(const QString&)> write,
                    Clock& typingClock = Clock::system(), QWidget* parent = nullptr);
    ~TextEditorSheet() override;

    QString title() const { return m_title; }
    BoundTextEditor* editor() const { return m_editor; }
    // "N characters", N counting user-perceived characters of the text as edited.
    QString characterCountText() const;
    // Shows the bound text again after a change made elsewhere.
    void reload();

private:
    // A block of the editor's document that a change put there, not counted yet.
    static constexpr qsizetype Uncounted = -1;

    // Notes the blocks of the editor's document from `position` to `position + added`,
    // which a change put in place of those that stood there, as not counted yet.
    void noteChange(int position, int added);
    // Counts the blocks noted, once the document's change is done, and shows the count.
    void countChanges();
    void showCount();

    QString m_title;
    BoundTextEditor* m_editor;
    QLabel* m_count;
    // The characters of each block of the editor's document, or Uncounted, and the sum of
    // those counted.
    std::vector<qsizetype> m_blockCharacters;
    qsizetype m_documentCharacters = 0;
    // The first and the last block that may be Uncounted; none while the first is -1.
    int m_uncountedFrom = -1;
    int m_uncountedTo = -1;
    // The bound text last counted whole, while the editor showed it cut, and its count.
    QString m_countedText;
    qsizetype m_countedCharacters = 0;
};

// The sheet as the inspector opens it: window-modal, deleted when closed.
TextEditorSheet* makeTextEditorSheet(const QString& title, std::function<QString()> read,
                                     std::function<void(const QString&)> write, Clock& typingClock, QWidget* parent);
