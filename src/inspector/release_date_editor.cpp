/*
 * Builds the release-date row: a label, the calendar button and a typed field, all driven by one
 * ReleaseDateEditing that the row owns as a child. Every edit of the field goes into the draft,
 * and draft changes come back to the field only when they differ. The popover is made on first
 * showing and follows the editing's popover flag.
 */
#include "inspector/release_date_editor.h"

#include "inspector/badge_line_edit.h"
#include "inspector/inspector_field_style.h"
#include "inspector/release_date_editing.h"
#include "inspector/release_date_popover.h"
#include "widgets/fitting_label.h"
#include "widgets/sheet_style.h"
#include "widgets/symbol_button.h"

#include <QHBoxLayout>

namespace {

constexpr int Spacing = 4;
constexpr qreal CalendarSymbolSize = 12;

} // namespace

ReleaseDateEditor::ReleaseDateEditor(GameDetailsPanelState& panel, QWidget* parent)
    : QWidget(parent)
    , m_editing(new ReleaseDateEditing(panel, this))
    , m_calendarButton(new SymbolButton(QStringLiteral("calendar"), CalendarSymbolSize, SheetStyle::accent, this))
    , m_typedField(new BadgeLineEdit(
          TypedFieldTextWidth,
          [this](const QPalette&) {
              // The colour handed to the field is grey at half opacity while a date is stored and
              // at 0.3 without one.
              return InspectorFieldStyle::withOpacity(InspectorFieldStyle::gray(), m_editing->hasReleaseDate() ? 0.5 : 0.3);
          },
          // The draft follows the typing.
          [this](const QString&) { return m_editing->commitTypedDate(); },
          [this](const QString&) { return m_editing->typedDateStep(); }, this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing);

    auto* label = new FittingLabel(QStringLiteral("Release"), InspectorFieldStyle::caption(font(), QFont::DemiBold), 0.75, this);
    label->setColour(InspectorFieldStyle::secondary(palette()));
    layout->addWidget(label, 1);

    m_calendarButton->setToolTip(QStringLiteral("Release Date"));
    m_calendarButton->setCursor(Qt::PointingHandCursor);
    connect(m_calendarButton, &QAbstractButton::clicked, m_editing, &ReleaseDateEditing::toggleDatePicker);
    layout->addWidget(m_calendarButton);

    m_typedField->setPlaceholderText(QStringLiteral("N/A"));
    m_typedField->setText(m_editing->draftDateString());
    layout->addWidget(m_typedField);
    connect(m_typedField, &QLineEdit::textEdited, m_editing, &ReleaseDateEditing::setDraftDateString);
    connect(m_editing, &ReleaseDateEditing::draftDateStringChanged, this, [this](const QString& text) {
        // This guard keeps an edit's own echo from resetting the field's text and cursor while the
        // user types.
        if (m_typedField->text() != text)
            m_typedField->setText(text);
    });
    // A repaint lets the field's colour follow hasReleaseDate.
    connect(m_editing, &ReleaseDateEditing::releaseDateChanged, m_typedField, qOverload<>(&QWidget::update));
    connect(m_editing, &ReleaseDateEditing::isShowingDatePickerChanged, this, &ReleaseDateEditor::presentDatePicker);
}

void ReleaseDateEditor::presentDatePicker(bool showing)
{
    if (!showing) {
        if (m_popover)
            m_popover->hide();
        return;
    }
    // The popover is made once, under the calendar button, and is only hidden afterwards; hiding
    // it clears the flag again, which then changes nothing.
    if (!m_popover)
        m_popover = new ReleaseDatePopover(*m_editing, m_calendarButton);
    m_popover->present();
}
