#pragma once

class DuplicateImport;
class QDialog;
class QWidget;

// The "Duplicates Found" alert over the rows an import holds back: "Skip Duplicates",
// "Import All" or "Cancel" (also Escape and closing the alert). `import` must outlive it.
QDialog* makeDuplicatesAlert(QWidget* window, DuplicateImport& import);
