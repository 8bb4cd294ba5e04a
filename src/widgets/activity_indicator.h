#pragma once

#include <QTimer>
#include <QWidget>

// A spinning activity indicator with a label under it, centred in the space it is given
// ("Searching..."). It turns only while it is shown.
class ActivityIndicator : public QWidget
{
    Q_OBJECT

public:
    // How the spinner and its label are drawn: by default a spinner of radius 11 with the
    // label in the body font, 8 pixels under it.
    struct Appearance
    {
        qreal spinnerRadius = 11;
        int labelGap = 8;
        bool headlineLabel = false;
    };

    explicit ActivityIndicator(const QString& label, QWidget* parent = nullptr);
    ActivityIndicator(const QString& label, Appearance appearance, QWidget* parent = nullptr);

    QString label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString m_label;
    Appearance m_appearance;
    QTimer m_timer;
    int m_phase = 0;
};
