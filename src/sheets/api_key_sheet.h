#pragma once

#include "services/service_environment.h"

#include <QDialog>
#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <array>
#include <memory>
#include <optional>

class BusyIndicator;
class CredentialSaveQueue;
class QLabel;
class QLineEdit;
class QPushButton;

// The sheet in which the user enters the credentials of RAWG, Steam and IGDB (a Twitch
// client id and secret), each section with a link to where such a credential is had
// and a connection test. There is no save button: a field's value goes to the
// credential store when editing it ends (Return, the focus leaving it, a test of its
// service, the sheet closing), never per keystroke, since each write may ask for the
// keyring's password. The services read the store at each request. "Done" only closes.
class APIKeySheet : public QDialog
{
    Q_OBJECT

public:
    // The environment's credential store must outlive every save and test the sheet
    // starts, which may run on after the sheet has closed.
    explicit APIKeySheet(ServiceEnvironment environment, QWidget* parent = nullptr);
    ~APIKeySheet() override;

    void done(int result) override;

private:
    enum class Service { RAWG, Steam, IGDB };

    struct CredentialField
    {
        QString account;
        QLineEdit* edit = nullptr;
        QLabel* label = nullptr;
        bool edited = false; // typed into since its value was last saved
    };

    struct TestRow
    {
        QPushButton* button = nullptr;
        BusyIndicator* busy = nullptr;
        QLabel* status = nullptr;
        bool isTesting = false;
    };

    QWidget* makeSection(Service service, QWidget* parent);
    QWidget* makeEntryRow(CredentialField& field, const QString& label, const QString& placeholder, QWidget* parent);
    QWidget* makeTestRow(Service service, QWidget* parent);
    void lineUpEntryLabels();

    void saveIfEdited(CredentialField& field);
    void saveEditedFields();
    QCoro::Task<> load();
    QCoro::Task<> runTest(Service service);
    void finishTest(Service service, const QString& status);
    void updateTestButtons();
    // What the keyring said of a save, or of the check under AvailabilityProbe.
    void noteAnswer(const QString& account, const std::optional<QString>& failure);
    void updateNote();
    const CredentialField& field(const QString& account) const;
    CredentialField& field(const QString& account);
    QString fieldText(const QString& account) const;

    ServiceEnvironment m_environment;
    std::shared_ptr<CredentialSaveQueue> m_saves;
    // In the order of the sheet: RAWG key, Steam key, IGDB client id and secret.
    std::array<CredentialField, 4> m_fields;
    std::array<TestRow, 3> m_tests;
    QLabel* m_note;
    std::optional<QString> m_unavailable;
    QMap<QString, QString> m_failedSaves; // account → why
};

// The API settings sheet, ready for the main window to open as a window-modal sheet;
// it deletes itself when closed.
APIKeySheet* makeAPIKeySheet(QWidget* parent, ServiceEnvironment environment);
