#pragma once

#include <QWidget>

class QVariantAnimation;

// A small spinning arc that says "working, no telling how long". It turns only while
// shown.
class BusyIndicator : public QWidget
{
    Q_OBJECT

public:
    static constexpr int DefaultSide = 14;

    explicit BusyIndicator(QWidget* parent = nullptr, int side = DefaultSide);

    QSize sizeHint() const override { return {m_side, m_side}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_side;
    QVariantAnimation* m_rotation;
};
