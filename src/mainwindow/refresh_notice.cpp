/*
 * Builds a hidden frame holding a word-wrapped label and a close button in one row. showMessage
 * fills the label and shows the frame, and a click on the close button hides it again while the
 * label keeps its text for text().
 */
#include "mainwindow/refresh_notice.h"

#include "widgets/palette_style.h"
#include "widgets/symbol_button.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr qreal NoticeCloseSize = 14;

} // namespace

RefreshNotice::RefreshNotice(QWidget* parent)
    : QFrame(parent)
    , m_text(new QLabel(this))
    , m_close(new SymbolButton(QStringLiteral("xmark.circle.fill"), NoticeCloseSize, PaletteStyle::secondary, this))
{
    setObjectName(QStringLiteral("refreshNotice"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::AlternateBase);
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 8, 6);
    row->setSpacing(8);
    // Plain text, so markup in a message shows as typed.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    row->addWidget(m_text, 1);
    m_close->setAccessibleName(tr("Close"));
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_close, 0, Qt::AlignTop);
    // The notice is only hidden, not deleted, so a later showMessage reuses it.
    connect(m_close, &QAbstractButton::clicked, this, &QWidget::hide);
    hide();
}

void RefreshNotice::showMessage(const QString& message)
{
    m_text->setText(message);
    show();
}

QString RefreshNotice::text() const
{
    return m_text->text();
}
