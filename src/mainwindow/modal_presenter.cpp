/*
 * Keeps the window's dialogs in step with the ContentViewState flags. Each Modal has a Binding
 * that reads whether the state asks for it, resets that flag, and names the item the dialog was
 * made for. Every watched state signal runs sync over all modals, which closes dialogs that are no
 * longer wanted or were made for another item, and opens wanted ones through the registered
 * factory. A close by the user goes through dialogClosed, which resets the state; a close caused
 * by the state goes through closeQuietly, which does not.
 */
#include "mainwindow/modal_presenter.h"

#include "mainwindow/content_view_state.h"
#include "model/board_column.h"

#include <QDialog>

#include <utility>

namespace {

// How one dialog follows the state: whether the state asks for it, what it is made for
// (a different item makes a new dialog), and how closing it resets the state.
struct Binding
{
    bool (*isPresented)(const ContentViewState&);
    void (*dismiss)(ContentViewState&);
    // The default item is null, so only a binding that supplies its own item, the add-game sheet's
    // column, reopens when that item changes.
    const QObject* (*item)(const ContentViewState&) = [](const ContentViewState&) -> const QObject* { return nullptr; };
};

const Binding& binding(Modal modal)
{
    using S = ContentViewState;
    // The entries must stay in the order of the Modal enum, since the bindings are indexed by its
    // value.
    static const std::array<Binding, ModalCount> bindings{{
        {[](const S& s) { return s.isShowingRenameAlert(); }, [](S& s) { s.setShowingRenameAlert(false); }},
        {[](const S& s) { return s.isShowingAddColumnAlert(); }, [](S& s) { s.setShowingAddColumnAlert(false); }},
        {[](const S& s) { return s.isShowingDuplicateAlert(); }, [](S& s) { s.setShowingDuplicateAlert(false); }},
        {[](const S& s) { return s.isShowingSteamImportSheet(); }, [](S& s) { s.setShowingSteamImportSheet(false); }},
        {[](const S& s) { return s.targetColumn() != nullptr; }, [](S& s) { s.setTargetColumn(nullptr); },
         [](const S& s) -> const QObject* { return s.targetColumn(); }},
        {[](const S& s) { return s.isShowingInsights(); }, [](S& s) { s.setShowingInsights(false); }},
        {[](const S& s) { return s.isShowingReorderSheet(); }, [](S& s) { s.setShowingReorderSheet(false); }},
        // The flag may stay set while Fun Mode is off: the sheet shows when Fun Mode returns.
        {[](const S& s) { return s.isShowingHistorySheet() && s.isFunEnabled(); },
         [](S& s) { s.setShowingHistorySheet(false); }},
        {[](const S& s) { return s.isShowingAPIKeySheet(); }, [](S& s) { s.setShowingAPIKeySheet(false); }},
        {[](const S& s) { return s.isShowingHelpSheet(); }, [](S& s) { s.setShowingHelpSheet(false); }},
        {[](const S& s) { return s.isShowingFileImporter(); }, [](S& s) { s.setShowingFileImporter(false); }},
    }};
    return bindings[int(modal)];
}

} // namespace

ModalPresenter::ModalPresenter(ContentViewState& state, QWidget* window)
    : QObject(window)
    , m_state(state)
    , m_window(window)
{
    const auto follow = [this](auto signal) { connect(&m_state, signal, this, [this] { sync(); }); };
    follow(&ContentViewState::isShowingRenameAlertChanged);
    follow(&ContentViewState::isShowingAddColumnAlertChanged);
    follow(&ContentViewState::isShowingDuplicateAlertChanged);
    follow(&ContentViewState::isShowingSteamImportSheetChanged);
    follow(&ContentViewState::targetColumnChanged);
    follow(&ContentViewState::isShowingInsightsChanged);
    follow(&ContentViewState::isShowingReorderSheetChanged);
    follow(&ContentViewState::isShowingHistorySheetChanged);
    follow(&ContentViewState::isFunEnabledChanged);
    follow(&ContentViewState::isShowingAPIKeySheetChanged);
    follow(&ContentViewState::isShowingHelpSheetChanged);
    follow(&ContentViewState::isShowingFileImporterChanged);
}

ModalPresenter::~ModalPresenter() = default;

void ModalPresenter::registerFactory(Modal modal, Factory factory)
{
    m_factories[int(modal)] = std::move(factory);
    Q_EMIT factoriesChanged();
    sync(modal);
}

bool ModalPresenter::hasFactory(Modal modal) const
{
    return bool(m_factories[int(modal)]);
}

QDialog* ModalPresenter::dialog(Modal modal) const
{
    return m_presented[int(modal)].dialog;
}

void ModalPresenter::sync()
{
    for (int i = 0; i < ModalCount; ++i)
        sync(Modal(i));
}

void ModalPresenter::sync(Modal modal)
{
    const Binding& bound = binding(modal);
    Presented& presented = m_presented[int(modal)];
    // A sync triggered while a factory is still building this dialog is ignored, so a factory that
    // changes the state cannot open the same dialog twice.
    if (presented.isOpening)
        return;
    const bool wanted = bound.isPresented(m_state);
    // Closing before opening lets a new target column replace the sheet in one pass.
    if (presented.dialog && (!wanted || presented.item != bound.item(m_state)))
        closeQuietly(modal);
    if (wanted && !presented.dialog)
        open(modal);
}

void ModalPresenter::open(Modal modal)
{
    const Binding& bound = binding(modal);
    Presented& presented = m_presented[int(modal)];
    const Factory& factory = m_factories[int(modal)];
    presented.isOpening = true;
    QDialog* dialog = factory ? factory(m_window, m_state) : nullptr;
    presented.isOpening = false;
    if (!dialog) {
        // Nothing can show it: the state must not claim that something does.
        bound.dismiss(m_state);
        return;
    }
    presented.dialog = dialog;
    presented.item = bound.item(m_state);
    // The dialog is deleted later, once control returns to the event loop, rather than inside its
    // own finished signal.
    connect(dialog, &QDialog::finished, this, [this, modal, dialog] {
        dialog->deleteLater();
        dialogClosed(modal, dialog);
    });
    // Also when something deletes it without closing it first.
    connect(dialog, &QObject::destroyed, this, [this, modal, dialog] { dialogClosed(modal, dialog); });
    // The size is fixed after the factory has run, so nothing the factory sets can override it.
    if (modal == Modal::RankingSheet)
        dialog->setFixedSize(RankingSheetSize);
    dialog->open();
}

// The state no longer asks for the dialog: it goes without answering, as if it had
// never been there.
void ModalPresenter::closeQuietly(Modal modal)
{
    Presented& presented = m_presented[int(modal)];
    // Clearing the slot first makes the destroyed signal that deleteLater brings fail the check in
    // dialogClosed, so the state is not reset by a close the state itself caused.
    QDialog* dialog = std::exchange(presented.dialog, nullptr);
    presented.item = nullptr;
    dialog->hide();
    dialog->deleteLater();
}

void ModalPresenter::dialogClosed(Modal modal, QDialog* dialog)
{
    Presented& presented = m_presented[int(modal)];
    // A dialog that was replaced or closed quietly no longer matches the slot, so its late
    // finished or destroyed signal is ignored. Example: finished and then destroyed both arrive
    // for one dialog; the first clears the slot, and the second returns here.
    if (presented.dialog != dialog)
        return; // closed quietly before
    presented.dialog = nullptr;
    presented.item = nullptr;
    binding(modal).dismiss(m_state);
}
