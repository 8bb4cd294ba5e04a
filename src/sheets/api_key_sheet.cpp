#include "sheets/api_key_sheet.h"

#include "services/credential_store.h"
#include "sheets/connection_tests.h"
#include "sheets/credential_save_queue.h"
#include "widgets/busy_indicator.h"
#include "widgets/palette_style.h"
#include "widgets/sheet_style.h"
#include "widgets/symbol_image.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <vector>

namespace {


struct EntrySpec
{
    int field; // index into the sheet's fields
    QString label;
    QString placeholder;
};

struct SectionSpec
{
    QString heading;
    QString linkToolTip;
    QString linkAddress;
    QList<EntrySpec> entries;
    QString testButton;
    QString caption;
    QString name; // names the section's test widgets, for tests and accessibility tools
};

const std::array<SectionSpec, 3>& sectionSpecs()
{
    static const std::array<SectionSpec, 3> sections{
        SectionSpec{QStringLiteral("RAWG API"), QStringLiteral("Open RAWG API Key Portal"),
                    QStringLiteral("https://rawg.io/apidocs"),
                    {{0, QStringLiteral("RAWG API Key"), QStringLiteral("Paste Key Here")}},
                    QStringLiteral("Test RAWG Connection"),
                    QStringLiteral("Used for fetching game metadata, cover art, and screenshots."), QStringLiteral("rawg")},
        SectionSpec{QStringLiteral("Steam API"), QStringLiteral("Open Steam Web API Key Portal"),
                    QStringLiteral("https://steamcommunity.com/dev/apikey"),
                    {{1, QStringLiteral("Steam Web API Key"), QStringLiteral("Paste Key Here")}},
                    QStringLiteral("Test Steam Connection"), QStringLiteral("Used for importing your Steam library."),
                    QStringLiteral("steam")},
        SectionSpec{QStringLiteral("IGDB / Twitch API"), QStringLiteral("Open Twitch Developer Console"),
                    QStringLiteral("https://dev.twitch.tv/console"),
                    {{2, QStringLiteral("Client ID"), QStringLiteral("Paste Client ID Here")},
                     {3, QStringLiteral("Client Secret"), QStringLiteral("Paste Client Secret Here")}},
                    QStringLiteral("Test IGDB Connection"),
                    QStringLiteral("Used for fetching vertical grid cover art. Requires both a Client ID and Secret "
                                   "from a Twitch Developer app."),
                    QStringLiteral("igdb")},
    };
    return sections;
}

const SectionSpec& sectionSpec(int service)
{
    return sectionSpecs().at(std::size_t(service));
}

QLabel* styledLabel(const QString& text, QFont (*style)(const QFont&), QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Some tell what a service or the keyring answered, which is never markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(style(label->font()));
    return label;
}

void setTextColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// The rounded box that holds a section's entry rows and its test row.
class SectionBox : public QWidget
{
public:
    explicit SectionBox(QWidget* parent)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(shape, PaletteStyle::withOpacity(palette().color(QPalette::Base), 0.5));
    }
};

} // namespace

