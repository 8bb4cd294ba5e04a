#pragma once

class LibraryImport;
class QDialog;
class QWidget;

// The dialogs of a window's imports. `import` must outlive them.

// "Import Backup/CSV": the file dialog, whose pick goes to the import once it closes.
// Made for the window's presenter, which opens it while `isShowingFileImporter` is set.
QDialog* makeImportFileDialog(QWidget* window, LibraryImport& import);

// "Import from Steam": the Steam ID prompt, whose id starts the Steam import. Made for
// the presenter, which opens it while `isShowingSteamImportSheet` is set.
QDialog* makeSteamImportPrompt(QWidget* window, LibraryImport& import);

// "Nothing Imported": a short window-modal alert over `window` for each import that
// brings nothing, saying what was imported and why. "Imported Without Details": the
// same for a run whose lookups failed, saying how many titles got no details and why.
// "Import Stopped": the same for a run that an undo stopped, saying how far it got.
// "No Title Column": a window-modal question for a picked table whose header names no
// column of titles, whether to import each line as a title ("Import Lines") or nothing
// ("Cancel", the default, also Escape and closing it).
void presentImportProblems(QWidget& window, LibraryImport& import);
