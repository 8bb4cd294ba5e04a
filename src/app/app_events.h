#pragma once

#include <QObject>

// Application-wide notifications: any part of the program posts them, any window may
// listen, and neither needs to know the other.
class AppEvents : public QObject
{
    Q_OBJECT

public:
    static AppEvents& instance();

    // Asks the main window to open the add-game sheet ("TriggerAddGame").
    void postTriggerAddGame() { Q_EMIT triggerAddGame(); }

Q_SIGNALS:
    void triggerAddGame();
};