APIKeySheet::APIKeySheet(ServiceEnvironment environment, QWidget* parent)
    : QDialog(parent)
    , m_environment(std::move(environment))
    , m_saves(CredentialSaveQueue::create(*m_environment.credentials))
    , m_fields{CredentialField{CredentialStore::RawgAPIKey}, CredentialField{CredentialStore::SteamAPIKey},
               CredentialField{CredentialStore::IGDBClientID}, CredentialField{CredentialStore::IGDBClientSecret}}
{
    setWindowTitle(QStringLiteral("API Settings"));
    setFixedSize(480, 560);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(20);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(4);
    heading->addWidget(styledLabel(QStringLiteral("API Settings"), SheetStyle::title2, this));
    m_note = styledLabel(QString(), SheetStyle::caption, this);
    m_note->setObjectName(QStringLiteral("keyringNote"));
    m_note->setWordWrap(true);
    setTextColor(m_note, SheetStyle::red(palette()));
    m_note->hide();
    heading->addWidget(m_note);
    layout->addLayout(heading);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* sections = new QWidget(scroll);
    sections->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* sectionsLayout = new QVBoxLayout(sections);
    sectionsLayout->setContentsMargins(0, 0, 0, 0);
    sectionsLayout->setSpacing(24);
    for (const Service service : {Service::RAWG, Service::Steam, Service::IGDB})
        sectionsLayout->addWidget(makeSection(service, sections));
    lineUpEntryLabels();
    sectionsLayout->addStretch();
    scroll->setWidget(sections);
    layout->addWidget(scroll, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(done);
    layout->addLayout(bottom);

    for (CredentialField& field : m_fields) {
        // Only the user's edits are saved; filling the fields from the store is not.
        connect(field.edit, &QLineEdit::textEdited, this, [&field] { field.edited = true; });
        connect(field.edit, &QLineEdit::editingFinished, this, [this, &field] { saveIfEdited(field); });
        connect(field.edit, &QLineEdit::textChanged, this, &APIKeySheet::updateTestButtons);
    }
    connect(m_saves.get(), &CredentialSaveQueue::saved, this,
            [this](const QString& account) { noteAnswer(account, std::nullopt); });
    connect(m_saves.get(), &CredentialSaveQueue::saveFailed, this,
            [this](const QString& account, const QString& message) { noteAnswer(account, message); });
    // A keyring prompt answered after the store stopped waiting still decides the save:
    // the note then says what it finally was, not that the keyring never answered.
    m_environment.credentials->setLateAnswerListener(
        [this](const QString& account, const std::optional<CredentialStore::Error>& failure) {
            noteAnswer(account, failure ? std::optional<QString>(failure->message) : std::nullopt);
        });

    updateTestButtons();
    load();
}

APIKeySheet::~APIKeySheet()
{
    m_environment.credentials->setLateAnswerListener({});
    // The fields go after this destructor, and the focused one ends its editing as it
    // goes: that must not reach a sheet that is half destroyed.
    for (const CredentialField& field : m_fields)
        disconnect(field.edit, nullptr, this, nullptr);
    // A sheet that goes without closing (its window closing under it) keeps what was typed.
    saveEditedFields();
}

void APIKeySheet::done(int result)
{
    saveEditedFields();
    QDialog::done(result);
}

void APIKeySheet::saveIfEdited(CredentialField& field)
{
    if (!field.edited)
        return;
    field.edited = false;
    m_saves->save(field.account, field.edit->text());
}

void APIKeySheet::saveEditedFields()
{
    for (CredentialField& field : m_fields)
        saveIfEdited(field);
}

QWidget* APIKeySheet::makeSection(Service service, QWidget* parent)
{
    const SectionSpec& spec = sectionSpec(int(service));
    auto* section = new QWidget(parent);
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(styledLabel(spec.heading, SheetStyle::headline, section));
    auto* link = new QToolButton(section);
    link->setAutoRaise(true);
    link->setIcon(symbolIcon(QStringLiteral("questionmark.circle"), PaletteStyle::secondary(palette()), 14));
    link->setIconSize(QSize(14, 14));
    link->setToolTip(spec.linkToolTip);
    link->setAccessibleName(spec.linkToolTip);
    link->setCursor(Qt::PointingHandCursor);
    connect(link, &QToolButton::clicked, this, [address = spec.linkAddress] { QDesktopServices::openUrl(QUrl(address)); });
    header->addWidget(link);
    header->addStretch();
    layout->addLayout(header);

    auto* box = new SectionBox(section);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(12, 12, 12, 12);
    boxLayout->setSpacing(8);
    for (const EntrySpec& entry : spec.entries)
        boxLayout->addWidget(makeEntryRow(m_fields.at(std::size_t(entry.field)), entry.label, entry.placeholder, box));
    boxLayout->addWidget(makeTestRow(service, box));
    layout->addWidget(box);

    auto* caption = styledLabel(spec.caption, SheetStyle::caption, section);
    caption->setWordWrap(true);
    setTextColor(caption, PaletteStyle::secondary(palette()));
    layout->addWidget(caption);
    return section;
}

QWidget* APIKeySheet::makeEntryRow(CredentialField& field, const QString& label, const QString& placeholder,
                                   QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    field.label = new QLabel(label, row);
    layout->addWidget(field.label);
    field.edit = new QLineEdit(row);
    field.edit->setObjectName(field.account);
    field.edit->setEchoMode(QLineEdit::Password);
    field.edit->setPlaceholderText(placeholder);
    field.edit->setAccessibleName(label);
    // Not typed into until the stored value is in.
    field.edit->setEnabled(false);
    field.label->setBuddy(field.edit);
    layout->addWidget(field.edit, 1);
    return row;
}

void APIKeySheet::lineUpEntryLabels()
{
    // One column, 140 wide or as wide as the longest label asks for (a larger system font
    // or a font of wider letters), so that none is cut and the fields line up. Each label
    // is asked what it needs: an advance rounded to whole pixels may fall a fraction of a
    // pixel short of the text it draws.
    int widest = 140;
    for (const CredentialField& field : m_fields)
        widest = std::max(widest, field.label->sizeHint().width());
    for (const CredentialField& field : m_fields)
        field.label->setFixedWidth(widest);
}

QWidget* APIKeySheet::makeTestRow(Service service, QWidget* parent)
{
    const SectionSpec& spec = sectionSpec(int(service));
    TestRow& test = m_tests.at(std::size_t(service));
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);

    test.button = new QPushButton(spec.testButton, row);
    test.button->setObjectName(spec.name + QStringLiteral("TestButton"));
    test.button->setAccessibleName(spec.testButton);
    test.button->setAutoDefault(false);
    // The label gives way to the busy indicator while a test runs; the button keeps
    // its size.
    test.button->setMinimumSize(test.button->sizeHint());
    auto* inside = new QHBoxLayout(test.button);
    inside->setContentsMargins(0, 0, 0, 0);
    test.busy = new BusyIndicator(test.button);
    test.busy->hide();
    inside->addWidget(test.busy, 0, Qt::AlignCenter);
    connect(test.button, &QPushButton::clicked, this, [this, service] { runTest(service); });
    layout->addWidget(test.button, 0, Qt::AlignVCenter);

    test.status = styledLabel(QString(), SheetStyle::caption, row);
    test.status->setObjectName(spec.name + QStringLiteral("TestStatus"));
    test.status->setWordWrap(true);
    test.status->hide();
    layout->addWidget(test.status, 1, Qt::AlignVCenter);
    // Keeps the button at its own width while there is no outcome to show.
    layout->addStretch();
    return row;
}

