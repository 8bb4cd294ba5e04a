#pragma once

#include <QWidget>

class QVBoxLayout;

// Notices at the top of the window's content (the rate-limit banner, a save-failure
// warning), stacked in the order they were added and spanning the parent's width, from
// `top` down. The host is only as tall as its visible notices: hidden ones take no space,
// and with none visible it covers nothing.
class NoticeHost : public QWidget
{
    Q_OBJECT

public:
    explicit NoticeHost(QWidget* parent);

    // Takes ownership; the notice shows or hides itself.
    void addNotice(QWidget* notice);
    void setTop(int top);

Q_SIGNALS:
    // A notice was shown or hidden, or the notices' height changed with the width.
    void heightChanged();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitToParent();

    QVBoxLayout* m_layout;
    int m_top = 0;
};
