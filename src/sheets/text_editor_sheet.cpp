#include "sheets/text_editor_sheet.h"

#include "model/character_ends.h"
#include "widgets/bound_text_editor.h"
#include "widgets/history_keys.h"
#include "widgets/long_paragraphs.h"
#include "widgets/sheet_style.h"
#include "widgets/wrapped_lines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QScreen>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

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

// The characters of a block of the editor's document, with the line break before it where
// it starts a paragraph. The pieces of a long paragraph meet where a character ends, and a
// line break is a character of its own that joins nothing: the characters of the
// document's text are those of its blocks, each read alone.
qsizetype blockCharacters(const QTextBlock& block)
{
    const bool breaksLine = block.position() > 0 && !LongParagraphs::continuesParagraph(block);
    return graphemeClusterCount(block.text()) + (breaksLine ? 1 : 0);
}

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

    // Every change of the document, a key, an undo shown, a paste, a text shown anew, is
    // noted where it was made, and counted once it is done: then the pieces of a long
    // paragraph meet where characters end again, also where the editor has moved them.
    const QTextDocument* document = m_editor->document();
    connect(document, &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { noteChange(position, added); });
    connect(document, &QTextDocument::contentsChanged, this, &TextEditorSheet::countChanges);
    noteChange(0, document->characterCount() - 1);
    countChanges();
    m_editor->setFocus();
}

TextEditorSheet::~TextEditorSheet()
{
    // The editor outlives what counts its document: a sheet deleted while shown hides as it
    // goes, and the editor then shows what its typing held back.
    disconnect(m_editor->document(), nullptr, this, nullptr);
}

QString TextEditorSheet::characterCountText() const
{
    return m_count->text();
}

void TextEditorSheet::reload()
{
    m_editor->reload();
}

void TextEditorSheet::noteChange(int position, int added)
{
    // The blocks before the change and those after it stand as they stood, as many: a key
    // counts again the paragraph it changed, or the piece of a long one, which Qt lays out
    // again too, and characters that join across the key's edges are read whole there.
    const QTextDocument& document = *m_editor->document();
    const int first = document.findBlock(position).blockNumber();
    const int last = document.findBlock(std::min(position + added, document.characterCount() - 1)).blockNumber();
    const int put = last - first + 1;
    const int replaced = put - (document.blockCount() - int(m_blockCharacters.size()));
    const auto from = m_blockCharacters.begin() + first;
    m_documentCharacters -= std::accumulate(from, from + replaced, qsizetype(0), [](qsizetype sum, qsizetype block) {
        return block == Uncounted ? sum : sum + block;
    });
    if (put > replaced)
        m_blockCharacters.insert(from + replaced, put - replaced, Uncounted);
    else
        m_blockCharacters.erase(from + put, from + replaced);
    std::fill_n(m_blockCharacters.begin() + first, put, Uncounted);
    // Blocks noted before and lying past this change are numbered as many more or fewer as
    // it put blocks in place of others.
    const bool noted = m_uncountedFrom >= 0;
    m_uncountedTo = noted && m_uncountedTo >= first + replaced ? m_uncountedTo + put - replaced : last;
    m_uncountedFrom = noted ? std::min(m_uncountedFrom, first) : first;
}

void TextEditorSheet::countChanges()
{
    if (m_uncountedFrom >= 0) {
        QTextBlock block = m_editor->document()->findBlockByNumber(m_uncountedFrom);
        for (int i = std::exchange(m_uncountedFrom, -1); i <= m_uncountedTo; ++i, block = block.next()) {
            if (m_blockCharacters[i] == Uncounted) {
                m_blockCharacters[i] = blockCharacters(block);
                m_documentCharacters += m_blockCharacters[i];
            }
        }
    }
    showCount();
}

void TextEditorSheet::showCount()
{
    qsizetype characters = m_documentCharacters;
    // Without the focus the editor may show only the start of a long text: the bound text
    // is counted then, whole, once each time it changed.
    if (m_editor->isCut()) {
        const QString bound = m_editor->editedText();
        if (bound != m_countedText) {
            m_countedText = bound;
            m_countedCharacters = graphemeClusterCount(bound);
        }
        characters = m_countedCharacters;
    }
    m_count->setText(QStringLiteral("%1 characters").arg(characters));
}

TextEditorSheet* makeTextEditorSheet(const QString& title, std::function<QString()> read,
                                     std::function<void(const QString&)> write, Clock& typingClock, QWidget* parent)
{
    auto* sheet = new TextEditorSheet(title, std::move(read), std::move(write), typingClock, parent);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    return sheet;
}
