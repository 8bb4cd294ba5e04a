#pragma once

#include "widgets/timed_steps.h"

#include <QDialog>

#include <functional>

class BoundTextEditor;
class QLabel;

// A large sheet for one long text that its caller keeps: every edit reaches the text,
// once the typing pauses or the sheet closes, with no save or cancel step. "Done"
// (Ctrl+Return) closes it; Return inserts a line break. The count below the editor
// follows every key.
class TextEditorSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Width = 620;
    static constexpr int Height = 480;

    // `title` is shown as it is. `typingClock` times the pause that ends a burst of typing.
    TextEditorSheet(const QString& title, std::function<QString()> read, std::function<void(const QString&)> write,
                    Clock& typingClock = Clock::system(), QWidget* parent = nullptr);

    QString title() const { return m_title; }
    BoundTextEditor* editor() const { return m_editor; }
    // "N characters", N counting user-perceived characters of the text as edited.
    QString characterCountText() const;
    // Shows the bound text again after a change made elsewhere.
    void reload();

private:
    void updateCount();

    QString m_title;
    BoundTextEditor* m_editor;
    QLabel* m_count;
};

// The sheet as the inspector opens it: window-modal, deleted when closed.
TextEditorSheet* makeTextEditorSheet(const QString& title, std::function<QString()> read,
                                     std::function<void(const QString&)> write, Clock& typingClock, QWidget* parent);
