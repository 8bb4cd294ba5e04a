/*
 * Builds the inspector's header row and wires each control to GameDetailsPanelState. The back
 * button follows the window's return-to-insights flag. The preset segments write the saved width
 * and are re-checked from that width whenever it changes. The add menu hands the chosen media kind
 * to addCustomMedia. Fix match, refresh and close only set state flags or call the state. The
 * refresh symbol turns under one looping animation while the state reports a refresh, and a second
 * animation eases it back upright when the refresh ends. Both followRefreshing and showPresetOf
 * run once during construction, so the row starts out matching the current state.
 */
#include "inspector/inspector_header_row.h"

#include "inspector/game_details_panel_state.h"
#include "inspector/inspector_field_style.h"
#include "inspector/inspector_preset.h"
#include "mainwindow/content_view_state.h"
#include "widgets/sheet_style.h"
#include "widgets/symbol_button.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVariantAnimation>

namespace {

// Spacing between the back button and the preset picker. The four trailing controls sit in their
// own nested layout, spaced by ControlSpacing.
constexpr int ItemSpacing = 12;
constexpr int ControlSpacing = 14;
constexpr qreal SymbolSize = 18;
constexpr qreal BackSymbolSize = 22;
// How long the symbol takes to ease back to zero degrees after a refresh, from whatever angle the
// spin had reached.
constexpr int SettleMs = 350;

} // namespace

