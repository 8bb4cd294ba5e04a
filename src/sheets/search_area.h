#pragma once

#include "services/service_records.h"
#include "sheets/game_preview_popover.h"
#include "sheets/search_result_delegate.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

class ActivityIndicator;
class QCheckBox;
class QGraphicsOpacityEffect;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QVariantAnimation;
class RemotePictureLoader;
class SearchFilterBar;
class SearchResultsModel;
class SearchSession;

// The body of a search sheet: the search row (field, "Filters", the "RAWG" toggle), the
// filter bar, a divider and the result area, which shows "Searching..." while there is
// nothing to list and the result list otherwise. It also keeps which result's preview
// is open: one at a time, another row's info button switches it, the same one closes it.
//
// The area shows and edits the session and the rows it is given; what the action and
// "Create" buttons do is up to the sheet, through the two signals.
class SearchArea : public QWidget
{
    Q_OBJECT

public:
    struct Appearance
    {
        QString placeholder = QStringLiteral("Search game...");
        SearchResultDelegate::Appearance rows;
    };

    static constexpr int FilterAnimationMs = 220;

    SearchArea(SearchSession& session, SearchResultsModel& results, RemotePictureLoader& pictures,
               Appearance appearance, QWidget* parent = nullptr);
    ~SearchArea() override;

    QLineEdit* searchField() const { return m_searchField; }
    QPushButton* filterButton() const { return m_filterButton; }
    QCheckBox* rawgToggle() const { return m_rawgToggle; }
    SearchFilterBar* filterBar() const { return m_filterBar; }
    QListView* resultList() const { return m_list; }
    SearchResultDelegate* rowDelegate() const { return m_delegate; }

    // The filter bar comes in from the top and fades in, and leaves the same way.
    bool showsFilters() const { return m_showsFilters; }
    void setShowsFilters(bool shows);
    // The result area shows "Searching..." rather than the list.
    bool showsSearching() const;
    // The line under the search row that says why the last search could not run.
    QLabel* problemLine() const { return m_problem; }
    // The sheet's own work ("Applying...") in place of the whole result area while a
    // label is set: no row can be used meanwhile. Without one the area is given back.
    void setWorkInProgress(const std::optional<QString>& label);
    bool showsWorkInProgress() const;

    std::optional<qint64> previewedGameID() const { return m_previewedGameID; }
    void setPreviewedGameID(std::optional<qint64> id);
    GamePreviewPopover* preview() const { return m_preview; }

Q_SIGNALS:
    // The action button ("Add", "Select") of a result row.
    void actionRequested(const RAWGGameItem& result);
    // "Create" in the custom row.
    void customRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeSearchRow();
    void updateFilterButton();
    void updateResultArea();
    void setFilterReveal(qreal reveal);
    void turnSpinners();
    void closeVanishedPreview();
    void previewPressedOutside(const QPoint& globalPosition);

    SearchSession& m_session;
    SearchResultsModel& m_results;
    RemotePictureLoader& m_pictures;

    QLineEdit* m_searchField = nullptr;
    QPushButton* m_filterButton = nullptr;
    QCheckBox* m_rawgToggle = nullptr;
    QLabel* m_problem = nullptr;
    SearchFilterBar* m_filterBar = nullptr;
    QGraphicsOpacityEffect* m_filterBarOpacity = nullptr;
    QVariantAnimation* m_filterAnimation = nullptr;
    bool m_showsFilters = false;
    QStackedWidget* m_resultArea = nullptr;
    ActivityIndicator* m_searching = nullptr;
    ActivityIndicator* m_work = nullptr;
    QListView* m_list = nullptr;
    SearchResultDelegate* m_delegate = nullptr;
    QTimer m_spinnerTimer;
    int m_spinnerPhase = 0;

    std::optional<qint64> m_previewedGameID;
    QPointer<GamePreviewPopover> m_preview;
};
