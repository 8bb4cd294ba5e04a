#pragma once

#include <QDate>
#include <QDateTime>
#include <QDialog>

#include <functional>

class AnniversaryGrid;
class BrindleImageCache;
class ContentViewState;
class EmptyDayPicture;
class HistoryHeader;
class QScrollArea;
class QVBoxLayout;

// The "Today in Gaming History" sheet: the day's fun fact, the library's games and the
// consoles released on this day in earlier years, and the day's facts. It follows the
// library while it is open and writes only the setting "showHistoryOnStartup".
class TodayInHistorySheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr QSize SheetSize{480, 800};
    using Now = std::function<QDateTime()>;

    // Shows `firstFact` in the "Did You Know?" card. `now` gives the current moment,
    // whose local day the sheet shows.
    TodayInHistorySheet(ContentViewState& state, const QString& firstFact, QWidget* parent = nullptr,
                        Now now = &QDateTime::currentDateTime, BrindleImageCache* cache = nullptr);

    QString funFact() const;
    // Draws a new fact over the whole table; it may be the one shown.
    void showAnotherFact();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildContent(BrindleImageCache& covers);
    QWidget* buildFooter();
    void refresh();
    void refreshDayRows(const QDateTime& now);
    void placeEmptyDayPicture();
    bool textEndsAboveEmptyDayPicture() const;

    ContentViewState& m_state;
    Now m_now;
    QDate m_rowsDay;
    bool m_dayHasRows = false;
    bool m_dayIsEmpty = false;

    HistoryHeader* m_header;
    QScrollArea* m_scroll;
    AnniversaryGrid* m_grid;
    QWidget* m_libraryEmpty;
    QVBoxLayout* m_launchRows;
    QWidget* m_launchesEmpty;
    QVBoxLayout* m_factRows;
    QWidget* m_factsEmpty;
    EmptyDayPicture* m_emptyDayPicture;
};

// A new sheet with a freshly drawn fact, window-modal over `parent`.
TodayInHistorySheet* makeTodayInHistorySheet(QWidget* parent, ContentViewState& state);
