#pragma once

class QWidget;

// Gives a message box that is about to show the width its title and texts need; the box
// then sizes itself to that as it shows. Left alone, a box is only as wide as its main
// text: a short main text over a sentence of informative text wraps the sentence into a
// column a few words wide, and the window manager cuts a title longer than that short,
// Qt's allowance for the frame's buttons being too small. Here the title gets room
// between the buttons on either side of it, and the informative text the width it reads
// well at (one line when short, lines of a comfortable length when long), within `room`,
// the width the box's window may take. Any other window is left as it is.
void giveMessageBoxRoom(QWidget& window, int room);
