#pragma once

#include "mainwindow/key_monitor.h"

#include <QObject>

class KonamiKeyBuffer;
class KonamiShow;
class QWidget;

// Watches every key pressed in the program, once per press at its window, for the key
// sequence that starts the march. In Fun Mode, keys typed outside text fields are
// recorded; Escape during a march ends it and goes no further. Every other key goes on
// as usual, also the ones that complete the sequence. While a modal window (a sheet, an
// alert) is open it lets every key pass untouched. Destroying the monitor removes it.
class KonamiKeyMonitor : public QObject, public KeyMonitor
{
    Q_OBJECT

public:
    KonamiKeyMonitor(KonamiShow& show, KonamiKeyBuffer& buffer);
    ~KonamiKeyMonitor() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KonamiShow& m_show;
    KonamiKeyBuffer& m_buffer;
};

// Whether keys typed into `focus` are text: a line edit, a text editor or a spin box.
bool isTypingText(const QWidget* focus);
