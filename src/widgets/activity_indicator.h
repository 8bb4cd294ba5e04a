#pragma once

#include <QTimer>
#include <QWidget>

// A spinning activity indicator with a label under it, centred in the space it is given
// ("Searching..."). It turns only while it is shown.
class ActivityIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit ActivityIndicator(const QString& label, QWidget* parent = nullptr);

    QString label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString m_label;
    QTimer m_timer;
    int m_phase = 0;
};