InspectorHeaderRow::InspectorHeaderRow(GameDetailsPanelState& state, const InspectorEnvironment& environment,
                                       QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_back(new SymbolButton(QStringLiteral("chevron.backward.circle.fill"), BackSymbolSize, SheetStyle::accent, this))
    , m_presetGroup(new QButtonGroup(this))
    , m_add(new SymbolButton(QStringLiteral("photo.badge.plus"), SymbolSize, SheetStyle::accent, this))
    , m_addMenu(new QMenu(this))
    , m_fixMatch(new SymbolButton(QStringLiteral("wand.and.stars"), SymbolSize, SheetStyle::accent, this))
    , m_refresh(new SymbolButton(QStringLiteral("arrow.clockwise.circle.fill"), SymbolSize, SheetStyle::accent, this))
    , m_close(new SymbolButton(QStringLiteral("xmark.circle.fill"), SymbolSize,
                               [](const QPalette&) { return SheetStyle::withOpacity(InspectorFieldStyle::gray(), 0.7); },
                               this))
    , m_spin(new QVariantAnimation(this))
    , m_settle(new QVariantAnimation(this))
{
    setFixedHeight(Height);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(ItemSpacing);
    layout->addWidget(m_back);
    layout->addWidget(makePresetPicker());
    layout->addStretch();
    auto* controls = new QHBoxLayout;
    controls->setSpacing(ControlSpacing);
    for (SymbolButton* control : {m_add, m_fixMatch, m_refresh, m_close})
        controls->addWidget(control);
    layout->addLayout(controls);

    m_back->setToolTip(QStringLiteral("Back to Insights"));
    // The controls show only their symbols; the tooltips say what they do.
    m_add->setToolTip(QStringLiteral("Add Custom Image"));
    m_fixMatch->setToolTip(QStringLiteral("Fix Match"));
    m_refresh->setToolTip(QStringLiteral("Refresh Metadata"));
    m_close->setToolTip(QStringLiteral("Close Inspector"));
    // Takes the window's current flag now; the connection below keeps it in step, passing the flag
    // straight to setVisible.
    m_back->setVisible(state.window().returnToInsights());
    connect(&state.window(), &ContentViewState::returnToInsightsChanged, m_back, &QWidget::setVisible);
    connect(m_back, &QAbstractButton::clicked, &state, &GameDetailsPanelState::goBackToInsights);

    // Each action's lambda captures its kind and a copy of the environment by value, so it still
    // works after the constructor returns.
    const struct
    {
        QString text;
        CustomMediaType kind;
    } entries[] = {
        {QStringLiteral("Add Custom Main Cover..."), CustomMediaType::MainCover},
        {QStringLiteral("Add Custom Vertical Cover..."), CustomMediaType::VerticalCover},
        {QStringLiteral("Add Personal Memory / Screenshot..."), CustomMediaType::Memory},
    };
    for (const auto& entry : entries) {
        connect(m_addMenu->addAction(entry.text), &QAction::triggered, this, [this, environment, kind = entry.kind] {
            addCustomMedia(m_state.game(), kind, m_state.undoManager(), environment, window());
        });
    }
    // The menu opens under the button: its bottom-left corner (0, height) is mapped to screen
    // coordinates.
    connect(m_add, &QAbstractButton::clicked, this, [this] { m_addMenu->popup(m_add->mapToGlobal(QPoint(0, m_add->height()))); });

    // The fix-match sheet comes from another part of the application; without it there
    // is nothing to open.
    m_fixMatch->setVisible(bool(environment.makeFixMatchSheet));
    connect(m_fixMatch, &QAbstractButton::clicked, this, [this] { m_state.setShowingFixMatchSheet(true); });

    connect(m_refresh, &QAbstractButton::clicked, this, [this] { m_state.setShowingRefreshConfirmation(true); });
    // One turn, from 0 to 360 degrees, every SpinMs (1000 ms); a loop count of -1 repeats until
    // stopped.
    m_spin->setStartValue(0.0);
    m_spin->setEndValue(360.0);
    m_spin->setDuration(SpinMs);
    m_spin->setLoopCount(-1);
    // Only the end value is fixed here; followRefreshing sets the start value to the angle at
    // which the spin stopped.
    m_settle->setEndValue(0.0);
    m_settle->setDuration(SettleMs);
    m_settle->setEasingCurve(QEasingCurve::InOutQuad);
    // Both animations drive the same rotation, so only one may run at a time; followRefreshing
    // stops one before starting the other.
    for (QVariantAnimation* animation : {m_spin, m_settle})
        connect(animation, &QVariantAnimation::valueChanged, m_refresh,
                [this](const QVariant& angle) { m_refresh->setRotation(angle.toReal()); });
    connect(&state, &GameDetailsPanelState::isRefreshingChanged, this, &InspectorHeaderRow::followRefreshing);
    // If a refresh is already running when the header is built, the symbol starts spinning at
    // once.
    followRefreshing(state.isRefreshing());

    connect(m_close, &QAbstractButton::clicked, &state, &GameDetailsPanelState::closePanel);
}

// The segments share one exclusive group. A click only writes the width to the state; the check
// marks then follow through savedPresetWidthChanged and showPresetOf, so a width set from
// elsewhere is shown the same way.
QWidget* InspectorHeaderRow::makePresetPicker()
{
    auto* picker = new QWidget(this);
    picker->setFixedWidth(PresetPickerWidth);
    auto* layout = new QHBoxLayout(picker);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (InspectorPresetSize preset : AllInspectorPresets) {
        auto* segment = new QPushButton(presetLabel(preset), picker);
        segment->setCheckable(true);
        segment->setFocusPolicy(Qt::TabFocus);
        segment->setFont(SheetStyle::subheadline(segment->font()));
        // With its size hint ignored, each segment takes an equal share of the fixed picker width,
        // whatever the length of its label.
        segment->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        m_presetGroup->addButton(segment);
        m_presets.append(segment);
        layout->addWidget(segment);
        connect(segment, &QAbstractButton::clicked, this,
                [this, preset] { m_state.setSavedPresetWidth(presetRawValue(preset)); });
    }
    showPresetOf(m_state.savedPresetWidth());
    connect(&m_state, &GameDetailsPanelState::savedPresetWidthChanged, this, &InspectorHeaderRow::showPresetOf);
    return picker;
}

// Presets are matched exactly: 520 checks Medium, while 500 checks nothing. m_presets was filled
// in AllInspectorPresets order, so index i pairs with preset i.
void InspectorHeaderRow::showPresetOf(double width)
{
    const std::optional<InspectorPresetSize> preset = presetFromRawValue(width);
    // An exclusive group keeps one button checked; let go of it to show none.
    m_presetGroup->setExclusive(false);
    for (qsizetype i = 0; i < m_presets.size(); ++i)
        m_presets[i]->setChecked(preset == AllInspectorPresets[size_t(i)]);
    m_presetGroup->setExclusive(true);
}

// While a refresh runs, the button is disabled and grey. When the refresh ends and the spin was
// running, the symbol eases from its current angle (say 270) down to 0 over 350 ms. The first call
// with false finds no running spin and animates nothing.
void InspectorHeaderRow::followRefreshing(bool refreshing)
{
    m_refresh->setEnabled(!refreshing);
    m_refresh->setTint(refreshing ? SymbolButton::Tint([](const QPalette&) { return InspectorFieldStyle::gray(); })
                                  : SymbolButton::Tint(SheetStyle::accent));
    if (refreshing) {
        m_settle->stop();
        m_spin->start();
    } else if (m_spin->state() == QAbstractAnimation::Running) {
        m_spin->stop();
        // The angle is read before the spin resets anything, so the settle starts exactly where
        // the spin stopped, with no jump.
        m_settle->setStartValue(m_refresh->rotation());
        m_settle->start();
    }
}
