#pragma once

class QMenu;

// Lets a menu that may hold more entries than the screen does (one per column, of
// thousands) scroll instead of spreading into columns past the screen's edge: it stays no
// taller than the screen, and every entry is reached with the wheel, the arrow keys or
// the arrows at its ends.
void letMenuScroll(QMenu& menu);
