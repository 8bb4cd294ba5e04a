/*
 * Checks the game show's painting helpers without a window: where a wheel slice lies and how its
 * title is fitted, the slot colours and the drawn slices layer, the radial LED dots, the arcs and
 * particles of the two backdrops, and the winner card's cover choice and layout. Most cases
 * compute plain values (angles, centres, radii, sizes, colours) and compare them with worked
 * numbers. The drawing cases paint onto transparent ARGB images and count pixels by colour or
 * alpha. The local helpers give points on a circle in screen terms, distances, a game with only a
 * title, and a cleared square canvas.
 */
#include "gameshow/neon_palette.h"
#include "gameshow/show_backdrops.h"
#include "gameshow/show_style.h"
#include "gameshow/wheel_slice.h"
#include "gameshow/winner_card.h"
#include "model/game.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

// Angles run from the positive x axis, and since y grows downwards, larger angles go clockwise on
// screen: 90° at distance 10 from (400, 400) is (400, 410).
QPointF onCircle(QPointF centre, double distance, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180;
    return centre + QPointF(distance * std::cos(radians), distance * std::sin(radians));
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

std::unique_ptr<Game> gameTitled(const QString& title)
{
    Game::Init init;
    init.title = title;
    return std::make_unique<Game>(init);
}

// Cleared to transparent, so any alpha found later was painted; the 1-pixel canvases serve as the
// paint device handed to title fitting and painting.
QImage canvas(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

TEST(WheelSlice, SlotZeroOfEightCoversTheFirstEighthClockwiseFromThreeOClock)
{
    // Slot 0 of 8 spans 0° to 45°, each slot taking 360 / 8 degrees.
    const WheelSlice slice{0, 8, nullptr, Qt::cyan};
    EXPECT_EQ(slice.startAngle(), 0);
    EXPECT_EQ(slice.endAngle(), 45);
    EXPECT_EQ(slice.middleAngle(), 22.5);
    EXPECT_NEAR(slice.titleWidth(), 195.17, 0.005);

    // In an 800-point square, the sector reaches 390 points out but not 410, and its sides lie
    // between 2° and 43° but not at -2° or 47°.
    const QRectF square(0, 0, 800, 800);
    const QPainterPath sector = slice.shape().path(square);
    const QPointF centre = square.center();
    // Clockwise on screen, where y grows downwards: from 3 o'clock towards half past four.
    EXPECT_TRUE(sector.contains(onCircle(centre, 390, 22.5)));
    EXPECT_TRUE(sector.contains(onCircle(centre, 200, 2)));
    EXPECT_TRUE(sector.contains(onCircle(centre, 200, 43)));
    EXPECT_FALSE(sector.contains(onCircle(centre, 200, -2)));
    EXPECT_FALSE(sector.contains(onCircle(centre, 200, 47)));
    EXPECT_FALSE(sector.contains(onCircle(centre, 410, 22.5)));

    // The content stands on the bisector, 300 points out.
    EXPECT_LT(distance(slice.contentCentre(), onCircle(centre, 300, 22.5)), 1e-9);
    const WheelSlice last{7, 8, nullptr, Qt::cyan};
    // Slot 7 of 8 starts at 7 × 45 = 315°, with its bisector at 337.5°.
    EXPECT_EQ(last.startAngle(), 315);
    EXPECT_LT(distance(last.contentCentre(), onCircle(centre, 300, 337.5)), 1e-9);
    // A wheel of three: slots of 120 degrees.
    EXPECT_EQ((WheelSlice{1, 3, nullptr, Qt::cyan}.endAngle()), 240);
}

TEST(WheelSlice, ATitleTakesAtMostThreeCentredLinesShrinkingToTheReadableSize)
{
    QImage device = canvas(1);
    const auto fitted = [&](const QString& title) {
        const auto game = gameTitled(title);
        return WheelSlice{0, 8, game.get(), Qt::cyan}.title(&device, 1);
    };
    // A short title comes back upper-cased, on one line, at full scale.
    const FittedText shortTitle = fitted(QStringLiteral("Celeste"));
    EXPECT_EQ(shortTitle.lines, QStringList{QStringLiteral("CELESTE")});
    EXPECT_EQ(shortTitle.scale, 1);

    // A long title wraps to at most three lines and shrinks, but not below 0.55, to fit within the
    // slot's title width.
    const FittedText longTitle = fitted(QStringLiteral("The Legend of Zelda: Tears of the Kingdom Special Edition"));
    EXPECT_LE(longTitle.lines.size(), 3);
    EXPECT_LT(longTitle.scale, 1);
    EXPECT_GE(longTitle.scale, 0.55);
    EXPECT_LE(longTitle.size.width(), 195.18);
    EXPECT_TRUE(longTitle.lines.join(' ').startsWith(QStringLiteral("THE LEGEND OF ZELDA")));

    // A title that cannot fit even at 0.55 is cut on its third line with an ellipsis (U+2026).
    const FittedText endless = fitted(QString(QStringLiteral("Supercalifragilistic ")).repeated(12));
    EXPECT_EQ(endless.lines.size(), 3);
    EXPECT_NEAR(endless.scale, 0.55, 1e-9); // 11 points
    EXPECT_TRUE(endless.lines.last().endsWith(QChar(0x2026)));
}

// A very long single word, on the stage shrunk into a small window, was broken over three
// lines about 4 pixels tall. However far the stage is shrunk, a title shrinks no further
// than the readable size in the window, and what does not fit there is cut with an
// ellipsis; a title that fits stays at its full size.
TEST(WheelSlice, ATitleIsNeverSeenBelowAReadableSize)
{
    QImage device = canvas(1);
    const auto word = gameTitled(QStringLiteral("Pneumonoultramicroscopicsilicovolcanoconiosis").repeated(3));
    const auto shortTitle = gameTitled(QStringLiteral("Celeste"));
    // The seen size is TitleSize × fit scale × stage scale; it may not fall below the readable
    // size, or below the unshrunk title's size when the stage alone already takes it lower.
    for (const qreal stageScale : {1.0, 0.8, 0.567, 0.4, 0.25}) {
        SCOPED_TRACE(stageScale);
        const FittedText title = WheelSlice{0, 8, word.get(), Qt::cyan}.title(&device, stageScale);
        const qreal seen = WheelSlice::TitleSize * title.scale * stageScale;
        // A stage shrunk below the readable size keeps its titles at full size.
        EXPECT_GE(seen, std::min(WheelSlice::ReadableTitleSize, WheelSlice::TitleSize * stageScale) - 1e-9);
        EXPECT_LE(title.scale, 1);
        EXPECT_LE(title.lines.size(), WheelSlice::TitleMaxLines);
        EXPECT_TRUE(title.lines.last().endsWith(QChar(0x2026)));
        // Celeste fits at every stage scale, so it keeps scale 1.
        EXPECT_EQ(WheelSlice({0, 8, shortTitle.get(), Qt::cyan}).title(&device, stageScale).scale, 1);
    }
    // The three values agree with min(1, 0.55 / stageScale): 0.55 at 1, 0.275 at 2, and 1.1 held
    // to 1 at 0.5.
    EXPECT_DOUBLE_EQ(WheelSlice::titleMinimumScale(1), 0.55);
    EXPECT_DOUBLE_EQ(WheelSlice::titleMinimumScale(2), 0.275);
    EXPECT_EQ(WheelSlice::titleMinimumScale(0.5), 1);
}

TEST(WheelSlice, SlotsAlternateCyanAndPinkAndEmptySlotsShowTheGoose)
{
    // Even slots are cyan and odd slots pink, each at about 0.85 alpha.
    for (int slot = 0; slot < 8; ++slot) {
        const QColor expected = slot % 2 == 0 ? Neon::cyan() : Neon::pink();
        const QColor color = wheelSlotColor(slot);
        EXPECT_EQ(color.rgb(), expected.rgb()) << slot;
        EXPECT_NEAR(color.alphaF(), 0.85, 0.005) << slot;
    }

    // The goose stands where the title would: something is drawn at an empty slot's place
    // beside its white outline, while the sector's fill alone is flat.
    const auto game = gameTitled(QStringLiteral("Hades"));
    // Three slots, with the first and last empty, give an 800 × 800 layer at ratio 1.
    const QImage layer = wheelSlicesLayer({nullptr, game.get(), nullptr}, 1, 1);
    ASSERT_EQ(layer.size(), QSize(800, 800));
    // Samples an 11 × 11 grid at 5-point steps over a 50-point square and counts the distinct
    // colours, so a flat fill gives 1 and a drawing gives more.
    const auto distinctColoursAround = [&](QPointF centre) {
        QSet<QRgb> colours;
        for (int dy = -25; dy <= 25; dy += 5)
            for (int dx = -25; dx <= 25; dx += 5)
                colours.insert(layer.pixel((centre + QPointF(dx, dy)).toPoint()));
        return colours.size();
    };
    const WheelSlice empty{0, 3, nullptr, {}};
    const WheelSlice titled{1, 3, game.get(), {}};
    // The goose in the empty slot and the title in the game's slot each put several colours around
    // the content centre.
    EXPECT_GT(distinctColoursAround(empty.contentCentre()), 3);
    EXPECT_GT(distinctColoursAround(titled.contentCentre()), 3);
    // Halfway between the centre and the content, only the fill.
    EXPECT_EQ(distinctColoursAround(QPointF(400, 400) + (empty.contentCentre() - QPointF(400, 400)) * 0.5), 1);
    // Beyond the rim and its glow, nothing.
    for (const qreal ratio : {1.0, 2.0}) {
        // At device ratios 1 and 2, no pixel whose centre lies more than 416 points from the
        // middle may carry any alpha; dividing by the ratio turns pixels back into points.
        const QImage sharp = wheelSlicesLayer({game.get(), nullptr, game.get(), nullptr, nullptr}, ratio, 1);
        int stray = 0;
        for (int y = 0; y < sharp.height(); ++y) {
            for (int x = 0; x < sharp.width(); ++x) {
                const double fromCentre = std::hypot(x + 0.5 - sharp.width() / 2.0, y + 0.5 - sharp.height() / 2.0) / ratio;
                stray += fromCentre > 416 && qAlpha(sharp.pixel(x, y)) != 0;
            }
        }
        EXPECT_EQ(stray, 0) << ratio;
    }
}

TEST(RadialLEDMatrix, ThirtySixSpokesOfTenDotsOutToTheEdgeInTheirColours)
{
    // 36 spokes of 10 dots each, stored spoke by spoke, so dot j of spoke i sits at index i × 10 +
    // j − 1.
    const std::vector<ShowDot> dots = RadialLEDMatrix::dots(QSizeF(430, 430));
    ASSERT_EQ(dots.size(), 360u);
    const QPointF centre(215, 215);
    for (int i = 0; i < 36; ++i) {
        for (int j = 1; j <= 10; ++j) {
            const ShowDot& dot = dots[size_t(i * 10 + j - 1)];
            SCOPED_TRACE(testing::Message() << "spoke " << i << " dot " << j);
            // Spokes are 10° apart and dots 21.5 points apart, so on a 430-point square the tenth
            // dot stands at 215 points, on the edge.
            EXPECT_LT(distance(dot.centre, onCircle(centre, 21.5 * j, 10.0 * i)), 1e-9);
            EXPECT_EQ(dot.diameter, 4);
            // Yellow when i + j divides by 3, otherwise cyan when it is even, otherwise pink:
            // spoke 0 gives pink, cyan and yellow for dots 1 to 3.
            const QColor expected = (i + j) % 3 == 0 ? ShowStyle::yellow()
                                    : (i + j) % 2 == 0 ? ShowStyle::cyan()
                                                       : ShowStyle::pink();
            EXPECT_EQ(dot.color, expected);
        }
    }
}

TEST(FullEdgeCosmosVortex, SpinningSpeedsUpLengthensAndBrightensAtOnce)
{
    const FullEdgeCosmosVortexView idle{false, Neon::cyan(), Neon::pink(), Neon::gold()};
    FullEdgeCosmosVortexView spinning = idle;
    spinning.isSpinning = true;
    const QSizeF window(1000, 600);
    const double t = 12.5;

    const auto idleArcs = idle.arcs(window, t);
    const auto spinningArcs = spinning.arcs(window, t);
    ASSERT_EQ(idleArcs.size(), 36u);
    ASSERT_EQ(spinningArcs.size(), 36u);
    // Radii out to 0.85 of the larger side; even arcs turn one way and odd ones the other.
    EXPECT_EQ(idleArcs[0].radius, 140);
    // The radius is 140 + k / 36 × 850, where 850 is 0.85 of the 1000-point side, so arc 35 lies
    // at about 966.4.
    EXPECT_NEAR(idleArcs[35].radius, 140 + 35.0 / 36 * 850, 1e-9);
    // Idle arc 0 has turned forward by 0.75 × 0.9 × t radians, and spinning arc 1 has turned back
    // from 20° by 0.5 × 5.5 × t radians; remainder compares the angles modulo 360.
    EXPECT_NEAR(std::remainder(idleArcs[0].startAngle - 0.75 * 0.9 * t * 180 / std::numbers::pi, 360), 0, 1e-6);
    EXPECT_NEAR(std::remainder(spinningArcs[1].startAngle - (20 - 0.5 * 5.5 * t * 180 / std::numbers::pi), 360), 0,
                1e-6);
    // Spinning widens the span from 90° to 198°, the pen from 2 to 6, and the alpha from 0.4 to
    // 0.9.
    EXPECT_EQ(idleArcs[2].span, 90);
    EXPECT_EQ(spinningArcs[2].span, 198);
    EXPECT_EQ(idleArcs[3].width, 2);
    EXPECT_EQ(spinningArcs[3].width, 6);
    EXPECT_NEAR(idleArcs[4].color.alphaF(), 0.4, 0.005);
    EXPECT_NEAR(spinningArcs[4].color.alphaF(), 0.9, 0.005);

    const auto particles = spinning.particles(window, t);
    // Particle i stays 120 + (23 × i) mod 850 from the centre: 920 mod 850 gives 190 for particle
    // 40, and 1817 mod 850 gives 237 for particle 79.
    ASSERT_EQ(particles.size(), 80u);
    // Each keeps its distance, wrapping at the reach.
    EXPECT_NEAR(distance(particles[40].centre, QPointF(500, 300)), 120 + (23 * 40) % 850, 1e-6);
    EXPECT_NEAR(distance(particles[79].centre, QPointF(500, 300)), 120 + (23 * 79) % 850, 1e-6);
    EXPECT_EQ(particles[7].diameter, 4);
}

// Drawn as bands of only their visible stretches, the arcs cover what whole arcs stroked
// along the circle would.
TEST(FullEdgeCosmosVortex, DrawsTheArcsVisibleStretches)
{
    for (const bool isSpinning : {false, true}) {
        const FullEdgeCosmosVortexView vortex{isSpinning, Neon::cyan(), Neon::pink(), Neon::gold()};
        const QSizeF window(480, 270);
        const double t = 7.25;
        QImage drawn(window.toSize(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QImage layer;
        {
            QPainter painter(&drawn);
            vortex.paint(painter, window, t, layer);
        }
        QImage expected(window.toSize(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            for (const FullEdgeCosmosVortexView::Arc& arc : vortex.arcs(window, t)) {
                painter.setPen(QPen(arc.color, arc.width, Qt::SolidLine, Qt::FlatCap));
                // The reference strokes each whole arc with a flat cap; drawArc counts angles
                // counter-clockwise in sixteenths of a degree, so the clockwise screen angles are
                // negated and multiplied by 16.
                painter.drawArc(QRectF(arc.centre - QPointF(arc.radius, arc.radius), QSizeF(2, 2) * arc.radius),
                                qRound(-arc.startAngle * 16), qRound(-arc.span * 16));
            }
            paintShowDots(painter, vortex.particles(window, t));
        }
        // Edges are smoothed a little differently; a missing or extra stretch differs a lot.
        int lit = 0;
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const int a = qAlpha(drawn.pixel(x, y));
                const int b = qAlpha(expected.pixel(x, y));
                // lit counts the pixels the reference clearly covers; differing counts the pixels
                // whose alpha differs by more than 80 of 255, so soft edges pass but a missing
                // stretch does not.
                lit += b > 40;
                differing += std::abs(a - b) > 80;
            }
        }
        EXPECT_GT(lit, 2000) << isSpinning;
        EXPECT_LT(differing, lit / 100) << isSpinning;
    }
}

TEST(FullEdgeCosmosVortex, ATinyCanvasDrawsItsArcsButNoParticles)
{
    const FullEdgeCosmosVortexView vortex{true, Neon::cyan(), Neon::pink(), Neon::gold()};
    // A 1 × 1 or empty canvas gets no particles, while a 2 × 1 one already gets all 80.
    EXPECT_TRUE(vortex.particles(QSizeF(1, 1), 3).empty());
    EXPECT_TRUE(vortex.particles(QSizeF(0, 0), 3).empty());
    EXPECT_EQ(vortex.particles(QSizeF(2, 1), 3).size(), 80u);
    QImage image = canvas(1);
    QImage layer;
    QPainter painter(&image);
    // Painting the 1 × 1 canvas only has to complete.
    vortex.paint(painter, QSizeF(1, 1), 3, layer);
}

TEST(ContinuousSpiralingSupernova, ParticlesLeaveTheCentreShrinkingAndFadeOutAtTheRim)
{
    const ContinuousSpiralingSupernovaView nova{Neon::cyan(), Neon::pink(), Neon::gold()};
    const QSizeF window(1000, 600);
    const QPointF centre(500, 300);
    const auto at = [&](double t) { return nova.particles(window, t); };
    // 220 particles, 22 to an arm, so particle 22 is the first of arm 1 and there are 10 arms.
    ASSERT_EQ(at(0).size(), 220u);
    // The first particle of arm 0 at the start of its trip, a third of the way and near the end.
    EXPECT_EQ(at(0)[0].centre, centre);
    // At t = 0, particle 0 sits at the centre, 12 points across and fully transparent.
    EXPECT_EQ(at(0)[0].diameter, 12);
    EXPECT_EQ(at(0)[0].color.alpha(), 0);
    // At t = 1, a third of the 3-second trip: distance 750 × (1/3)^0.85, diameter 12 × 0.8 = 9.6,
    // and alpha 0.9 × sin(π/3), about 0.78.
    const ShowDot third = at(1)[0];
    EXPECT_NEAR(distance(third.centre, centre), 750 * std::pow(1.0 / 3, 0.85), 1e-6);
    EXPECT_NEAR(third.diameter, 12 * 0.8, 1e-9);
    EXPECT_NEAR(third.color.alphaF(), 0.9 * std::sin(std::numbers::pi / 3), 0.005);
    EXPECT_LT(at(2.97)[0].color.alphaF(), 0.05);
    // Every 3 seconds it starts again; the particles of an arm follow each other.
    EXPECT_EQ(at(3)[0].centre, centre);
    // The trip repeats every 3 s, for negative t as well, and particle 1 reaches the centre 3/22 s
    // before particle 0 does again.
    EXPECT_EQ(at(-3)[0].centre, centre);
    EXPECT_EQ(at(3 - 3.0 / 22)[1].centre, centre);
    // Neighbouring arms curl opposite ways.
    const ShowDot even = at(0.5)[0];
    const ShowDot odd = at(0.5)[22];
    const double evenTurn = std::atan2(even.centre.y() - 300, even.centre.x() - 500);
    // Arm 1 is turned 2π/10 from arm 0; removing that offset leaves an angle equal and opposite to
    // arm 0's.
    const double oddTurn = std::atan2(odd.centre.y() - 300, odd.centre.x() - 500) - 2 * std::numbers::pi / 10;
    EXPECT_NEAR(evenTurn, -oddTurn, 1e-9);
}

TEST(WinnerCard, TheCoverIsTheVerticalOneUnlessItIsMissingOrEmpty)
{
    struct Case
    {
        std::optional<QString> vertical;
        QString expected;
    };
    // A missing or empty vertical cover falls back to coverURL; any other vertical cover is used
    // as given.
    const Case cases[] = {
        {std::nullopt, QStringLiteral("https://covers.example/main.jpg")},
        {QString(), QStringLiteral("https://covers.example/main.jpg")},
        {QStringLiteral("https://covers.example/tall.jpg"), QStringLiteral("https://covers.example/tall.jpg")},
    };
    for (const Case& c : cases) {
        Game::Init init;
        init.coverURL = QStringLiteral("https://covers.example/main.jpg");
        init.verticalCoverURL = c.vertical;
        EXPECT_EQ(winnerCoverText(Game(init)), c.expected);
    }
}

TEST(WinnerCard, TheColumnStandsCentredWithItsButtons)
{
    const QSizeF window(1440, 900);
    QImage cover(300, 600, QImage::Format_ARGB32_Premultiplied);
    cover.fill(Qt::red);
    // A 300 × 600 cover on a 1440 × 900 window: the card is centred at (720, 450), and the cover
    // is shown at 140 × 280, keeping its 1 : 2 shape.
    const WinnerCard game = WinnerCard::forGame(QStringLiteral("Hollow Knight"), cover, window, 1);
    EXPECT_TRUE(game.isGame());
    EXPECT_EQ(game.primaryTitle(), QStringLiteral("ACCEPT DESTINY"));
    EXPECT_NEAR(game.bounds().center().x(), 720, 1);
    EXPECT_NEAR(game.bounds().center().y(), 450, 1);
    EXPECT_EQ(game.coverRect().size(), QSizeF(140, 280));
    EXPECT_EQ(game.buttonRect(WinnerCard::Button::Primary).width(), 320);
    // From top to bottom come the cover, the 320-point primary button, then Reject; buttonAt finds
    // Reject at its centre and nothing over the cover.
    EXPECT_LT(game.coverRect().bottom(), game.buttonRect(WinnerCard::Button::Primary).top());
    EXPECT_LT(game.buttonRect(WinnerCard::Button::Primary).bottom(), game.buttonRect(WinnerCard::Button::Reject).top());
    EXPECT_EQ(game.buttonAt(game.buttonRect(WinnerCard::Button::Reject).center()), WinnerCard::Button::Reject);
    EXPECT_FALSE(game.buttonAt(game.coverRect().center()));

    const WinnerCard placeholder = WinnerCard::forGame(QStringLiteral("Hollow Knight"), QImage(), window, 1);
    EXPECT_EQ(placeholder.coverRect().size(), WinnerCard::PlaceholderSize);

    // An empty slot's card has no cover and offers SPIN AGAIN; the placeholder card above has a
    // null image.
    const WinnerCard empty = WinnerCard::forEmptySlot(window, 1);
    EXPECT_FALSE(empty.isGame());
    EXPECT_EQ(empty.primaryTitle(), QStringLiteral("SPIN AGAIN"));
    EXPECT_TRUE(empty.coverRect().isEmpty());
}

// A title of many lines would make the card taller than a short window: the card shrinks
// about the window's centre until it fits, its buttons where it is drawn.
TEST(WinnerCard, ACardTallerThanTheWindowShrinksIntoIt)
{
    const QSizeF window(960, 600);
    const QString longTitle = QStringLiteral("The Legend of a Very Long Title: ").repeated(6);
    // The card must fit inside the window less WindowMargin on each side, with one point of give,
    // and stay centred at y = 300.
    const WinnerCard card = WinnerCard::forGame(longTitle, QImage(), window, 1);
    const QRectF inside = QRectF(QPointF(0, 0), window).adjusted(WinnerCard::WindowMargin - 1, WinnerCard::WindowMargin - 1,
                                                                 1 - WinnerCard::WindowMargin, 1 - WinnerCard::WindowMargin);
    EXPECT_TRUE(inside.contains(card.bounds())) << card.bounds().height();
    EXPECT_NEAR(card.bounds().center().y(), 300, 1);
    const QRectF reject = card.buttonRect(WinnerCard::Button::Reject);
    // The Reject button comes back narrower than ButtonWidth, in the card's shrunk geometry, and
    // buttonAt agrees with that rectangle.
    EXPECT_LT(reject.width(), WinnerCard::ButtonWidth);
    EXPECT_TRUE(card.bounds().contains(reject));
    EXPECT_EQ(card.buttonAt(reject.center()), WinnerCard::Button::Reject);
    EXPECT_LT(card.coverRect().bottom(), card.buttonRect(WinnerCard::Button::Primary).top());
}
