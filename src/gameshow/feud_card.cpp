/*
 * Draws the survey board's answer and question cards, each as two faces stacked in one rect that
 * turn together. Each face is painted once into a pixmap through cachedDrawing, keyed by its
 * content, its size and its pixel ratio, and later draws reuse it. paintTurnedFace then draws a
 * face through a transform that turns it about the rect's vertical centre line. The front goes at
 * `angle` with opacity 1 - turn and the back at angle + 180 with opacity turn, so the two
 * cross-fade as they pass edge-on. For example, at turn 0.25 the front sits at 45° at 0.75 and the
 * back at 225° at 0.25.
 */
#include "gameshow/feud_card.h"

#include "gameshow/neon_picture.h"
#include "gameshow/show_style.h"
#include "widgets/cached_drawing.h"
#include "widgets/fitted_text.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal CardRadius = 2;
constexpr qreal QuestionRadius = 8;
constexpr qreal OutlineWidth = 2;
constexpr qreal TitleSize = 16;
constexpr qreal CountSize = 24;
constexpr qreal TitleInset = 12;
constexpr qreal CountBoxWidth = 65;
constexpr qreal CountPadding = 10;
constexpr qreal DividerWidth = 2;
constexpr int TitleLines = 3;
constexpr qreal QuestionPaddingAcross = 24;
constexpr qreal QuestionPaddingDown = 16;
constexpr int QuestionLines = 3;
constexpr qreal QuestionMinimumScale = 0.8;
// This is compared with |sin(angle)|, so it catches angles near 180° as well as near 0°.
constexpr double NearlyFlatSine = 0.05; // about 3 degrees

QLinearGradient verticalGradient(const QRectF& rect, const QColor& top, const QColor& bottom)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

QLinearGradient cardBlue(const QRectF& rect)
{
    return verticalGradient(rect, QColor::fromRgbF(0, 0.2f, 0.7f), QColor::fromRgbF(0, 0.3f, 0.8f));
}

QFont countFont(const QPaintDevice* device)
{
    return ShowStyle::font(CountSize, QFont::Bold, ShowStyle::Design::Rounded, device);
}

// The ratio is part of every key, so a face needed at another pixel density is drawn again rather
// than rescaled; a 200×40 face at ratio 2 keys as "200x40@2".
QString sizeKey(const QSizeF& size, qreal ratio)
{
    return QStringLiteral("%1x%2@%3").arg(size.width()).arg(size.height()).arg(ratio);
}

// The text is upper-cased before fitting, so the measuring is done on the capitals that are drawn;
// each trial scale gets the rounded bold face at pixels × scale.
FittedText boardText(const QString& text, qreal pixels, qreal width, const QPaintDevice* device, int maxLines,
                     qreal minimumScale = 1)
{
    return fitText(
        text.toUpper(),
        [&](qreal scale) { return ShowStyle::font(pixels * scale, QFont::Bold, ShowStyle::Design::Rounded, device); },
        Qt::white, width, device, maxLines, minimumScale);
}

// A plain blue back with a white outline, as the card's and the question's backs are.
QPixmap backFace(const QSizeF& size, qreal radius, qreal ratio)
{
    // The radius is in the key because card backs (2) and question backs (8) of the same size need
    // different pictures.
    return cachedDrawing(QStringLiteral("feud-back:%1:%2").arg(radius).arg(sizeKey(size, ratio)), size, ratio,
                         [&](QPainter& painter) {
                             // The 1-point inset keeps the 2-point outline inside the pixmap,
                             // since half of a stroke lies outside its path; it also leaves the
                             // transparent rim the turned drawing relies on.
                             const QRectF face = QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1);
                             QPainterPath shape;
                             shape.addRoundedRect(face, radius, radius);
                             painter.fillPath(shape, cardBlue(face));
                             painter.strokePath(shape, QPen(Qt::white, OutlineWidth));
                         });
}

QPixmap answerFront(const SurveyOption& option, bool isSelected, const QSizeF& size, qreal ratio)
{
    // A change in title, count, selection or size gives a new key and so a fresh picture.
    const QString key = QStringLiteral("feud-answer:%1:%2:%3:%4")
                            .arg(option.title)
                            .arg(option.count)
                            .arg(isSelected)
                            .arg(sizeKey(size, ratio));
    return cachedDrawing(key, size, ratio, [&](QPainter& painter) {
        const QRectF face = QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1);
        QPainterPath shape;
        shape.addRoundedRect(face, CardRadius, CardRadius);
        painter.fillPath(shape, isSelected ? verticalGradient(face, ShowStyle::green(), ShowStyle::mint())
                                           : cardBlue(face));

        // The count box is taken from the right edge and the title gets what is left. For a
        // 302-point-wide card, the face spans 1 to 301, the count box starts at 236, the divider
        // spans 234 to 236, and the title box runs from 13 with a width of 221.
        const qreal countWidth = feudCountBoxWidth(option.count, painter.device());
        const QRectF countBox(face.right() - countWidth, face.top(), countWidth, face.height());
        const QRectF divider(countBox.left() - DividerWidth, face.top(), DividerWidth, face.height());
        const QRectF titleBox(face.left() + TitleInset, face.top(), divider.left() - face.left() - TitleInset,
                              face.height());
        // The clip keeps the divider's ends inside the rounded corners. It is restored before the
        // outline is stroked, because the outer half of that stroke lies outside the path and
        // would otherwise be cut away.
        painter.save();
        painter.setClipPath(shape);
        painter.fillRect(divider, Qt::white);
        painter.restore();

        const FittedText title = boardText(option.title, TitleSize, titleBox.width(), painter.device(), TitleLines);
        // The title block is centred vertically on the title box, whatever number of lines it
        // needed.
        title.paint(painter, QRectF(titleBox.left(), titleBox.center().y() - title.size.height() / 2,
                                    titleBox.width(), title.size.height()));
        painter.setFont(countFont(painter.device()));
        painter.setPen(Qt::white);
        painter.drawText(countBox, Qt::AlignCenter, QString::number(option.count));
        // The outline is stroked last so it covers the edges of the fill and the ends of the
        // divider.
        painter.strokePath(shape, QPen(Qt::white, OutlineWidth));
    });
}

