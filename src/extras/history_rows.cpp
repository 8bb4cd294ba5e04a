/*
 * Builds the rows of the history sheet on HistoryPanel, a widget that paints only a rounded
 * rectangle in a colour it computes from its palette at each paint. Each make function creates a
 * panel, lays labels and a badge or a dot out in a padded horizontal row, and returns the panel
 * for the caller to place. All labels go through makeHistoryLabel and so take their font and
 * colour from SheetStyle.
 */
#include "extras/history_rows.h"

#include "widgets/console_picture.h"
#include "widgets/sheet_style.h"
#include "widgets/symbol_heading.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int RowPadding = 12;
constexpr int LaunchBadgeSize = 40;
constexpr int LaunchPictureSize = 24;
constexpr int FactDotSize = 8;

QString historyText(const char* text)
{
    // Looks the text up under the TodayInHistorySheet translation context.
    return QApplication::translate("TodayInHistorySheet", text);
}

// The circle of a launch, in the launch's colour, with the console's picture on it (or
// the controller symbol when there is no picture of it).
class LaunchBadge : public QWidget
{
public:
    LaunchBadge(const ConsoleEvent& console, QWidget* parent)
        : QWidget(parent)
        , m_color(console.color)
        , m_imageName(console.imageName)
    {
        // The badge is a fixed 40-pixel square, so the ellipse drawn into its rect is a circle.
        setFixedSize(LaunchBadgeSize, LaunchBadgeSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A colour's own gradient: a little lighter at the top.
        QLinearGradient gradient(0, 0, 0, height());
        // lighter(125) makes the top stop 25% brighter than the launch colour.
        gradient.setColorAt(0, m_color.lighter(125));
        gradient.setColorAt(1, m_color);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(rect());

        // The caption font's pixel size is passed to consolePicture as its symbol size.
        const qreal symbolSize = SheetStyle::caption(font()).pixelSize();
        const ConsolePicture picture =
            consolePicture(m_imageName, LaunchPictureSize, devicePixelRatioF(), Qt::white, symbolSize);
        const QSizeF size = picture.pixmap.deviceIndependentSize();
        // Centres the picture by its size in device-independent pixels, since the pixmap is made
        // at devicePixelRatioF. A 24-point picture in the 40-point badge lands at (8, 8).
        painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), picture.pixmap);
    }

private:
    QColor m_color;
    QString m_imageName;
};

// A panel holding one row of content with the default padding.
QHBoxLayout* panelRow(HistoryPanel* panel, int spacing)
{
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(RowPadding, RowPadding, RowPadding, RowPadding);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

HistoryPanel::HistoryPanel(QWidget* parent, qreal cornerRadius, Fill fill)
    : QWidget(parent)
    , m_cornerRadius(cornerRadius)
    , m_fill(fill ? std::move(fill)
                  : [](const QPalette& palette) { return SheetStyle::withOpacity(palette.color(QPalette::Base), 0.5); })
{
}

void HistoryPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The fill is asked for at every paint, so a palette change shows at the next repaint.
    painter.setBrush(m_fill(palette()));
    painter.drawRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
}

QLabel* makeHistoryLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    return SheetStyle::label(text, font, color, parent);
}

QWidget* makeSectionHeading(const QString& symbol, const QString& title, QWidget* parent)
{
    const QFont font = SheetStyle::headline(parent->font());
    return makeSymbolHeading(symbol, font.pixelSize() + 2, title, font, SheetStyle::secondary(parent->palette()), 6,
                             parent);
}

QWidget* makeEmptyStateText(const QString& text, QWidget* parent)
{
    auto* panel = new HistoryPanel(parent);
    auto* label = makeHistoryLabel(text, SheetStyle::caption(panel->font()), SheetStyle::secondary(parent->palette()), panel);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Spacing 0, as the row holds only the label.
    panelRow(panel, 0)->addWidget(label);
    return panel;
}

QWidget* makeLaunchRow(const ConsoleEvent& console, int years, QWidget* parent)
{
    auto* panel = new HistoryPanel(parent);
    panel->setObjectName(QStringLiteral("launchRow"));
    QHBoxLayout* row = panelRow(panel, 12);
    row->addWidget(new LaunchBadge(console, panel));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(makeHistoryLabel(console.name, SheetStyle::headline(panel->font()), SheetStyle::primary(parent->palette()), panel));
    // The text is built from two translated halves around the number, for example "Released " + 30
    // + " years ago today!".
    const QString released = historyText("Released ") + QString::number(years) + historyText(" years ago today!");
    texts->addWidget(makeHistoryLabel(released, SheetStyle::caption(panel->font()), SheetStyle::secondary(parent->palette()), panel));
    row->addLayout(texts);
    row->addStretch();
    return panel;
}

QWidget* makeFactRow(const QString& fact, QWidget* parent)
{
    auto* panel = new HistoryPanel(parent);
    panel->setObjectName(QStringLiteral("factRow"));
    QHBoxLayout* row = panelRow(panel, 12);
    // Top alignment keeps the dot beside the first line when the text wraps onto several lines.
    row->setAlignment(Qt::AlignTop);

    // The dot sits on the first line of the text.
    auto* dot = new QWidget(panel);
    auto* dotLayout = new QVBoxLayout(dot);
    // The 6-pixel top margin lowers the dot towards the middle of the text's first line.
    dotLayout->setContentsMargins(0, 6, 0, 0);
    dotLayout->addWidget(new SymbolLabel(QStringLiteral("circle.fill"), FactDotSize, SheetStyle::accent(parent->palette()), dot));
    dotLayout->addStretch();
    row->addWidget(dot);

    auto* text = makeHistoryLabel(fact, SheetStyle::subheadline(panel->font()), SheetStyle::primary(parent->palette()), panel);
    text->setWordWrap(true);
    // Stretch 1 gives the text all the spare width, so it wraps inside the row.
    row->addWidget(text, 1);
    return panel;
}
