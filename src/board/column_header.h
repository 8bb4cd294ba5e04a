#pragma once

#include <QString>
#include <QWidget>

class AnimatedValue;
class QToolButton;

// The 40-pixel head of an expanded column: the column's name, the count of its games
// that pass the search and filter on a rounded badge, and the gear button of the column
// menu at the trailing end.
class ColumnHeader : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Height = 40;

    explicit ColumnHeader(QWidget* parent = nullptr);

    void setName(const QString& name);
    QString name() const { return m_name; }
    // A new count fades in over the old one; until the header has been painted it shows
    // at once, so a window's first frame never counts up from zero.
    void setCount(int count);
    int count() const { return m_count; }
    bool isFadingCount() const;
    // The count is drawn in the accent colour while a search or filter is active.
    void setFilterActive(bool active);
    QToolButton* gearButton() const { return m_gear; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateGearIcon();

    QString m_name;
    int m_count = 0;
    int m_previousCount = 0;
    bool m_filterActive = false;
    bool m_hasPainted = false;
    AnimatedValue* m_countFade;
    QToolButton* m_gear;
};