QPixmap questionFront(const QString& question, const QSizeF& size, qreal ratio)
{
    return cachedDrawing(QStringLiteral("feud-question:%1:%2").arg(question, sizeKey(size, ratio)), size, ratio,
                         [&](QPainter& painter) {
                             const QRectF face(QPointF(0, 0), size);
                             // With the corners of the screen it fills.
                             QPainterPath screen;
                             screen.addRoundedRect(face, QuestionRadius, QuestionRadius);
                             painter.fillPath(screen, verticalGradient(face, QColor::fromRgbF(0, 0.1f, 0.6f),
                                                                       QColor::fromRgbF(0, 0.2f, 0.8f)));
                             // The padding is 24 across and 16 down, so a 400×120 question face
                             // leaves a 352×88 area for the text, which is then centred in it both
                             // ways.
                             const QRectF lines = face.adjusted(QuestionPaddingAcross, QuestionPaddingDown,
                                                                -QuestionPaddingAcross, -QuestionPaddingDown);
                             const FittedText text = boardText(question, TitleSize, lines.width(), painter.device(),
                                                               QuestionLines, QuestionMinimumScale);
                             text.paint(painter,
                                        QRectF(lines.left(), lines.center().y() - text.size.height() / 2,
                                               lines.width(), text.size.height()),
                                        Qt::AlignHCenter);
                         });
}

// A face turned `angle` degrees about the vertical centre line of `rect`, with perspective.
// Within a few degrees of facing the viewer, or facing away, perspective moves no edge by
// as much as a quarter of a point, and the face is drawn the cheaper way, only narrowed.
void paintTurnedFace(QPainter& painter, const QRectF& rect, const QPixmap& face, double angle, double opacity)
{
    // A face at zero opacity is skipped entirely, so at turn 0 the back costs nothing and at turn
    // 1 the front costs nothing.
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity <= 0)
        return;
    painter.save();
    // The face's opacity is multiplied into the painter's, so any fade already set by the caller
    // still applies.
    painter.setOpacity(painter.opacity() * opacity);
    const QPointF centre = rect.center();
    const double radians = qDegreesToRadians(angle);
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    // Near 0° the face is only narrowed by cos(angle); at 2°, sin is about 0.035 and the scale is
    // about 0.9994. Near 180° the cosine is about −1, which mirrors the face. Everything else goes
    // through a y-axis rotation, which QTransform projects with perspective.
    if (std::abs(std::sin(radians)) < NearlyFlatSine)
        turn.scale(std::cos(radians), 1);
    else
        turn.rotate(angle, Qt::YAxis);
    turn.translate(-centre.x(), -centre.y());
    if (!turn.isIdentity()) {
        // The faces' transparent edge keeps the turned outline smooth.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    // The turn is combined with the painter's existing transform, so a card on a scaled or moved
    // stage turns in place.
    painter.setTransform(turn, true);
    painter.drawPixmap(rect.topLeft(), face);
    painter.restore();
}

} // namespace

// The box is at least 65 points wide, or the rounded-up advance of the digits plus 10 on each
// side; digits 58.3 points wide give ceil(58.3) + 20 = 79.
qreal feudCountBoxWidth(qsizetype count, const QPaintDevice* device)
{
    const QFontMetricsF metrics(countFont(device), device);
    return std::max(CountBoxWidth,
                    std::ceil(metrics.horizontalAdvance(QString::number(count))) + 2 * CountPadding);
}

void paintFeudCard(QPainter& painter, const QRectF& rect, const std::optional<SurveyOption>& option, double turn,
                   bool isSelected)
{
    // Faces are pictured at the ratio pictureRatio gives for the painter's current pixels per
    // point, and that ratio goes into every cache key.
    const qreal ratio = pictureRatio(pixelsPerPoint(painter));
    const double angle = 180 * turn;
    // Without an option no front is drawn and the back stays at full opacity while it still turns.
    // Its plain blue face looks the same mirrored, so at turn 0, with the back at 180°, the slot
    // shows no difference.
    if (option)
        paintTurnedFace(painter, rect, answerFront(*option, isSelected, rect.size(), ratio), angle, 1 - turn);
    paintTurnedFace(painter, rect, backFace(rect.size(), CardRadius, ratio), angle + 180, option ? turn : 1);
}

void paintQuestionCard(QPainter& painter, const QRectF& rect, const QString& question, double turn)
{
    const qreal ratio = pictureRatio(pixelsPerPoint(painter));
    const double angle = 180 * turn;
    paintTurnedFace(painter, rect, questionFront(question, rect.size(), ratio), angle, 1 - turn);
    paintTurnedFace(painter, rect, backFace(rect.size(), QuestionRadius, ratio), angle + 180, turn);
}
