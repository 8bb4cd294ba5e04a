/*
 * Draws a rounded search box around a frameless line edit, a magnifier and a clear button, all
 * bound to the search text held in ContentViewState. Typing writes the text to the state and the
 * clear button writes an empty string. Every searchTextChanged comes back through showText, which
 * updates the edit and shows the clear button only for non-empty text. The symbols are drawn from
 * the palette when the field is built and again on each palette change.
 */
#include "mainwindow/search_field.h"

#include "mainwindow/content_view_state.h"
#include "widgets/whole_characters.h"
#include "widgets/palette_style.h"
#include "widgets/symbol_image.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

constexpr int SearchSymbolSize = 14;
constexpr qreal SearchCornerRadius = 8;

} // namespace

SearchField::SearchField(ContentViewState& state, QWidget* parent)
    : QFrame(parent)
    , m_state(state)
    , m_lineEdit(new QLineEdit(this))
    , m_clearButton(new QToolButton(this))
    , m_magnifier(new QLabel(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->addWidget(m_magnifier);
    row->addWidget(m_lineEdit, 1);
    row->addWidget(m_clearButton);
    editByWholeCharacters(*m_lineEdit);

    // The field draws the background; the text sits on it without a frame of its own.
    m_lineEdit->setFrame(false);
    m_lineEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    // A transparent Base lets the rounded fill from paintEvent show through the edit.
    QPalette transparent = m_lineEdit->palette();
    transparent.setColor(QPalette::Base, Qt::transparent);
    m_lineEdit->setPalette(transparent);
    m_lineEdit->setPlaceholderText(tr("Search Game Library..."));
    m_clearButton->setAutoRaise(true);
    m_clearButton->setCursor(Qt::ArrowCursor);
    m_clearButton->setFocusPolicy(Qt::NoFocus);
    m_clearButton->setText(tr("Clear"));
    m_clearButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Hidden, the button keeps its room: the field, and the toolbar with it, keep their
    // size while the text comes and goes.
    QSizePolicy keepsRoom = m_clearButton->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    m_clearButton->setSizePolicy(keepsRoom);
    updateSymbols();

    setMinimumWidth(MinimumWidth);
    setMaximumWidth(MaximumWidth);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // textEdited fires only for the user's edits, not for setText, so showText writing the state's
    // text into the edit doesn't loop back into the state.
    connect(m_lineEdit, &QLineEdit::textEdited, &m_state, &ContentViewState::setSearchText);
    connect(m_clearButton, &QToolButton::clicked, &m_state, [this] { m_state.setSearchText(QString()); });
    connect(&m_state, &ContentViewState::searchTextChanged, this, &SearchField::showText);
    // Starts from whatever text the state already holds, which also sets the clear button's
    // visibility.
    showText(m_state.searchText());
}

QSize SearchField::sizeHint() const
{
    // Only the width is pinned to the ideal; the height is the frame's own.
    return {IdealWidth, QFrame::sizeHint().height()};
}

void SearchField::showText(const QString& text)
{
    // Each keystroke echoes back here. Skipping an equal setText keeps the cursor where the user
    // is typing and keeps the edit's undo history.
    if (m_lineEdit->text() != text)
        m_lineEdit->setText(text);
    m_clearButton->setVisible(!text.isEmpty());
}

void SearchField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), SearchCornerRadius, SearchCornerRadius);
    // Uses the palette's Base colour, so the field follows palette changes.
    painter.fillPath(shape, palette().color(QPalette::Base));
}

void SearchField::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateSymbols();
}

void SearchField::updateSymbols()
{
    const QColor secondary = PaletteStyle::secondary(palette());
    m_magnifier->setPixmap(symbolImage(QStringLiteral("magnifyingglass"), secondary, SearchSymbolSize, devicePixelRatioF()));
    m_clearButton->setIcon(symbolIcon(QStringLiteral("xmark.circle.fill"), secondary, SearchSymbolSize));
    m_clearButton->setIconSize(QSize(SearchSymbolSize, SearchSymbolSize));
}
