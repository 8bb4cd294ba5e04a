#pragma once

#include <QWidget>

class QVBoxLayout;

// Notices (the rate-limit banner, a save-failure warning) laid over the top of the
// window's content, stacked in the order they were added and spanning its width. The
// host is only as tall as its visible notices: hidden ones take no space, and with none
// visible it covers nothing.
class NoticeHost : public QWidget
{
    Q_OBJECT

public:
    explicit NoticeHost(QWidget* parent);

    // Takes ownership; the notice shows or hides itself.
    void addNotice(QWidget* notice);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitToParent();

    QVBoxLayout* m_layout;
};
