/*
 * Carries out what clicks and menu commands on a card do. Each edit first names its undo step with
 * nameUndoStep, then changes the game, while selection and inspector changes go to the window's
 * ContentViewState. moveGame builds on appendToColumn, and the name test for "Completed" keeps one
 * collator for the current default locale.
 */
#include "board/card_actions.h"

#include "board/undo_step.h"
#include "mainwindow/case_insensitive_collator.h"
#include "mainwindow/content_view_state.h"
#include "model/board_column.h"
#include "model/game.h"
#include "store/model_context.h"

#include <QCoreApplication>
#include <QLocale>

#include <optional>

bool isNamedCompleted(const BoardColumn* column)
{
    return column && isCompletedName(column->name());
}

bool isCompletedName(const QString& name)
{
    // Made again only when the user's locale changes: cards ask this while painting.
    static std::optional<CaseInsensitiveCollator> collator;
    static QLocale collatorLocale;
    // QLocale() is read afresh on each call, so a change of the default locale is noticed here and
    // the collator is made again.
    if (!collator || collatorLocale != QLocale()) {
        collatorLocale = QLocale();
        collator.emplace();
    }
    return collator->equals(name, QStringLiteral("Completed"));
}

void handleCardTap(ContentViewState& state, Game& game)
{
    if (state.isSelectModeActive()) {
        QSet<QUuid> ids = state.selectedGameIDs();
        // remove reports whether the id was there, so one lookup toggles it: a selected game
        // leaves the set, any other joins it.
        if (!ids.remove(game.id()))
            ids.insert(game.id());
        state.setSelectedGameIDs(ids);
        return;
    }
    showGameInInspector(state, game);
}

void showGameInInspector(ContentViewState& state, Game& game)
{
    state.setSelectedGame(&game);
    state.setInspectorVisible(true);
    state.setReturnToInsights(false);
    state.setBoardFocused(true);
}

bool moveGame(Game& game, BoardColumn& target)
{
    const BoardColumn* source = game.column();
    // Taken before the move, because appendToColumn changes game.column().
    const bool fromFinished = source && source->category() == ColumnCategory::Finished;
    if (source == &target)
        return false;
    nameUndoStep(game, QT_TRANSLATE_NOOP("BoardActions", "Move Game"));
    appendToColumn(game, target);
    return !fromFinished && target.category() == ColumnCategory::Finished;
}

void appendToColumn(Game& game, BoardColumn& column)
{
    if (game.column() == &column)
        return;
    game.setColumn(&column);
    game.setOrder(column.endOrder(&game));
}

void rateGame(Game& game, int stars)
{
    nameUndoStep(game, QT_TRANSLATE_NOOP("BoardActions", "Rate Game"));
    // Widened before multiplying; 3 stars give 60.
    game.setMyRating(qint64(stars) * 20);
}

void deleteGame(ContentViewState& state, Game& game)
{
    nameUndoStep(game, QT_TRANSLATE_NOOP("BoardActions", "Delete Game"));
    // Compared by id rather than by address, so a selected game with the same id is cleared too.
    if (state.selectedGame() && state.selectedGame()->id() == game.id())
        state.setSelectedGame(nullptr);
    // A game without a context stays in the library.
    if (ModelContext* context = game.context())
        context->remove(&game);
}

CardLook cardLook(bool isDimmed, bool isSelected, bool isCompleted, bool isFilterActive)
{
    // The checks run in this order, so being dimmed wins over being selected: a dimmed selected
    // card gets 0.25 and greyscale.
    if (isDimmed)
        return {0.25, true};
    if (isSelected)
        return {1, false};
    if (isCompleted && !isFilterActive)
        return {0.6, false};
    return {1, false};
}
