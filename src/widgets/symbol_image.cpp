#include "widgets/symbol_image.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

QString symbolPath(const QString& name)
{
    return QStringLiteral(":/icons/symbols/%1.svg").arg(name);
}

} // namespace

QPixmap symbolImage(const QString& name, const QColor& color, qreal size, qreal devicePixelRatio)
{
    // Drawn once per name, colour, size and ratio: the toolbar and the sidebar ask for the
    // same symbols each time they are rebuilt.
    const QString key = QStringLiteral("symbol:%1:%2:%3:%4")
                            .arg(name, QString::number(color.rgba(), 16), QString::number(size),
                                 QString::number(devicePixelRatio));
    QPixmap kept;
    if (QPixmapCache::find(key, &kept))
        return kept;
    const int pixels = int(std::ceil(size * devicePixelRatio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!paintSymbol(painter, name, QRectF(0, 0, pixels, pixels), color))
        return {};
    painter.end();
    image.setDevicePixelRatio(devicePixelRatio);
    kept = QPixmap::fromImage(image);
    QPixmapCache::insert(key, kept);
    return kept;
}

namespace {

// A symbol's icon that draws each copy (ordinary, double density) only when something
// first asks for it: on an ordinary screen the double copy is never shown, and the
// toolbar and sidebar make dozens of icons before the first frame, some of them only to
// be remade when the palette settles. Every answer comes from a plain pixmap icon holding
// the copies drawn so far; a request draws what an icon with both copies would answer it
// from before it is answered, so the icon answers exactly as one drawn up front.
class SymbolIconEngine final : public QIconEngine
{
public:
    SymbolIconEngine(QString name, QList<SymbolLayer> layers, qreal size)
        : m_name(std::move(name)), m_layers(std::move(layers)), m_size(size)
    {
    }

    QIconEngine* clone() const override { return new SymbolIconEngine(*this); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        drawFor(size, scale);
        // Asking the held icon at the same ratio hands the same request to its engine;
        // the size round-trips exactly for any ratio of 1 or more.
        if (!(scale > 1.0))
            return m_drawn.pixmap(size, 1.0, mode, state);
        return m_drawn.pixmap(QSize(qRound(size.width() / scale), qRound(size.height() / scale)), scale, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        draw(1.0);
        draw(2.0);
        return m_drawn.availableSizes(mode, state);
    }

private:
    // The ordinary copy answers alone only a request at a ratio of 1 that it covers.
    void drawFor(const QSize& size, qreal scale)
    {
        draw(1.0);
        const int ordinary = int(std::ceil(m_size));
        if (scale > 1.0 || qint64(size.width()) * size.height() > qint64(ordinary) * ordinary)
            draw(2.0);
    }

    void draw(qreal ratio)
    {
        bool& drawn = ratio > 1.0 ? m_doubleDrawn : m_ordinaryDrawn;
        if (drawn)
            return;
        drawn = true;
        for (const SymbolLayer& layer : std::as_const(m_layers))
            m_drawn.addPixmap(symbolImage(m_name, layer.color, m_size, ratio), layer.mode);
    }

    QString m_name;
    QList<SymbolLayer> m_layers;
    qreal m_size;
    QIcon m_drawn;
    bool m_ordinaryDrawn = false;
    bool m_doubleDrawn = false;
};

} // namespace

QIcon symbolIcon(const QString& name, const QList<SymbolLayer>& layers, qreal size)
{
    // An unknown name stays a null icon, as callers may test for.
    if (layers.isEmpty() || !QFile::exists(symbolPath(name)))
        return {};
    return QIcon(new SymbolIconEngine(name, layers, size));
}

QIcon symbolIcon(const QString& name, const QColor& color, qreal size)
{
    return symbolIcon(name, {{QIcon::Normal, color}}, size);
}

QIcon symbolIcon(const QString& name, const QPalette& palette, QPalette::ColorRole role, qreal size)
{
    return symbolIcon(name,
                      {{QIcon::Normal, palette.color(QPalette::Active, role)},
                       {QIcon::Disabled, palette.color(QPalette::Disabled, role)}},
                      size);
}

namespace {

std::unique_ptr<QSvgRenderer> symbolRenderer(const QString& name, const QColor& color)
{
    QFile file(symbolPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // The drawings are black and use no other colour, so recolouring their text keeps
    // them vector shapes.
    QByteArray svg = file.readAll();
    svg.replace("#000", color.name(QColor::HexRgb).toLatin1());
    auto renderer = std::make_unique<QSvgRenderer>(svg);
    return renderer->isValid() ? std::move(renderer) : nullptr;
}

} // namespace

bool paintSymbol(QPainter& painter, const QString& name, const QRectF& frame, const QColor& color)
{
    const std::unique_ptr<QSvgRenderer> renderer = symbolRenderer(name, color);
    if (!renderer)
        return false;
    if (color.alpha() == 255) {
        renderer->render(&painter, frame);
        return true;
    }
    // A translucent symbol is drawn whole first and then faded, so where its strokes and
    // fills overlap they don't darken each other. Drawn sharper than the device needs,
    // so it stays crisp on a page whose units are points.
    const qreal scale = std::max(4.0, std::hypot(painter.deviceTransform().m11(), painter.deviceTransform().m12()));
    QImage layer(std::max(1, int(std::ceil(frame.width() * scale))), std::max(1, int(std::ceil(frame.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter layerPainter(&layer);
    layerPainter.setRenderHint(QPainter::Antialiasing);
    renderer->render(&layerPainter);
    layerPainter.end();
    painter.save();
    painter.setOpacity(painter.opacity() * color.alphaF());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(frame, layer);
    painter.restore();
    return true;
}
