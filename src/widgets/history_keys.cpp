#include "widgets/history_keys.h"

#include <QKeyEvent>

namespace {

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

QList<QKeySequence> undoKeys()
{
    return keysFirst({QKeySequence(Qt::CTRL | Qt::Key_Z)}, QKeySequence::Undo);
}

QList<QKeySequence> redoKeys()
{
    return keysFirst({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
                     QKeySequence::Redo);
}

bool isHistoryKey(const QKeyEvent& key)
{
    // As a shortcut matches it: the keypad's keys and a group switch are the same keys.
    const QKeySequence pressed(
        QKeyCombination(key.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier), Qt::Key(key.key())));
    return undoKeys().contains(pressed) || redoKeys().contains(pressed);
}
