#pragma once

#include <QWidget>

class QVariantAnimation;

// A small spinning arc that says "working, no telling how long". It turns only while
// shown.
class BusyIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit BusyIndicator(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {Side, Side}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static constexpr int Side = 14;

    QVariantAnimation* m_rotation;
};
