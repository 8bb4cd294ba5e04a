#include "sheets/text_editor_sheet.h"

#include "model/character_ends.h"
#include "widgets/bound_text_editor.h"
#include "widgets/history_keys.h"
#include "widgets/sheet_style.h"
#include "widgets/wrapped_lines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Margin = 24;
constexpr int Spacing = 16;
constexpr qreal EditorCornerRadius = 8;
constexpr int EditorInset = 12;
constexpr qreal EditorLineSpacing = 4;

// The title on one line, cut short with an ellipsis when it is too long; measured only
// as far as the sheet could show it (a title may run a million characters).
class TitleLabel : public QWidget
{
public:
    TitleLabel(QString text, QWidget* parent)
        : QWidget(parent)
        , m_text(std::move(text))
    {
        setFont(SheetStyle::title2(font()));
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setAccessibleName(m_text);
    }

    QSize sizeHint() const override
    {
        const qreal width = std::min<qreal>(advanceUpTo(m_text, font(), TextEditorSheet::Width), TextEditorSheet::Width);
        return {int(std::ceil(width)), fontMetrics().height()};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QString shown = elidedLine(m_text, font(), width());
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }

private:
    QString m_text;
};

QPushButton* makeDoneButton(QWidget* parent)
{
    auto* done = new QPushButton(QStringLiteral("Done"), parent);
    // The prominent look: filled with the accent colour.
    QPalette palette = done->palette();
    palette.setColor(QPalette::Button, SheetStyle::accent(palette));
    palette.setColor(QPalette::ButtonText, palette.color(QPalette::HighlightedText));
    done->setPalette(palette);
    done->setAutoDefault(false);
    done->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    return done;
}

} // namespace

TextEditorSheet::TextEditorSheet(const QString& title, std::function<QString()> read,
                                 std::function<void(const QString&)> write, Clock& typingClock, QWidget* parent)
    : QDialog(parent)
    , m_title(title)
    , m_editor(new BoundTextEditor(std::move(read), std::move(write), nullptr, 0, typingClock))
    , m_count(new QLabel(this))
{
    // No title bar shows more than a screen's width of it.
    setWindowTitle(elidedLine(title, font(), screen()->availableGeometry().width()));
    setFixedSize(Width, Height);
    setTakesHistoryKeys(*this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->setSpacing(Spacing);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 8, 0, 0);
    header->addWidget(new TitleLabel(title, this), 1);
    auto* done = makeDoneButton(this);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    // The keypad's Enter with Ctrl as well.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter), this), &QShortcut::activated, this, &QDialog::accept);
    header->addWidget(done);
    layout->addLayout(header);

    layout->addWidget(SheetStyle::divider(this));

    m_editor->setFont(SheetStyle::body(m_editor->font()));
    m_editor->setPadding(EditorInset);
    m_editor->setLineSpacing(EditorLineSpacing);
    layout->addWidget(new BoundTextEditorFrame(
                          m_editor, EditorCornerRadius, [](const QPalette& palette) { return palette.color(QPalette::Base); },
                          [](const QPalette& palette) { return SheetStyle::withOpacity(SheetStyle::primary(palette), 0.1); },
                          this),
                      1);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(0, 0, 0, 4);
    footer->addStretch();
    m_count->setFont(SheetStyle::caption(m_count->font()));
    QPalette countPalette = m_count->palette();
    countPalette.setColor(QPalette::WindowText, SheetStyle::secondary(palette()));
    m_count->setPalette(countPalette);
    footer->addWidget(m_count);
    layout->addLayout(footer);

    connect(m_editor, &BoundTextEditor::edited, this, &TextEditorSheet::updateCount);
    updateCount();
    m_editor->setFocus();
}

QString TextEditorSheet::characterCountText() const
{
    return m_count->text();
}

void TextEditorSheet::reload()
{
    m_editor->reload();
    updateCount();
}

void TextEditorSheet::updateCount()
{
    m_count->setText(QStringLiteral("%1 characters").arg(graphemeClusterCount(m_editor->editedText())));
}

TextEditorSheet* makeTextEditorSheet(const QString& title, std::function<QString()> read,
                                     std::function<void(const QString&)> write, Clock& typingClock, QWidget* parent)
{
    auto* sheet = new TextEditorSheet(title, std::move(read), std::move(write), typingClock, parent);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    return sheet;
}
