#include "widgets/history_keys.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace {

constexpr const char* TakesHistoryKeysProperty = "takesHistoryKeys";

// `keys` first, then the platform's own for the command.
QList<QKeySequence> keysFirst(QList<QKeySequence> keys, QKeySequence::StandardKey command)
{
    for (const QKeySequence& key : QKeySequence::keyBindings(command)) {
        if (!keys.contains(key))
            keys.append(key);
    }
    return keys;
}

} // namespace

const QList<QKeySequence>& undoKeys()
{
    static const QList<QKeySequence> keys = keysFirst({QKeySequence(Qt::CTRL | Qt::Key_Z)}, QKeySequence::Undo);
    return keys;
}

const QList<QKeySequence>& redoKeys()
{
    static const QList<QKeySequence> keys = keysFirst(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}, QKeySequence::Redo);
    return keys;
}

HistoryKey historyKey(const QKeyEvent& key)
{
    // As a shortcut matches it: the keypad's keys and a group switch are the same keys.
    const QKeySequence pressed(
        QKeyCombination(key.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier), Qt::Key(key.key())));
    if (undoKeys().contains(pressed))
        return HistoryKey::Undo;
    return redoKeys().contains(pressed) ? HistoryKey::Redo : HistoryKey::None;
}

void setTakesHistoryKeys(QWidget& window)
{
    window.setProperty(TakesHistoryKeysProperty, true);
}

bool takesHistoryKeys(const QWidget& window)
{
    return window.property(TakesHistoryKeysProperty).toBool();
}

void popUpWithoutOwnHistory(QMenu* menu, const QPoint& globalPosition)
{
    // QTextEdit names its entries; QLineEdit's are known by their text alone, as its own
    // translation gives it, before the key it shows.
    const QStringList lineEditEntries{QCoreApplication::translate("QLineEdit", "&Undo"),
                                      QCoreApplication::translate("QLineEdit", "&Redo")};
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-undo") || action->objectName() == QLatin1String("edit-redo")
            || lineEditEntries.contains(action->text().section(u'\t', 0, 0)))
            menu->removeAction(action);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}
