#pragma once

#include <QFrame>

class QAbstractButton;
class QLabel;

// A line across the top of the board that tells the user how a metadata refresh they
// started ended when it got nothing. It stays until its close button is
// pressed or a newer message replaces it; without a message it is hidden.
class RefreshNotice : public QFrame
{
    Q_OBJECT

public:
    explicit RefreshNotice(QWidget* parent = nullptr);

    void showMessage(const QString& message);
    QString text() const;
    QAbstractButton* closeButton() const { return m_close; }

private:
    QLabel* m_text;
    QAbstractButton* m_close;
};
