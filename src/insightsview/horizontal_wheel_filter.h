#pragma once

#include <QObject>

// Lets a mouse wheel scroll a long line sideways: over the watched view, a wheel turn
// that is more vertical than horizontal is delivered as a horizontal one of the same
// size and sign in its place. Every other event passes unchanged.
class HorizontalWheelFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
