/*
 * Builds the Steam ID dialog from a title, the ID field with its help text and lookup link, and a
 * row with Cancel and Import. Import stays disabled while the field is blank. Clicking it hands
 * the field's text to the callback given at construction, then accepts the dialog.
 */
#include "sheets/steam_import_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Multiplies the base point size, so a scale of 1.15 on a 13-point font gives 14.95 points; the
// given weight replaces the base font's weight.
QFont scaledFont(const QFont& base, qreal scale, QFont::Weight weight)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * scale);
    font.setWeight(weight);
    return font;
}

// Caption text in the secondary colour.
QLabel* captionLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(scaledFont(parent->font(), 0.85, QFont::Normal));
    QPalette palette = label->palette();
    // The label's own text colour at 55% opacity, so the caption follows both light and dark
    // palettes.
    QColor secondary = palette.color(QPalette::WindowText);
    secondary.setAlphaF(0.55);
    palette.setColor(QPalette::WindowText, secondary);
    label->setPalette(palette);
    return label;
}

} // namespace

SteamImportSheet::SteamImportSheet(std::function<void(const QString&)> onImport, QWidget* parent)
    : QDialog(parent)
    , m_onImport(std::move(onImport))
{
    setWindowTitle(tr("Import from Steam"));

    auto* title = new QLabel(tr("Import from Steam"), this);
    title->setFont(scaledFont(font(), 1.15, QFont::DemiBold));
    title->setAlignment(Qt::AlignHCenter);

    auto* fieldLabel = new QLabel(tr("Steam 64-bit ID"), this);
    fieldLabel->setFont(scaledFont(font(), 0.92, QFont::DemiBold));
    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(tr("e.g. 765611980..."));
    m_field->setClearButtonEnabled(false);

    QLabel* help = captionLabel(tr("Your public Steam ID is a 17-digit number starting with 7656. This will import all "
                                   "your PC games directly into your Backlog column."),
                                this);
    help->setWordWrap(true);

    QLabel* needHelp = captionLabel(tr("Need help finding it?"), this);
    // The URL constant becomes the href and the translated text becomes the visible link text.
    auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(QLatin1String(LookupSiteURL), tr("Use SteamID.io")), this);
    link->setFont(needHelp->font());
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // A click opens the site in the system browser instead of only emitting linkActivated.
    link->setOpenExternalLinks(true);
    auto* linkRow = new QHBoxLayout;
    linkRow->setSpacing(4);
    linkRow->addWidget(needHelp, 0, Qt::AlignVCenter);
    linkRow->addWidget(link, 0, Qt::AlignVCenter);
    linkRow->addStretch();

    auto* fields = new QVBoxLayout;
    fields->setSpacing(10);
    fields->addWidget(fieldLabel);
    fields->addWidget(m_field);
    fields->addWidget(help);
    fields->addLayout(linkRow);

    // Neither button is a default one: Return in the field starts nothing.
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setAutoDefault(false);
    m_import = new QPushButton(tr("Import"), this);
    m_import->setAutoDefault(false);
    // Enabled only once the field holds something other than white space; see the textChanged
    // connection below.
    m_import->setEnabled(false);
    // The prominent style: filled with the accent colour, faded while disabled.
    const QColor accent = palette().color(QPalette::Highlight);
    const QColor onAccent = palette().color(QPalette::HighlightedText);
    QColor fadedAccent = accent;
    fadedAccent.setAlphaF(0.35);
    // The disabled colour is written as HexArgb because plain name() drops the alpha, which would
    // lose the fading.
    m_import->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 5px; padding: 4px 14px; }"
                                           "QPushButton:disabled { background: %3; }")
                                .arg(accent.name(), onAccent.name(), fadedAccent.name(QColor::HexArgb)));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    buttons->addWidget(m_import);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(20);
    layout->addWidget(title);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // 400 wide; the height is what the wrapped help text needs at that width.
    ensurePolished();
    // Measured after polishing, so the style's fonts and margins are included in the height.
    setFixedSize(400, layout->totalHeightForWidth(400));

    // Only the trimmed text decides whether the button is enabled; the callback still gets the
    // text with any surrounding spaces.
    connect(m_field, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_import->setEnabled(!text.trimmed().isEmpty()); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The callback runs while the dialog is still open; accept then closes it with the Accepted
    // result.
    connect(m_import, &QPushButton::clicked, this, [this] {
        m_onImport(m_field->text());
        accept();
    });
}

// The field's text exactly as typed, with no trimming, the same string the import callback
// receives.
QString SteamImportSheet::steamIDInput() const
{
    return m_field->text();
}
