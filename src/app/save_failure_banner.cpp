/*
 * A hidden label that shows itself with the reason on each `saveFailed` from the context,
 * replacing the text of any earlier failure, and hides again on `saveSucceeded`.
 */
#include "app/save_failure_banner.h"

#include "store/model_context.h"

SaveFailureBanner::SaveFailureBanner(ModelContext& context, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("saveFailureBanner"));
    setWordWrap(true);
    // The reason is shown as typed, never read as markup.
    setTextFormat(Qt::PlainText);
    // Amber with dark text reads as a warning in light and dark palettes alike.
    setStyleSheet(QStringLiteral("QLabel#saveFailureBanner { background: #FFD60A; color: #1C1C1E; padding: 6px 12px; }"));
    hide();
    connect(&context, &ModelContext::saveFailed, this, &SaveFailureBanner::showReason);
    connect(&context, &ModelContext::saveSucceeded, this, &QWidget::hide);
}

void SaveFailureBanner::showReason(const QString& reason)
{
    setText(tr("Brindlemoor can't save your changes: %1. They are kept while the app stays open.").arg(reason));
    show();
}
