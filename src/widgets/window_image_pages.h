#pragma once

class QWidget;

// A window's first frame writes its whole image, and the first write to each small page
// of it is a trip into the kernel: some 1,500 of them for a 1600x1000 window, each of
// them costly where the system runs in a virtual machine. Asked for together, the pages
// come in one trip. It is done as the shown `window` is first exposed, when its size is
// final (a window manager may have maximised it), right before that frame is painted.
void mapWindowImageAtFirstExposure(QWidget& window);
