#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QSize>
#include <QTextItem>

// A paint device that draws nothing and counts the characters of the texts drawn on it:
// painting a view on it tells whether the view hands a whole long text to the painter
// (which lays all of it out) or only what shows.
class DrawnTexts : public QPaintDevice
{
public:
    explicit DrawnTexts(QSize size)
        : m_size(size)
    {
    }

    qsizetype characters() const { return m_engine.characters; }

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return 1 << 24;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine()
            : QPaintEngine(AllFeatures)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override
        {
            characters += item.text().size();
        }
        Type type() const override { return User; }

        qsizetype characters = 0;
    };

    QSize m_size;
    mutable Engine m_engine;
};
