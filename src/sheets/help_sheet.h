#pragma once

#include <QDialog>
#include <QList>
#include <QString>

// One feature the help sheet explains: a symbol, a title and a description.
struct FeatureRow
{
    QString icon; // a symbol name
    QString title;
    QString desc;
};

// The read-only sheet that lists the application's main features. "Got it!" closes it.
class HelpSheet : public QDialog
{
    Q_OBJECT

public:
    explicit HelpSheet(QWidget* parent = nullptr);

    // The rows in the order shown.
    static const QList<FeatureRow>& features();
};

// The help sheet, ready for the main window to open as a window-modal sheet; it
// deletes itself when closed.
HelpSheet* makeHelpSheet(QWidget* parent);
