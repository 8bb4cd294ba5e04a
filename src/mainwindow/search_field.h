#pragma once

#include <QFrame>

class ContentViewState;
class QLabel;
class QLineEdit;
class QToolButton;

// The toolbar's library search: a rounded field bound to the window's search text, with
// a clear button only while there is text to clear.
class SearchField : public QFrame
{
    Q_OBJECT

public:
    static constexpr int MinimumWidth = 200;
    static constexpr int IdealWidth = 300;
    static constexpr int MaximumWidth = 400;

    explicit SearchField(ContentViewState& state, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    QLineEdit* lineEdit() const { return m_lineEdit; }
    QToolButton* clearButton() const { return m_clearButton; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showText(const QString& text);
    void updateSymbols();

    ContentViewState& m_state;
    QLineEdit* m_lineEdit;
    QToolButton* m_clearButton;
    QLabel* m_magnifier;
};
