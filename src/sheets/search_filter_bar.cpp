/*
 * Builds a rounded bar of three labelled combo boxes and a flat Reset button, and turns the user's
 * picks into SearchFilter values. Each pick copies the current filter, changes one field and
 * passes the copy to edit. edit shows it through setFilter and then emits filterEdited. setFilter
 * on its own only moves the pickers and shows or hides Reset, so an owner can push a filter in
 * without getting a signal back. Platform and era items hold their text as data; score items hold
 * the minimum, so setFilter finds them by text and by data respectively.
 */
#include "sheets/search_filter_bar.h"

#include "widgets/sheet_style.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

constexpr int CornerRadius = 8;

// A labelled picker with its choices, at most `maxWidth` wide with its label unless the
// font needs more to show every choice whole.
QComboBox* addPicker(QHBoxLayout& row, const QString& title, int maxWidth,
                     const QList<std::pair<QString, QVariant>>& choices, QWidget* parent)
{
    auto* picker = new QWidget(parent);
    auto* layout = new QHBoxLayout(picker);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* label = new QLabel(title, picker);
    auto* box = new QComboBox(picker);
    box->setAccessibleName(title);
    for (const auto& [text, value] : choices)
        box->addItem(text, value);
    label->setBuddy(box);
    layout->addWidget(label);
    layout->addWidget(box, 1);
    // The label-plus-box hint is a floor, so a wide font never cuts a choice short: with maxWidth
    // 160 and a hint of 190, the picker may grow to 190.
    picker->setMaximumWidth(std::max(maxWidth, picker->sizeHint().width()));
    // Each picker gets stretch 1, so the pickers share the spare width up to their own maximums.
    row.addWidget(picker, 1);
    return box;
}

// Each text is both the shown item and its data.
QList<std::pair<QString, QVariant>> textChoices(const QStringList& texts)
{
    QList<std::pair<QString, QVariant>> choices;
    for (const QString& text : texts)
        choices.append({text, text});
    return choices;
}

} // namespace

SearchFilterBar::SearchFilterBar(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(12);
    m_platform = addPicker(*row, tr("Platform"), 160, textChoices(SearchFilter::platformChoices()), this);
    m_era = addPicker(*row, tr("Era"), 160, textChoices(SearchFilter::eraChoices()), this);
    QList<std::pair<QString, QVariant>> scores;
    for (const SearchFilter::ScoreChoice& choice : SearchFilter::scoreChoices())
        scores.append({choice.label, choice.minimum});
    // Score items show a label but carry the minimum as data, which the activation handler reads
    // back as a qint64.
    m_score = addPicker(*row, tr("Min Score"), 140, scores, this);
    // The stretch after the pickers pushes Reset to the right end of the row.
    row->addStretch(1);

    m_reset = new QPushButton(tr("Reset"), this);
    m_reset->setFlat(true);
    m_reset->setAutoDefault(false);
    m_reset->setCursor(Qt::PointingHandCursor);
    m_reset->setFont(SheetStyle::caption(font()));
    QPalette palette = m_reset->palette();
    palette.setColor(QPalette::ButtonText, SheetStyle::secondary(this->palette()));
    m_reset->setPalette(palette);
    row->addWidget(m_reset);

    // activated fires only on a user choice, not on setCurrentIndex, so setFilter never triggers
    // these handlers and cannot loop back into edit.
    connect(m_platform, &QComboBox::activated, this, [this](int index) {
        SearchFilter filter = m_filter;
        filter.platform = m_platform->itemText(index);
        edit(filter);
    });
    connect(m_era, &QComboBox::activated, this, [this](int index) {
        SearchFilter filter = m_filter;
        filter.era = m_era->itemText(index);
        edit(filter);
    });
    connect(m_score, &QComboBox::activated, this, [this](int index) {
        SearchFilter filter = m_filter;
        filter.minMetascore = m_score->itemData(index).toLongLong();
        edit(filter);
    });
    connect(m_reset, &QPushButton::clicked, this, [this] { edit(SearchFilter()); });
    // Starts from the default filter, which leaves Reset hidden.
    setFilter(SearchFilter());
}

void SearchFilterBar::setFilter(const SearchFilter& filter)
{
    m_filter = filter;
    // findText returns -1 for a text that is not a choice, and index -1 leaves the box showing
    // nothing.
    m_platform->setCurrentIndex(m_platform->findText(filter.platform));
    m_era->setCurrentIndex(m_era->findText(filter.era));
    // Matches the stored qint64 minimum, so a filter whose minimum is not among the choices shows
    // an empty box.
    m_score->setCurrentIndex(m_score->findData(filter.minMetascore));
    m_reset->setVisible(filter.hasActiveFilters());
}

void SearchFilterBar::edit(const SearchFilter& filter)
{
    setFilter(filter);
    // Emitted after the bar already shows the new filter, so listeners that read filter() see the
    // edited value.
    Q_EMIT filterEdited(filter);
}

void SearchFilterBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()), CornerRadius, CornerRadius);
    // The background is a rounded rect filled with the palette's Base colour at 60% opacity;
    // nothing else is drawn, because child widgets paint themselves.
    painter.fillPath(background, SheetStyle::withOpacity(palette().color(QPalette::Base), 0.6));
}