QCoro::Task<> APIKeySheet::load()
{
    const QPointer<APIKeySheet> self(this);
    CredentialStore& store = *m_environment.credentials;
    // Everything is asked at once, so a keyring slow to answer costs its time-out once.
    QCoro::Task<std::optional<CredentialStore::Error>> availability = store.checkAvailable();
    std::vector<QCoro::Task<QString>> reads;
    for (const CredentialField& field : m_fields)
        reads.push_back(store.read(field.account));

    // The check is noted as soon as it ends, so that a late answer of its probe, which
    // comes after, has the last word.
    const std::optional<CredentialStore::Error> problem = co_await availability;
    if (!self)
        co_return;
    if (problem)
        noteAnswer(CredentialStore::AvailabilityProbe, problem->message);

    for (std::size_t i = 0; i < reads.size(); ++i) {
        const QString value = co_await reads[i];
        if (!self)
            co_return;
        m_fields.at(i).edit->setText(value);
    }
    for (CredentialField& field : m_fields)
        field.edit->setEnabled(true);
}

QCoro::Task<> APIKeySheet::runTest(Service service)
{
    TestRow& test = m_tests.at(std::size_t(service));
    test.isTesting = true;
    test.status->clear();
    test.status->hide();
    test.button->setText(QString());
    test.busy->show();
    updateTestButtons();

    // Everything the test needs is copied before it first waits: the sheet may be gone
    // when it ends.
    const QPointer<APIKeySheet> self(this);
    const std::shared_ptr<CredentialSaveQueue> saves = m_saves;
    const ServiceEnvironment environment = m_environment;
    QString status;
    switch (service) {
    case Service::RAWG:
        // The test reads the key from the store, which must hold what was typed last.
        saveIfEdited(field(CredentialStore::RawgAPIKey));
        co_await saves->settled(CredentialStore::RawgAPIKey);
        status = co_await ConnectionTests::testRAWGConnection(environment);
        break;
    case Service::Steam:
        status = co_await ConnectionTests::testSteamConnection(environment, fieldText(CredentialStore::SteamAPIKey));
        break;
    case Service::IGDB:
        saveIfEdited(field(CredentialStore::IGDBClientID));
        saveIfEdited(field(CredentialStore::IGDBClientSecret));
        co_await saves->settled(CredentialStore::IGDBClientID);
        co_await saves->settled(CredentialStore::IGDBClientSecret);
        status = co_await ConnectionTests::testIGDBConnection(environment);
        break;
    }
    if (self)
        finishTest(service, status);
}

