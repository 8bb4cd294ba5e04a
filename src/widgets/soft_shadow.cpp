#include "widgets/soft_shadow.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The half-widths of three box passes that together come close to a Gaussian of sigma.
std::array<int, 3> boxHalfWidths(double sigma)
{
    const double ideal = std::sqrt(4 * sigma * sigma + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double lowerPasses =
        std::round((12 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9) / (-4.0 * lower - 4));
    std::array<int, 3> halves{};
    for (int pass = 0; pass < 3; ++pass)
        halves[pass] = ((pass < lowerPasses ? lower : upper) - 1) / 2;
    return halves;
}

// Channels are kept as fixed-point numbers with this many steps per level between
// passes, so that faint edges are not rounded away.
constexpr int kLevelSteps = 256;

// Divides by a box's width with a multiplication, rounding to nearest.
struct BoxAverage
{
    explicit BoxAverage(int window) : m_window(window), m_reciprocal((qint64(1) << 32) / window) {}
    int operator()(int sum) const { return int(((qint64(sum) + m_window / 2) * m_reciprocal) >> 32); }

private:
    int m_window;
    qint64 m_reciprocal;
};

// One box pass across each row of `width` pixels of four channels, from `in` to `out`;
// beyond the ends is transparent.
void horizontalPass(const std::vector<int>& in, std::vector<int>& out, int width, int height, int half)
{
    const BoxAverage average(2 * half + 1);
    for (int y = 0; y < height; ++y) {
        const int* row = &in[size_t(y) * width * 4];
        int* target = &out[size_t(y) * width * 4];
        std::array<int, 4> sum{};
        for (int x = 0; x < std::min(half, width); ++x)
            for (int c = 0; c < 4; ++c)
                sum[c] += row[x * 4 + c];
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 4; ++c) {
                if (x + half < width)
                    sum[c] += row[(x + half) * 4 + c];
                if (x - half - 1 >= 0)
                    sum[c] -= row[(x - half - 1) * 4 + c];
                target[x * 4 + c] = average(sum[c]);
            }
        }
    }
}

// The same down each column, a whole row at a time so that memory is read in order.
void verticalPass(const std::vector<int>& in, std::vector<int>& out, int width, int height, int half)
{
    const BoxAverage average(2 * half + 1);
    const size_t rowLength = size_t(width) * 4;
    std::vector<int> sums(rowLength, 0);
    const auto addRow = [&](int y, int sign) {
        const int* row = &in[size_t(y) * rowLength];
        for (size_t i = 0; i < rowLength; ++i)
            sums[i] += sign * row[i];
    };
    for (int y = 0; y < std::min(half, height); ++y)
        addRow(y, 1);
    for (int y = 0; y < height; ++y) {
        if (y + half < height)
            addRow(y + half, 1);
        if (y - half - 1 >= 0)
            addRow(y - half - 1, -1);
        int* target = &out[size_t(y) * rowLength];
        for (size_t i = 0; i < rowLength; ++i)
            target[i] = average(sums[i]);
    }
}

} // namespace

QImage softened(const QImage& image, qreal blur)
{
    QImage blurred = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Three standard deviations hold all but a trace of a Gaussian.
    const double sigma = blur / 3;
    if (sigma <= 0 || blurred.isNull())
        return blurred;
    const int width = blurred.width(), height = blurred.height();
    std::vector<int> channels(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(blurred.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            int* pixel = &channels[(size_t(y) * width + x) * 4];
            pixel[0] = qAlpha(line[x]) * kLevelSteps;
            pixel[1] = qRed(line[x]) * kLevelSteps;
            pixel[2] = qGreen(line[x]) * kLevelSteps;
            pixel[3] = qBlue(line[x]) * kLevelSteps;
        }
    }
    std::vector<int> passed(channels.size());
    for (int half : boxHalfWidths(sigma)) {
        horizontalPass(channels, passed, width, height, half);
        verticalPass(passed, channels, width, height, half);
    }
    const auto level = [](int value) { return std::clamp((value + kLevelSteps / 2) / kLevelSteps, 0, 255); };
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(blurred.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int* pixel = &channels[(size_t(y) * width + x) * 4];
            const int alpha = level(pixel[0]);
            line[x] = qRgba(std::min(level(pixel[1]), alpha), std::min(level(pixel[2]), alpha),
                            std::min(level(pixel[3]), alpha), alpha);
        }
    }
    return blurred;
}

QImage softShadow(const QImage& image, const QColor& color, qreal blur)
{
    QImage shadow(image.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(image.devicePixelRatio());
    shadow.fill(Qt::transparent);
    QPainter painter(&shadow);
    painter.drawImage(0, 0, image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(shadow.rect(), color);
    painter.end();
    return softened(shadow, blur);
}
