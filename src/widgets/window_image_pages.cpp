#include "widgets/window_image_pages.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

void mapPages(const QImage& image)
{
    const auto pageSize = uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<uintptr_t>(image.constBits()) & ~(pageSize - 1);
    const auto end = reinterpret_cast<uintptr_t>(image.constBits()) + uintptr_t(image.sizeInBytes());
    // A system without the request (Linux before 5.14) hands the pages out as they are
    // painted, as it always did.
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
}

class FirstExposure : public QObject
{
public:
    explicit FirstExposure(QWidget& window)
        : QObject(&window)
        , m_window(window)
    {
        window.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Expose || m_done)
            return false;
        m_done = true;
        // The window's painting sizes its image the same way and keeps one that fits.
        // The image is handed out only while painting (scaled screens wrap it then), so
        // this paints nothing for a moment to reach it.
        if (QBackingStore* store = m_window.backingStore()) {
            store->resize(m_window.size());
            store->beginPaint(QRegion());
            QPaintDevice* device = store->paintDevice();
            if (device && device->devType() == QInternal::Image)
                mapPages(*static_cast<QImage*>(device));
            store->endPaint();
        }
        deleteLater();
        return false;
    }

private:
    QWidget& m_window;
    bool m_done = false;
};

} // namespace

void mapWindowImageAtFirstExposure(QWidget& window)
{
    if (window.windowHandle())
        new FirstExposure(window);
}
