#pragma once

#include "widgets/pending_edit.h"

#include <QLineEdit>

#include <functional>

// A one-line field that writes into the library: what is typed stays in the field until
// it is committed (by its owner at Return or when the field is left, and whenever it would
// be dropped: see PendingEdit), then goes to `store`. It keeps no history of its own: its
// undo and redo keys are the window's (see leaveHistoryKeysToWindow), and its context menu
// offers no undo either.
class LibraryLineEdit : public QLineEdit, public LibraryField
{
    Q_OBJECT

public:
    // Stores the text typed, and tells whether that put a step on the library's history.
    // Stored or not, the field is then to show what is stored (see commitTyping).
    using Store = std::function<bool(const QString& typed)>;
    // The step that storing the text typed would make, by its name; nothing where `store`
    // would store nothing.
    using Step = std::function<std::optional<QString>(const QString& typed)>;

    LibraryLineEdit(Store store, Step step, QWidget* parent = nullptr);

    bool holdsTyping() const override;
    bool commitTyping() override;
    std::optional<QString> typingStep() const override;
    void leave() override;

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Store m_store;
    Step m_step;
};
