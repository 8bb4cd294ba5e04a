#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class BoardColumn;
class ContentViewState;
class Game;
class QMimeData;

// Dragging cards and columns on the board.
//
// The payload of a drag is only a token that routes it: a card travels as text, a column
// as a URL. The dragged record itself travels in the window's drag state, written when the
// drag starts and read by the drop targets. Each target plays one drop delegate, built
// afresh for every drag event, which answers whether it takes the drop, writes the hover
// feedback the columns draw, and changes the library when the user lets go.
//
// Hover writes land on the next turn of the event loop, not inside the drag event; the
// clear after the pointer leaves comes 50 ms later and only while the field still names
// that target, so a neighbour entered in the meantime keeps its feedback. The resets after
// a drop also land on the next turn. Select mode switches all of it off.

// A field that belongs to one view (not to the window's state), read and written by a
// delegate.
template <class T>
struct Binding
{
    std::function<T()> get;
    std::function<void(const T&)> set;
};

// What a column view keeps of a column dragged over it: that column, and whether the
// dragged column would land after this one.
struct ColumnDropFeedback
{
    Binding<BoardColumn*> dropTargetForColumn;
    Binding<bool> dropTargetColumnIsTrailing;
};

// The payload kinds a target accepts.
enum class DragContent { Text, URL };
bool carries(const QMimeData* payload, DragContent content);

// The URL every column drag carries.
QUrl columnDragURL();

// Starting a card drag: the dragged column is forgotten, the game and the name of its
// column are recorded, and the payload is the game's id as upper-case UUID text. No drag
// starts in select mode: nothing changes and there is no payload.
std::unique_ptr<QMimeData> gameDragProvider(ContentViewState& state, Game& game);
// Starting a column drag, by its header or its collapsed strip: the dragged game is
// forgotten and the column recorded; the payload is `columnDragURL`. None in select mode.
std::unique_ptr<QMimeData> columnDragProvider(ContentViewState& state, BoardColumn& column);

// A drag has ended. Unless one of the board's own targets took the drop, the dragged
// record and the hover fields are cleared: a drag let go outside the board, or refused,
// would otherwise leave a stale target lit and let a later drop of foreign text through.
void endDrag(ContentViewState& state, bool droppedOnBoard);

// The protocol every drop target answers.
class DropDelegate
{
public:
    // How long after the pointer leaves a target its hover field is cleared.
    static constexpr int ExitClearDelayMs = 50;

    virtual ~DropDelegate() = default;
    // Whether this target takes the drop at all.
    virtual bool validateDrop() const = 0;
    virtual void dropEntered() = 0;
    // The pointer moved to `location`, in the target's own coordinates. True proposes a
    // move; false leaves the default operation.
    virtual bool dropUpdated(const QPointF& location) = 0;
    virtual void dropExited() = 0;
    // The user let go over the target: true when the drop was taken, false (silently)
    // when it was refused.
    virtual bool performDrop() = 0;
};

// A column dropped on another column's header or collapsed strip ("Reorder Columns"): it
// lands before the target, or after it when the pointer is past the target's middle, and
// every column is numbered anew from 0.
class ColumnMoveDropDelegate final : public DropDelegate
{
public:
    // `columnWidth` is the target view's width: the column's, or 64 for a strip.
    // `allColumns` are the board's columns in board order.
    ColumnMoveDropDelegate(ContentViewState& state, BoardColumn& targetColumn, qreal columnWidth,
                           ColumnDropFeedback feedback, QList<BoardColumn*> allColumns);

    bool validateDrop() const override;
    void dropEntered() override;
    bool dropUpdated(const QPointF& location) override;
    void dropExited() override;
    bool performDrop() override;

private:
    void scheduleReset();

    ContentViewState& m_state;
    BoardColumn& m_targetColumn;
    qreal m_columnWidth;
    ColumnDropFeedback m_feedback;
    QList<BoardColumn*> m_allColumns;
    bool m_isSelectModeActive;
};

// What both card drops share: a card is taken outside select mode, and the column the
// card started from decides, after the drop, whether the goose pops in.
class CardDropDelegate : public DropDelegate
{
public:
    bool validateDrop() const override;

protected:
    // `onCompleted` is the goose pop-in.
    CardDropDelegate(ContentViewState& state, BoardColumn& targetColumn, std::function<void()> onCompleted);

    ContentViewState& m_state;
    BoardColumn& m_targetColumn;
    std::function<void()> m_onCompleted;
    bool m_isSelectModeActive;
    std::optional<QString> m_originalColumn;
};

// A card dropped on a column's body or collapsed strip ("Move Game"): it joins the column
// last, after every game there, as "Move to..." puts it; nothing else is renumbered. A
// card dropped on its own column's body changes nothing and still counts as taken.
class ColumnGameDropDelegate final : public CardDropDelegate
{
public:
    ColumnGameDropDelegate(ContentViewState& state, BoardColumn& targetColumn, std::function<void()> onCompleted);

    void dropEntered() override;
    bool dropUpdated(const QPointF& location) override;
    void dropExited() override;
    bool performDrop() override;
};

// A card dropped on a card of a custom-ordered column ("Reorder Games"): it goes above the
// target card, or below it when the pointer is more than 35 pixels down the card. The
// place is found among all the column's games by their order, dimmed ones included, and
// only the target column is numbered anew from 0.
class GameDropDelegate final : public CardDropDelegate
{
public:
    // Pointer positions further down a card than this put the dragged card below it.
    static constexpr qreal BelowThreshold = 35;

    GameDropDelegate(ContentViewState& state, BoardColumn& targetColumn, Game& targetGame,
                     std::function<void()> onCompleted);

    void dropEntered() override;
    // `location` is relative to the top of the card.
    bool dropUpdated(const QPointF& location) override;
    void dropExited() override;
    bool performDrop() override;

private:
    Game& m_targetGame;
};
