/*
 * Runs the import that matches the user's answer, then empties the pending rows whatever the
 * answer, so Cancel drops them without importing anything.
 */
#include "mainwindow/duplicate_import.h"

void answerDuplicates(DuplicateImport& import, DuplicateAnswer answer)
{
    switch (answer) {
    case DuplicateAnswer::SkipDuplicates:
        import.importSkippingDuplicates();
        break;
    case DuplicateAnswer::ImportAll:
        import.runImport(import.pendingImportItems());
        break;
    case DuplicateAnswer::Cancel:
        break;
    }
    import.setPendingImportItems({});
}
