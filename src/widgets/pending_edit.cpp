#include "widgets/pending_edit.h"

#include "widgets/history_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

// The one field that lent the keyboard and has not had it back.
class KeyboardLoan : public QObject
{
public:
    static KeyboardLoan& instance()
    {
        static QPointer<KeyboardLoan> loan;
        if (!loan)
            loan = new KeyboardLoan(qApp);
        return *loan;
    }

    void lend(QWidget& field) { m_lender = &field; }
    QWidget* lender() const { return m_lender; }

protected:
    bool eventFilter(QObject* bar, QEvent* event) override
    {
        // The menu bar sends the keys it holds on to the window's shortcuts, past the field.
        // The window's Undo takes held typing back first, but while no menu shows it
        // follows the library's history alone, and is off where the typing would be the
        // only step. Typing that would be a step of its own is committed first, as the
        // field commits it for the key (see leaveHistoryKeysToWindow), for the Undo to take
        // back as choosing it from the menu then does; the rest (typing that stores
        // nothing, a redo key) the window's Undo and Redo do as their menu entries would.
        if (event->type() != QEvent::ShortcutOverride || !m_lender
            || m_lender->window() != static_cast<QWidget*>(bar)->window()
            || historyKey(static_cast<const QKeyEvent&>(*event)) != HistoryKey::Undo)
            return false;
        auto* field = dynamic_cast<LibraryField*>(m_lender.data());
        if (field && field->typingStep())
            field->commitTyping();
        return false;
    }

private:
    explicit KeyboardLoan(QObject* parent)
        : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    }

    void follow(QWidget* now)
    {
        if (!m_lender || !now)
            return;
        if (now == m_lender || m_lender->isAncestorOf(now)) {
            m_lender = nullptr;
            return;
        }
        if (auto* bar = qobject_cast<QMenuBar*>(now)) {
            // Its keys go past the field (see eventFilter).
            bar->installEventFilter(this);
            return;
        }
        // Menus are windows of their own, as is the release date's calendar.
        if (now->window()->windowType() == Qt::Popup)
            return;
        auto* field = dynamic_cast<LibraryField*>(std::exchange(m_lender, nullptr).data());
        if (field)
            field->leave();
    }

    QPointer<QWidget> m_lender;
};

} // namespace

void loseKeyboard(QWidget& field, Qt::FocusReason reason)
{
    // A window of ours that takes the keyboard gives it to one of its widgets, which then
    // leaves the field (see KeyboardLoan::follow).
    if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason || reason == Qt::ActiveWindowFocusReason)
        KeyboardLoan::instance().lend(field);
    else if (auto* libraryField = dynamic_cast<LibraryField*>(&field))
        libraryField->leave();
}

LibraryField* typingField(const QWidget& window)
{
    if (auto* focused = dynamic_cast<LibraryField*>(window.focusWidget()))
        return focused;
    QWidget* lender = KeyboardLoan::instance().lender();
    return lender && lender->window() == &window ? dynamic_cast<LibraryField*>(lender) : nullptr;
}

bool leaveHistoryKeysToWindow(QEvent& event, LibraryField& field)
{
    const bool beforeShortcuts = event.type() == QEvent::ShortcutOverride;
    if (!beforeShortcuts && event.type() != QEvent::KeyPress)
        return false;
    const HistoryKey key = historyKey(static_cast<const QKeyEvent&>(event));
    if (key == HistoryKey::None)
        return false;
    if (beforeShortcuts) {
        // Before the shortcuts are looked at: a commit that puts a step on an empty history
        // enables the window's Undo in time for this key. Accepted here, the key skips the
        // shortcuts and comes to the field as a key press, which goes no further.
        const bool toWindow = !field.holdsTyping() || (key == HistoryKey::Undo && field.commitTyping());
        event.setAccepted(!toWindow);
    } else {
        // The key comes as a key press also when the window's command is off (nothing to
        // undo) or absent.
        event.accept();
    }
    return true;
}

void commitPendingEdits(QWidget& root)
{
    // All found first: a commit may take widgets away (an alert that closes).
    QList<QPointer<QWidget>> widgets{&root};
    for (QWidget* child : root.findChildren<QWidget*>())
        widgets.append(child);
    for (const QPointer<QWidget>& widget : widgets) {
        if (auto* edit = dynamic_cast<PendingEdit*>(widget.data()))
            edit->commitPendingEdit();
    }
}

void commitEveryPendingEdit()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        // A dialog with a parent is met inside its parent's window.
        if (!window->parentWidget())
            commitPendingEdits(*window);
    }
}
