#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

class LeaderboardModel;

// Paints a ranked row of a Top 100 list: the rank ("#1"), the cover (46 × 69, filled and
// cut to rounded corners, grey while it has no picture), a trophy for a game in a column
// named "Completed", the title on one line and the score badge at the right edge, then a
// divider. In "My Top 100" the badge is a rating field 40 wide, edited in place.
class LeaderboardRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int CoverWidth = 46;
    static constexpr int CoverHeight = 69;
    static constexpr int FieldWidth = 40;

    // Where the parts of a row stand.
    struct Parts
    {
        QRect rank;
        QRect cover;
        QRect trophy; // empty without a trophy
        QRect title;  // as wide as the shown (perhaps elided) title
        QRect badge;
        QString titleText;
    };

    LeaderboardRowDelegate(LeaderboardModel& model, QObject* parent = nullptr);

    Parts parts(int row, const QRect& rowRect, const QFont& font) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

private:
    // As wide as the widest rank a list can show ("#100") in the rank's font.
    int rankWidth(const QFont& font) const;

    LeaderboardModel& m_model;
    // The row whose rating field is open: its badge shows the field's text, not its own.
    mutable QPersistentModelIndex m_editing;
    mutable QFont m_rankWidthFont;
    mutable int m_rankWidth = -1;
};
