#include "insights/insights_tabs.h"
#include "insightsview/insights_tab_bar.h"
#include "store/fun_mode_setting.h"
#include "support/hang_guard.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSettings>
#include <QTest>

// A larger system font widens the segments' titles: the row grows with them rather than
// cutting them, and keeps its usual width at the usual size.
TEST(InsightsTabBar, SegmentsKeepRoomForTheirTitlesAtALargerFont)
{
    setFunModeEnabled(true);
    InsightsTabState state;
    for (const int pixels : {13, 26}) {
        SCOPED_TRACE(pixels);
        InsightsTabBar bar(state);
        QFont font = bar.font();
        font.setPixelSize(pixels);
        bar.setFont(font);
        bar.resize(1600, bar.sizeHint().height());
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar, HangGuardMs));
        int titles = 0;
        for (const BacklogInsightsTab tab : state.availableTabs()) {
            const QPushButton* segment = bar.segment(tab);
            ASSERT_NE(segment, nullptr);
            EXPECT_GE(segment->width(), segment->sizeHint().width()) << segment->text().toStdString();
            titles += segment->sizeHint().width();
        }
        EXPECT_EQ(bar.segment(BacklogInsightsTab::Charts)->parentWidget()->width(),
                  std::max(InsightsTabBar::SegmentsWidth, titles));
    }
    QSettings().clear();
}
