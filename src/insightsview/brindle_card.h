#pragma once

#include "insightsview/rounded_panel.h"

#include <QAbstractButton>

#include <functional>

class BrindleCardBadge;
class FittingLabel;
class QGraphicsOpacityEffect;
class QLabel;
class SpringAnimation;

// The small round button of a card's action: a symbol on a faint disc, a pointing hand
// over it.
class BrindleCardActionButton : public QAbstractButton
{
    Q_OBJECT

public:
    BrindleCardActionButton(const QString& symbol, QWidget* parent = nullptr);

    QString symbol() const { return m_symbol; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
};

// A card of the insights tabs: a badge of its symbol in its colour beside its title (and
// an action button when it has one), a large figure on one line that shrinks to 80 %
// before it is cut, and a sentence under it, cut with an ellipsis past a few lines (a
// game's title in it may be of any length). Outlined in its colour, as tall as its row
// and never below 140.
class BrindleCard : public RoundedPanel
{
    Q_OBJECT

public:
    static constexpr int MinimumHeight = 140;
    // Every sentence of the facts fits in fewer, even in a narrow window.
    static constexpr int DescriptionLineLimit = 4;

    BrindleCard(const QString& icon, const QColor& color, const QString& title, const QString& bigStat,
                const QString& description, const QString& actionIcon = {}, std::function<void()> action = {},
                QWidget* parent = nullptr);

    // Shows other content in place of the present, fading it in with a spring when asked.
    void setContent(const QString& icon, const QColor& color, const QString& title, const QString& bigStat,
                    const QString& description, bool animated);

    QString icon() const { return m_icon; }
    QColor color() const { return m_color; }
    QString title() const;
    QString bigStat() const;
    QString description() const;
    FittingLabel* bigStatLabel() const { return m_bigStat; }
    FittingLabel* descriptionLabel() const { return m_description; }
    // Null without an action.
    BrindleCardActionButton* actionButton() const { return m_actionButton; }

private:
    void fadeIn();

    QString m_icon;
    QColor m_color;
    QWidget* m_content;
    BrindleCardBadge* m_badge;
    QLabel* m_title;
    FittingLabel* m_bigStat;
    FittingLabel* m_description;
    BrindleCardActionButton* m_actionButton = nullptr;
    QGraphicsOpacityEffect* m_fade = nullptr;
    SpringAnimation* m_fadeAnimation = nullptr;
};
