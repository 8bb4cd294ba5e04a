#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

// "Import from Steam": asks for the public Steam ID of the account whose games are to be
// imported, and hands the text on exactly as typed. It checks nothing but that the
// text is not blank; Return in the field starts nothing. "Cancel" (or Escape) closes it
// without a word. 400 wide, as high as its content; each presentation starts empty.
class SteamImportSheet : public QDialog
{
    Q_OBJECT

public:
    // Where the help link leads: a public site that looks up Steam IDs.
    static constexpr const char* LookupSiteURL = "https://steamid.io/";

    explicit SteamImportSheet(std::function<void(const QString&)> onImport, QWidget* parent = nullptr);

    QString steamIDInput() const;
    QLineEdit* idField() const { return m_field; }
    QPushButton* importButton() const { return m_import; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    std::function<void(const QString&)> m_onImport;
    QLineEdit* m_field;
    QPushButton* m_cancel;
    QPushButton* m_import;
};
