#pragma once

#include <QDialog>

class ContentViewState;
class ModelContext;
class PerfectGameRankingModel;
class QListView;

// "Rank Perfect Games": the games rated 100 in a list whose rows the user drags into
// the order of "THE GREAT EIGHT", or a line saying there are none. Every drag is written
// and saved at once; "Done" only closes the sheet.
class RankingSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* Caption =
        "Drag rows up or down to set the order for your 'Great Eight' on the infographic.";

    explicit RankingSheet(ModelContext& context, QWidget* parent = nullptr);

    PerfectGameRankingModel* model() const { return m_model; }
    QListView* list() const { return m_list; }

private:
    PerfectGameRankingModel* m_model;
    QListView* m_list;
};

// The sheet over the window's library, window-modal, deleting itself when closed.
RankingSheet* makeRankingSheet(QWidget* parent, ContentViewState& state);
