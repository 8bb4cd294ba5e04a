#include "mainwindow/blur_veil.h"
#include "support/hang_guard.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

namespace {

// A plain widget that paints a pattern and counts its paints.
class Patch : public QWidget
{
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter painter(this);
        painter.fillRect(rect(), Qt::darkCyan);
        painter.fillRect(QRect(5, 5, width() / 2, height() / 3), Qt::yellow);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("beneath"));
    }
};

class BlurVeilTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(400, 300);
        patch = new Patch(&window);
        patch->setGeometry(30, 40, 200, 120);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, HangGuardMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return patch->paints > 0; }, HangGuardMs));
    }

    QWidget window;
    Patch* patch = nullptr;
};

} // namespace

TEST_F(BlurVeilTest, CopiesWhatTheWindowShowsInTheWidgetsPlace)
{
    QImage copy(QSize(1, 1), QImage::Format_RGB32);
    ASSERT_TRUE(copyShownPixels(*patch, copy));
    EXPECT_EQ(copy, patch->grab().toImage().convertToFormat(QImage::Format_RGB32));

    ASSERT_TRUE(copyShownPixels(window, copy));
    EXPECT_EQ(copy.size(), window.size() * window.devicePixelRatio());

    // Not shown, there are no pixels to copy, and the picture is left as it was.
    const QImage before = copy;
    QWidget hidden;
    hidden.resize(50, 50);
    EXPECT_FALSE(copyShownPixels(hidden, copy));
    EXPECT_EQ(copy, before);
}

// The veil starts from the window's own pixels, opaque: while it and the blur fade in,
// nothing beneath is painted again, however large the window.
TEST_F(BlurVeilTest, CoveringPaintsNothingBeneathWhileTheBlurFadesIn)
{
    auto* veil = new BlurVeil(12, 100, &window);
    const int paintsBefore = patch->paints;
    veil->cover(&window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return veil->radius() == 12; }, HangGuardMs));
    window.repaint();
    EXPECT_EQ(patch->paints, paintsBefore);

    veil->uncover();
    ASSERT_TRUE(QTest::qWaitFor([&] { return veil->isHidden(); }, HangGuardMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return patch->paints > paintsBefore; }, HangGuardMs));
}

// A march that starts while the last one's veil still lifts gets its blur all the same.
TEST_F(BlurVeilTest, CoveringWhileTheVeilLiftsBlursAgain)
{
    auto* veil = new BlurVeil(12, 100, &window);
    veil->cover(&window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return veil->radius() == 12; }, HangGuardMs));
    veil->uncover();
    ASSERT_TRUE(QTest::qWaitFor([&] { return veil->strength() < 1; }, HangGuardMs));
    veil->cover(&window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return veil->radius() == 12; }, HangGuardMs));
    EXPECT_TRUE(veil->isVisible());
}
