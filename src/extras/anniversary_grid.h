#pragma once

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QWidget>

class BrindleImageCache;

// The "From Your Library" cards, painted by one widget since a large library has about a
// hundred of them a day: as many columns as fit at 120 points or more, filled row by row,
// rows as tall as their tallest card. A card is its cover (the grey 2:3 placeholder while
// there is no picture), its "N Years Ago" badge and its title in at most two lines.
// Covers load through the shared image cache when their card is first painted.
class AnniversaryGrid : public QWidget
{
    Q_OBJECT

public:
    struct Card
    {
        QUuid id;
        QString title;
        QString coverURL; // "#custom" already removed
        int years = 1;
    };

    static constexpr int MinimumCellWidth = 120;
    static constexpr int ColumnSpacing = 8;
    static constexpr int RowSpacing = 16;

    explicit AnniversaryGrid(BrindleImageCache& cache, QWidget* parent = nullptr);

    void setCards(QList<Card> cards);
    const QList<Card>& cards() const { return m_cards; }

    // Where each card stands at a width.
    QList<QRectF> cardRects(int width) const;
    // Whether the card shows its cover, as opposed to the placeholder.
    bool showsCover(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Cell
    {
        int columns = 1;
        qreal width = MinimumCellWidth;
    };
    Cell cellFor(int width) const;
    qreal coverHeight(const Card& card, qreal cellWidth) const;
    qreal cardHeight(const Card& card, qreal cellWidth) const;
    int badgeHeight() const;
    void paintCard(QPainter& painter, const Card& card, const QRectF& rect);
    void onImageLoaded(const QString& key, const QImage& image);
    void onImageFailed(const QString& key);

    BrindleImageCache& m_cache;
    QList<Card> m_cards;
    // Height over width of each cover seen, by URL; the cache keys still loading, with
    // their URL; and the URLs that failed, which keep their placeholder while the sheet
    // is open.
    QHash<QString, qreal> m_coverAspects;
    QHash<QString, QString> m_loading;
    QSet<QString> m_failed;
};
