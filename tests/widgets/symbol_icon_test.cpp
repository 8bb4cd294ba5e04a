#include "widgets/symbol_image.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

const QList<SymbolLayer> Layers{{QIcon::Normal, QColor(20, 90, 200)}, {QIcon::Selected, Qt::white}};

// The icon as it was when both copies were drawn up front: what the icon must still show.
QIcon drawnUpFront(const QString& name, qreal size)
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0})
        for (const SymbolLayer& layer : Layers)
            icon.addPixmap(symbolImage(name, layer.color, size, ratio), layer.mode);
    return icon;
}

QImage painted(const QIcon& icon, qreal ratio, const QSize& size, QIcon::Mode mode)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(0, 0), size), Qt::AlignCenter, mode);
    return image;
}

} // namespace

// Whatever is asked first, at whatever size, ratio and mode, the icon answers as the one
// with every copy drawn: also when an ordinary request came first (a window moved from an
// ordinary to a double-density screen).
TEST(SymbolIcon, AnswersAsIfEveryCopyWereDrawnUpFront)
{
    const QString name = QStringLiteral("gear");
    const QIcon reference = drawnUpFront(name, 16);
    for (const bool ordinaryFirst : {false, true})
        for (const int size : {8, 16, 20, 32})
            for (const qreal ratio : {1.0, 1.5, 2.0, 3.0})
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                    SCOPED_TRACE(testing::Message() << "size " << size << " ratio " << ratio << " mode " << mode
                                                    << (ordinaryFirst ? " after an ordinary request" : ""));
                    const QIcon icon = symbolIcon(name, Layers, 16);
                    if (ordinaryFirst)
                        icon.pixmap(QSize(16, 16), 1.0, mode);
                    const QPixmap expected = reference.pixmap(QSize(size, size), ratio, mode);
                    const QPixmap actual = icon.pixmap(QSize(size, size), ratio, mode);
                    EXPECT_EQ(actual.devicePixelRatio(), expected.devicePixelRatio());
                    EXPECT_EQ(actual.toImage(), expected.toImage());
                    EXPECT_EQ(icon.actualSize(QSize(size, size), mode), reference.actualSize(QSize(size, size), mode));
                    EXPECT_EQ(painted(icon, ratio, QSize(size, size), mode),
                              painted(reference, ratio, QSize(size, size), mode));
                }
    EXPECT_EQ(symbolIcon(name, Layers, 16).availableSizes(QIcon::Selected), reference.availableSizes(QIcon::Selected));
}

TEST(SymbolIcon, AnUnknownNameIsANullIcon)
{
    EXPECT_TRUE(symbolIcon(QStringLiteral("no.such.symbol"), Qt::black, 16).isNull());
    EXPECT_FALSE(symbolIcon(QStringLiteral("gear"), Qt::black, 16).isNull());
}
