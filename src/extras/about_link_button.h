#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>

class SpringAnimation;

// One link row of the About window: a symbol, a title and an outgoing arrow on a
// rounded tile that fills with the row's colour while the pointer is over it.
class AboutLinkButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(qreal hoverProgress READ hoverProgress WRITE setHoverProgress)

public:
    // The space the row keeps free around its tile for growing while hovered.
    static constexpr int GrowthRoomX = 4;
    static constexpr int GrowthRoomY = 1;

    AboutLinkButton(QString icon, const QString& title, QColor color, std::function<void()> action,
                    QWidget* parent = nullptr);

    bool isHovering() const { return m_isHovering; }
    // 0 at rest, 1 fully hovered; the spring may swing a little past either.
    qreal hoverProgress() const { return m_hoverProgress; }
    void setHoverProgress(qreal progress);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void setHovering(bool hovering);

    QString m_icon;
    QColor m_color;
    bool m_isHovering = false;
    bool m_showsFocus = false; // only when reached with the keyboard
    qreal m_hoverProgress = 0;
    SpringAnimation* m_hoverAnimation;
};
