#pragma once

#include <QObject>
#include <QSize>

#include <array>
#include <functional>

class ContentViewState;
class QDialog;
class QWidget;

// Everything the main window opens on top of itself, each driven by its window state.
enum class Modal {
    RenameColumnAlert,  // `isShowingRenameAlert`
    NewColumnAlert,     // `isShowingAddColumnAlert`
    DuplicatesAlert,    // `isShowingDuplicateAlert`
    SteamImportSheet,   // `isShowingSteamImportSheet`
    AddGameSheet,       // `targetColumn`, one sheet per column
    InsightsSheet,      // `isShowingInsights`
    RankingSheet,       // `isShowingReorderSheet`
    HistorySheet,       // `isShowingHistorySheet`, only in Fun Mode
    APIKeySheet,        // `isShowingAPIKeySheet`
    HelpSheet,          // `isShowingHelpSheet`
    FileImporter,       // `isShowingFileImporter`
};
inline constexpr int ModalCount = int(Modal::FileImporter) + 1;

// Presents the window's alerts, sheets and file dialogs from its state alone: a dialog
// opens, window-modal, when its state says so and closes when the state stops saying
// so; closing it resets that state. Each dialog is made by a factory that the part of
// the program owning it registers; a state that asks for a dialog without a factory is
// reset at once and nothing shows.
class ModalPresenter : public QObject
{
    Q_OBJECT

public:
    // Makes the dialog; the presenter opens it and deletes it once closed.
    using Factory = std::function<QDialog*(QWidget* window, ContentViewState& state)>;

    // The ranking sheet is framed at this size whatever it asks for.
    static constexpr QSize RankingSheetSize{450, 550};

    ModalPresenter(ContentViewState& state, QWidget* window);
    ~ModalPresenter() override;

    void registerFactory(Modal modal, Factory factory);
    bool hasFactory(Modal modal) const;
    // The open dialog, or null.
    QDialog* dialog(Modal modal) const;

Q_SIGNALS:
    void factoriesChanged();

private:
    struct Presented
    {
        QDialog* dialog = nullptr;
        const QObject* item = nullptr; // what it was made for (the add-game sheet's column)
        bool isOpening = false;
    };

    void sync();
    void sync(Modal modal);
    void open(Modal modal);
    void closeQuietly(Modal modal);
    void dialogClosed(Modal modal, QDialog* dialog);

    ContentViewState& m_state;
    QWidget* m_window;
    std::array<Factory, ModalCount> m_factories;
    std::array<Presented, ModalCount> m_presented;
};
