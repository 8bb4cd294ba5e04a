#pragma once

#include <QLabel>

class ModelContext;
class QMainWindow;

// The warning line across the top of the window's content while the library can't be
// saved: the edits live only in memory then, and the user has to know. It shows the
// reason of the latest failure and goes away by itself after the next save succeeds.
// Laid over the window's central area, it follows that area's size.
class SaveFailureBanner : public QLabel
{
    Q_OBJECT

public:
    SaveFailureBanner(ModelContext& context, QMainWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showReason(const QString& reason);
    void place();

    QMainWindow& m_window;
};
