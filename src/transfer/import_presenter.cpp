/*
 * Turns the window state's two show flags into window-modal dialogs and routes their results to
 * the library import, and shows each import problem in its own information alert. Each dialog
 * clears its flag when it finishes, and clearing the flag rejects the dialog that is open.
 */
#include "transfer/import_presenter.h"

#include "mainwindow/content_view_state.h"
#include "transfer/library_import.h"

#include <QMessageBox>

ImportPresenter::ImportPresenter(QWidget& window, ContentViewState& state, LibraryImport& import)
    : QObject(&window)
    , m_window(window)
    , m_state(state)
    , m_import(import)
{
    connect(&state, &ContentViewState::isShowingFileImporterChanged, this, &ImportPresenter::presentFileImporter);
    connect(&state, &ContentViewState::isShowingSteamImportSheetChanged, this, &ImportPresenter::presentSteamImportSheet);
    connect(&import, &LibraryImport::importProblem, this, &ImportPresenter::showProblem);
}

void ImportPresenter::presentFileImporter(bool shown)
{
    // Rejecting runs the finished handler below, which drops the pointer and sets the flag false
    // once more.
    if (!shown) {
        if (m_fileDialog)
            m_fileDialog->reject();
        return;
    }
    // A dialog already open is kept, so a repeated true opens no second one.
    if (m_fileDialog)
        return;
    m_fileDialog = new ImportFileDialog(&m_window);
    m_fileDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_fileDialog->setWindowModality(Qt::WindowModal);
    // The path is read before the pointer is dropped. The pointer is dropped before the flag is
    // cleared, so a call back into presentFileImporter(false) finds no dialog to reject.
    connect(m_fileDialog, &QDialog::finished, this, [this, dialog = m_fileDialog.data()] {
        const QString path = dialog->chosenPath();
        // Closed: it deletes itself later, and the next presentation is a new dialog.
        m_fileDialog = nullptr;
        m_state.setShowingFileImporter(false);
        // Not awaited: the import goes on by itself.
        if (!path.isEmpty())
            m_import.importBackupOrCSV(path);
    });
    m_fileDialog->open();
}

void ImportPresenter::presentSteamImportSheet(bool shown)
{
    if (!shown) {
        if (m_steamSheet)
            m_steamSheet->reject();
        return;
    }
    if (m_steamSheet)
        return;
    // Each id the sheet passes to the callback starts a Steam import; this code does not close the
    // sheet.
    m_steamSheet = new SteamImportSheet([this](const QString& steamID) { m_import.importFromSteam(steamID); }, &m_window);
    m_steamSheet->setAttribute(Qt::WA_DeleteOnClose);
    m_steamSheet->setWindowModality(Qt::WindowModal);
    connect(m_steamSheet, &QDialog::finished, this, [this] {
        m_steamSheet = nullptr;
        m_state.setShowingSteamImportSheet(false);
    });
    m_steamSheet->open();
}

void ImportPresenter::showProblem(const QString& text)
{
    // open() rather than exec(), so the alert does not block, and it deletes itself when closed.
    auto* alert = new QMessageBox(QMessageBox::Information, tr("Nothing Imported"), text, QMessageBox::Ok, &m_window);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->open();
}
