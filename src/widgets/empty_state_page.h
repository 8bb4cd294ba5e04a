#pragma once

#include <QWidget>

class QLabel;

// What a list shows in place of rows it has none of: one short line in the secondary
// colour, centred a little below the top, wrapped when the page is narrow. The line is
// named "emptyText".
class EmptyStatePage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TopSpacing = 40;

    explicit EmptyStatePage(const QString& text, QWidget* parent = nullptr);

    QString text() const;

private:
    QLabel* m_line;
};
