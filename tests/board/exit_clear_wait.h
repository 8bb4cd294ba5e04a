#pragma once

#include "board/drop_delegates.h"
#include "support/hang_guard.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

// Runs the event loop until every timer started so far for the exit clear has fired.
inline void waitPastExitClear()
{
    bool passed = false;
    QTimer::singleShot(DropDelegate::ExitClearDelayMs, [&] { passed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return passed; }, HangGuardMs));
}
