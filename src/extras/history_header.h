#pragma once

#include <QWidget>

class QLabel;

// The top of the history sheet on its purple-to-blue gradient: the symbols and the title,
// the day, and the "Did You Know?" card with its fun fact and the button for another.
class HistoryHeader : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryHeader(QWidget* parent = nullptr);

    void setDateText(const QString& text);
    void setFact(const QString& fact);
    QString fact() const;

Q_SIGNALS:
    void anotherFactRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_date;
    QLabel* m_fact;
};
