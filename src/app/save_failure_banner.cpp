#include "app/save_failure_banner.h"

#include "store/model_context.h"

#include <QEvent>
#include <QMainWindow>

SaveFailureBanner::SaveFailureBanner(ModelContext& context, QMainWindow& window)
    : QLabel(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("saveFailureBanner"));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    // Amber with dark text reads as a warning in light and dark palettes alike.
    setStyleSheet(QStringLiteral("QLabel#saveFailureBanner { background: #FFD60A; color: #1C1C1E; padding: 6px 12px; }"));
    // It covers the content's top edge but takes no clicks from it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    connect(&context, &ModelContext::saveFailed, this, &SaveFailureBanner::showReason);
    connect(&context, &ModelContext::saveSucceeded, this, &QWidget::hide);
    window.installEventFilter(this);
}

void SaveFailureBanner::showReason(const QString& reason)
{
    setText(tr("Brindlemoor can't save your changes: %1. They are kept while the app stays open.").arg(reason));
    place();
    show();
    // Above a central widget set after this banner was made.
    raise();
}

bool SaveFailureBanner::eventFilter(QObject* watched, QEvent* event)
{
    // The window's layout has placed the central area by the time its resize or layout
    // request reaches this filter.
    if (watched == &m_window && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        place();
    return QLabel::eventFilter(watched, event);
}

void SaveFailureBanner::place()
{
    const QWidget* central = m_window.centralWidget();
    const QRect area = central ? central->geometry() : m_window.rect();
    setGeometry(area.x(), area.y(), area.width(), heightForWidth(area.width()));
}
