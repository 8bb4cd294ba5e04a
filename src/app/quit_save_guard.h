#pragma once

#include "app/window_event_watcher.h"

class ModelContext;

// No edit is dropped at quit without the user's say. Before the main window closes
// (closing it is quitting) what its fields hold typed is committed and the unsaved
// changes are saved; when that fails, a dialog
// gives the reason and offers "Try Again" (the default) and "Quit Without Saving".
class QuitSaveGuard : public WindowEventWatcher
{
    Q_OBJECT

public:
    QuitSaveGuard(QWidget& window, ModelContext& context);

protected:
    bool windowEvent(QEvent* close) override;

private:
    enum class Answer { TryAgain, QuitWithoutSaving, None };

    void saveOrLetTheUserGiveUp();
    Answer ask(const QString& reason);

    ModelContext& m_context;
    bool m_asking = false;
};
