#pragma once

#include <QLayout>

#include <array>

// A row of three parts: one at the leading edge, one at the trailing edge, and one
// centred on the whole row, not on the room between the other two. The centre part so
// keeps its place while the others grow or shrink; only when they would overlap it is
// it pushed aside, and squeezed down to its minimum width when even that is not enough.
// Each part is as wide as it asks and centred on the row's height.
class CentredRowLayout : public QLayout
{
    Q_OBJECT

public:
    enum Slot { Leading, Centre, Trailing };

    explicit CentredRowLayout(QWidget* parent = nullptr);
    ~CentredRowLayout() override;

    // Takes the widget into the slot; the row owns it through its parent.
    void setWidget(Slot slot, QWidget* widget);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    QSize totalSize(QSize (QLayoutItem::*size)() const) const;

    std::array<QLayoutItem*, 3> m_items{};
};
