#pragma once

#include <QPersistentModelIndex>
#include <QRect>
#include <QStyledItemDelegate>

class QAbstractItemView;
class SearchResultsModel;

// Paints the rows of a search result list and turns clicks on their buttons into
// signals: the custom row (symbol, "Add Custom: …", "Create") and a result row
// (thumbnail or a spinner while it is missing, name, info button, then the "Added"
// mark, or the in-library badge and the action button, or the button alone).
// The add-game and fix-match sheets share it; they differ only in the action's title
// and in whether a result's release date shows under its name.
class SearchResultDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    struct Appearance
    {
        QString actionTitle = QStringLiteral("Add");
        bool showsReleaseLine = false;
    };

    // Where the parts of a row lie; empty rects for parts the row doesn't have.
    struct RowLayout
    {
        QRect thumbnail; // also the custom row's symbol
        QRect text;
        QRect info;
        QRect addedMark;
        QRect badge;
        QRect button; // "Add"/"Select", or the custom row's "Create"
    };

    static constexpr int RowHeight = 47;

    SearchResultDelegate(const SearchResultsModel& model, QAbstractItemView& view, Appearance appearance);

    RowLayout layoutRow(const QRect& rowRect, int row) const;
    // The spinners of missing thumbnails turn with this.
    void setSpinnerPhase(int phase) { m_spinnerPhase = phase; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

Q_SIGNALS:
    void actionClicked(int row);
    void createClicked();
    void infoClicked(int row);

private:
    enum class Part { None, Info, Button };
    Part partAt(const RowLayout& layout, const QPoint& position) const;
    QString buttonTitle(int row) const;
    QSize buttonSize(const QString& title) const;
    void paintButton(QPainter& painter, const QRect& rect, const QString& title, bool pressed) const;
    void paintCustomRow(QPainter& painter, const RowLayout& layout) const;
    void paintResultRow(QPainter& painter, const RowLayout& layout, int row) const;

    const SearchResultsModel& m_model;
    QAbstractItemView& m_view;
    Appearance m_appearance;
    int m_spinnerPhase = 0;
    QPersistentModelIndex m_pressedIndex;
    Part m_pressedPart = Part::None;
};
