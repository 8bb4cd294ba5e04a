#pragma once

#include "fake_audio_outputs.h"
#include "gameshow/survey.h"
#include "gameshow/wheel_sounds.h"
#include "support/test_clock.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

// A test clock and the sound manager on a fake output, for the survey board and its
// stage; and answers made up for them.
class SurveyBoardFixture : public ::testing::Test
{
protected:
    // `count` answers titled "Answer 1", "Answer 2", ..., answer n keeping 10 n games.
    static QList<SurveyOption> answers(int count)
    {
        QList<SurveyOption> options;
        for (int i = 1; i <= count; ++i)
            options.append({QUuid::createUuid(), QStringLiteral("Answer %1").arg(i), 10 * i});
        return options;
    }

    static QList<SurveyOption> answers(const QStringList& titles)
    {
        QList<SurveyOption> options;
        for (qsizetype i = 0; i < titles.size(); ++i)
            options.append({QUuid::createUuid(), titles[i], 3 * (titles.size() - i)});
        return options;
    }

    qsizetype blips() const { return soundLog.events.count(QStringLiteral("blip")); }

    TestClock clock;
    SoundLog soundLog;
    WheelSounds sounds{std::make_unique<FakeWheelSoundOutput>(soundLog, clock), clock};
};