void APIKeySheet::finishTest(Service service, const QString& status)
{
    TestRow& test = m_tests.at(std::size_t(service));
    test.isTesting = false;
    test.busy->hide();
    test.button->setText(sectionSpec(int(service)).testButton);
    test.status->setText(status);
    setTextColor(test.status, ConnectionTests::isSuccess(status) ? SheetStyle::green(palette()) : SheetStyle::red(palette()));
    test.status->show();
    updateTestButtons();
}

void APIKeySheet::updateTestButtons()
{
    // Nothing is trimmed: a key of spaces counts as entered.
    const auto entered = [this](const QString& account) { return !fieldText(account).isEmpty(); };
    const auto enable = [this](Service service, bool entered) {
        TestRow& test = m_tests.at(std::size_t(service));
        test.button->setEnabled(entered && !test.isTesting);
    };
    enable(Service::RAWG, entered(CredentialStore::RawgAPIKey));
    enable(Service::Steam, entered(CredentialStore::SteamAPIKey));
    enable(Service::IGDB, entered(CredentialStore::IGDBClientID) && entered(CredentialStore::IGDBClientSecret));
}

void APIKeySheet::noteAnswer(const QString& account, const std::optional<QString>& failure)
{
    if (account == CredentialStore::AvailabilityProbe) {
        m_unavailable = failure;
    } else if (failure) {
        m_failedSaves.insert(account, *failure);
    } else {
        // A save that worked shows the keyring can be reached after all.
        m_failedSaves.remove(account);
        m_unavailable.reset();
    }
    updateNote();
}

void APIKeySheet::updateNote()
{
    // A failed save names its credential; it is shown before the general note, in the
    // order of the fields.
    QString note;
    for (const CredentialField& field : m_fields) {
        if (m_failedSaves.contains(field.account)) {
            note = QStringLiteral("The %1 was not saved. %2")
                       .arg(CredentialStore::nameOf(field.account), m_failedSaves.value(field.account));
            break;
        }
    }
    if (note.isEmpty() && m_unavailable)
        note = QStringLiteral("Keys typed here can't be saved. ") + *m_unavailable;
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

const APIKeySheet::CredentialField& APIKeySheet::field(const QString& account) const
{
    for (const CredentialField& field : m_fields) {
        if (field.account == account)
            return field;
    }
    Q_UNREACHABLE();
}

APIKeySheet::CredentialField& APIKeySheet::field(const QString& account)
{
    return const_cast<CredentialField&>(std::as_const(*this).field(account));
}

QString APIKeySheet::fieldText(const QString& account) const
{
    return field(account).edit->text();
}

APIKeySheet* makeAPIKeySheet(QWidget* parent, ServiceEnvironment environment)
{
    auto* sheet = new APIKeySheet(std::move(environment), parent);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    return sheet;
}
