#pragma once

#include <QAbstractButton>

// One of the two view buttons around the search field: a symbol in a 28-pixel frame,
// in the accent colour on a faint accent circle while its view is the current one.
class ViewModeButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int Side = 28;

    // `symbol` names the drawing; `text` names the view for tooltips and accessibility.
    ViewModeButton(const QString& symbol, const QString& text, QWidget* parent = nullptr);

    bool isCurrent() const { return m_isCurrent; }
    void setCurrent(bool current);

    QSize sizeHint() const override { return {Side, Side}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    bool m_isCurrent = false;
};
