/*
 * Lays out the survey board in unscaled board points and draws it into the widget at `m_scale`.
 * The board holds the question card, a grid of answer slots below it, and the BACK and NEXT
 * buttons under that grid. Each rect is computed from `boardWidth()` and mapped to pixels either
 * by `inView` or by the painter's scale. Because the buttons are child widgets placed in pixels,
 * `setScale` and `resizeEvent` must both place them again. A board change sets the buttons'
 * visibility, wakes the frame ticker and repaints; a left press and release on the same slot picks
 * that card.
 */
#include "gameshow/survey_board_content_view.h"

#include "gameshow/feud_card.h"
#include "gameshow/feud_control_button.h"
#include "widgets/frame_ticker.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr qreal BoardSpacing = 20;
constexpr qreal GridPadding = 16;
constexpr qreal GridSpacing = 10;
constexpr int GridColumns = 2;

QColor answerAreaFill()
{
    return QColor::fromRgbF(0, 0, 0.1f);
}

} // namespace

SurveyBoardContentView::SurveyBoardContentView(WheelSounds& sounds, Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_board(sounds, clock)
    , m_back(new FeudControlButton(QStringLiteral("BACK"), QStringLiteral("arrowtriangle.left.fill"), this))
    , m_next(new FeudControlButton(QStringLiteral("NEXT"), QStringLiteral("arrowtriangle.right.fill"), this))
    , m_frames(new FrameTicker(this, [this] { return m_board.isTurningAt(m_board.clock().now()); }))
{
    connect(&m_board, &SurveyBoard::changed, this, &SurveyBoardContentView::boardChanged);
    connect(m_back, &QAbstractButton::clicked, &m_board, &SurveyBoard::pageBack);
    connect(m_next, &QAbstractButton::clicked, &m_board, &SurveyBoard::pageForward);
    // Runs once here so the buttons' visibility matches the board before any `changed` signal
    // arrives.
    boardChanged();
}

void SurveyBoardContentView::setScale(qreal scale)
{
    m_scale = scale;
    m_back->setScale(scale);
    m_next->setScale(scale);
    placeControls();
    update();
}

qreal SurveyBoardContentView::boardWidth() const
{
    // The width in board points: a 600-pixel-wide view at scale 0.5 lays out a 1200-point board.
    return width() / m_scale;
}

QRectF SurveyBoardContentView::inView(const QRectF& rect) const
{
    // Scales both position and size with no offset, because the board's origin is the widget's
    // top-left.
    return QRectF(rect.topLeft() * m_scale, rect.size() * m_scale);
}

QRectF SurveyBoardContentView::questionRect() const
{
    return inView(boardQuestionRect());
}

QRectF SurveyBoardContentView::answerAreaRect() const
{
    return inView(boardAnswerAreaRect());
}

QRectF SurveyBoardContentView::slotRect(int slot) const
{
    return inView(boardSlotRect(slot));
}

QRectF SurveyBoardContentView::boardQuestionRect() const
{
    // Centred across the board; the bezel's padding is added so that its frame, not the card,
    // begins at `TopPadding`. At a 1200-point width the card's x is (1200 − 480) / 2 = 360.
    return QRectF(QPointF((boardWidth() - QuestionSize.width()) / 2, TopPadding + m_questionBezel.padding()),
                  QuestionSize);
}

QRectF SurveyBoardContentView::boardAnswerAreaRect() const
{
    // Starts `BoardSpacing` below the question bezel's frame, then leaves room for this bezel's
    // own padding.
    const qreal top = m_questionBezel.frameRect(boardQuestionRect()).bottom() + BoardSpacing + m_answerBezel.padding();
    return QRectF(QPointF((boardWidth() - AnswerAreaSize.width()) / 2, top), AnswerAreaSize);
}

qreal SurveyBoardContentView::boardBottom() const
{
    // The paging bar below the answers, as tall as its controls' plates.
    const qreal barTop = m_answerBezel.frameRect(boardAnswerAreaRect()).bottom() + BoardSpacing;
    // The button widget includes its glow on both sides, so the visible plate is the full height
    // minus two margins.
    const qreal plate = m_next->fullSize().height() - 2 * FeudControlButton::GlowMargin;
    return barTop + plate;
}

QRectF SurveyBoardContentView::boardSlotRect(int slot) const
{
    // The grid's vertical gaps are centred in the padded area. For example, with eight slots there
    // are 4 rows; the grid is 618 × 288, each column is (618 − 10) / 2 = 304 wide, the rows span
    // 4·60 + 3·10 = 270, and the top inset is (288 − 270) / 2 = 9. Slot 3 is row 1, column 1, at
    // left + 314 and top + 70.
    const QRectF grid = boardAnswerAreaRect().adjusted(GridPadding, GridPadding, -GridPadding, -GridPadding);
    const int rows = SurveyBoardSlotCount / GridColumns;
    const qreal columnWidth = (grid.width() - GridSpacing * (GridColumns - 1)) / GridColumns;
    const qreal gridHeight = rows * CardHeight + (rows - 1) * GridSpacing;
    const qreal top = grid.top() + (grid.height() - gridHeight) / 2;
    const int row = slot / GridColumns;
    const int column = slot % GridColumns;
    return QRectF(grid.left() + column * (columnWidth + GridSpacing), top + row * (CardHeight + GridSpacing),
                  columnWidth, CardHeight);
}

std::optional<int> SurveyBoardContentView::slotAt(const QPointF& point) const
{
    for (int slot = 0; slot < SurveyBoardSlotCount; ++slot) {
        // Maps the point into board points once, rather than scaling each slot; a point in a gap
        // or outside the grid gives no slot.
        if (boardSlotRect(slot).contains(point / m_scale))
            return slot;
    }
    return std::nullopt;
}

void SurveyBoardContentView::placeControls()
{
    // The paging bar: as wide as the answer area, BACK at its left, NEXT at its right.
    const QRectF answers = boardAnswerAreaRect();
    const qreal barTop = m_answerBezel.frameRect(answers).bottom() + BoardSpacing;
    const qreal margin = FeudControlButton::GlowMargin;
    // The widgets are shifted out by their glow margin so that their plates line up with the
    // answer area's edges. NEXT's x subtracts its full width, and both positions are scaled to
    // pixels and rounded.
    m_back->move((QPointF(answers.left() - margin, barTop - margin) * m_scale).toPoint());
    m_next->move((QPointF(answers.right() + margin - m_next->fullSize().width(), barTop - margin) * m_scale).toPoint());
}

void SurveyBoardContentView::resizeEvent(QResizeEvent*)
{
    // A new width moves the centred board, so the buttons must follow.
    placeControls();
}

void SurveyBoardContentView::boardChanged()
{
    m_back->setVisible(m_board.showsBack());
    m_next->setVisible(m_board.showsNext());
    m_frames->wake();
    update();
}

void SurveyBoardContentView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(m_scale, m_scale);
    // A single time sample serves the question and every card, so they all turn in step within a
    // frame.
    const double now = m_board.clock().now();

    // The question's face carries the screen's rounded corners; turning, it grows past the
    // screen's top and bottom, which a plain rectangle clips cheaply.
    const QRectF question = boardQuestionRect();
    m_questionBezel.paintBehind(painter, question);
    painter.save();
    // The clip is removed by `restore` before the bezel's front is drawn, so the bezel itself is
    // not clipped.
    painter.setClipRect(question, Qt::IntersectClip);
    paintQuestionCard(painter, question, m_board.question(), m_board.questionTurn(now));
    painter.restore();
    m_questionBezel.paintOver(painter, question);

    // The cards keep within the screen's padding even as they turn.
    const QRectF answers = boardAnswerAreaRect();
    m_answerBezel.paintBehind(painter, answers);
    painter.fillPath(m_answerBezel.screenShape(answers), answerAreaFill());
    const SurveyPageSlots onPage = m_board.currentSlots();
    for (int slot = 0; slot < SurveyBoardSlotCount; ++slot)
        paintFeudCard(painter, boardSlotRect(slot), onPage[slot], m_board.cardTurn(slot, now),
                      m_board.selectedIndex() == slot);
    m_answerBezel.paintOver(painter, answers);
}

void SurveyBoardContentView::mousePressEvent(QMouseEvent* event)
{
    // A press with any other button clears the pressed slot, so the matching release cannot pick.
    m_pressedSlot = event->button() == Qt::LeftButton ? slotAt(event->position()) : std::nullopt;
}

void SurveyBoardContentView::mouseReleaseEvent(QMouseEvent* event)
{
    // A click: pressed and released on the same card.
    const std::optional<int> pressed = std::exchange(m_pressedSlot, std::nullopt);
    if (pressed && event->button() == Qt::LeftButton && slotAt(event->position()) == pressed)
        m_board.pick(*pressed);
}
