#pragma once

#include <QLabel>

class ModelContext;

// The warning line across the top of the window's content while the library can't be
// saved: the edits live only in memory then, and the user has to know. It shows the
// reason of the latest failure and goes away by itself after the next save succeeds.
// The content makes room for it below the toolbar, as it may stay for long.
class SaveFailureBanner : public QLabel
{
    Q_OBJECT

public:
    explicit SaveFailureBanner(ModelContext& context, QWidget* parent = nullptr);

private:
    void showReason(const QString& reason);
};
