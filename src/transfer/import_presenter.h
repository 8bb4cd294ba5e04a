#pragma once

#include "sheets/steam_import_sheet.h"
#include "transfer/import_file_dialog.h"

#include <QObject>
#include <QPointer>

class ContentViewState;
class LibraryImport;

// Presents the imports of one window from its state: while `isShowingFileImporter` is
// set, the file dialog, whose pick goes to the import; while
// `isShowingSteamImportSheet` is set, the Steam ID prompt, whose id starts the Steam
// import. Each clears its flag when it closes, and clearing the flag closes it. An
// import that brings nothing is told in a short alert.
class ImportPresenter : public QObject
{
    Q_OBJECT

public:
    // Lives as long as the window.
    ImportPresenter(QWidget& window, ContentViewState& state, LibraryImport& import);

    ImportFileDialog* fileDialog() const { return m_fileDialog; }
    SteamImportSheet* steamImportSheet() const { return m_steamSheet; }

private:
    void presentFileImporter(bool shown);
    void presentSteamImportSheet(bool shown);
    void showProblem(const QString& text);

    QWidget& m_window;
    ContentViewState& m_state;
    LibraryImport& m_import;
    QPointer<ImportFileDialog> m_fileDialog;
    QPointer<SteamImportSheet> m_steamSheet;
};
