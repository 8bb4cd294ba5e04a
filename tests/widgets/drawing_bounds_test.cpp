#include <gtest/gtest.h>

#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Ink that only reaches a pixel outside the box by anti-aliasing a shape that ends on
// the edge stays below this.
constexpr int FaintAlpha = 8;

// How far, in the drawing's own units, its ink reaches past each edge of its view box
// (left, top, right, bottom); zeros when it stays inside. Drawn into a view box widened by
// a margin, so what a renderer would cut at the edge shows up.
QList<double> overflow(const QString& path)
{
    QSvgRenderer renderer(path);
    const QRectF box = renderer.viewBoxF();
    const double margin = std::max(box.width(), box.height()) / 4;
    const double scale = 512 / std::max(box.width(), box.height());
    renderer.setViewBox(box.adjusted(-margin, -margin, margin, margin));
    QImage image(QSize(int((box.width() + 2 * margin) * scale), int((box.height() + 2 * margin) * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();

    const QRect inside(int(margin * scale), int(margin * scale), int(box.width() * scale), int(box.height() * scale));
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > FaintAlpha)
                ink |= QRect(x, y, 1, 1);
    if (ink.isNull())
        return {0, 0, 0, 0};
    return {std::max(0, inside.left() - ink.left()) / scale, std::max(0, inside.top() - ink.top()) / scale,
            std::max(0, ink.right() - inside.right()) / scale, std::max(0, ink.bottom() - inside.bottom()) / scale};
}

} // namespace

// A drawing cut by its view box loses its outline where it reaches past it: a goose's
// beak shows flat.
TEST(Drawings, EveryDrawingStaysInsideItsViewBox)
{
    int drawings = 0;
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        ++drawings;
        EXPECT_EQ(overflow(path), QList<double>({0, 0, 0, 0})) << path.toStdString() << " (left, top, right, bottom)";
    }
    EXPECT_GT(drawings, 100);
}
