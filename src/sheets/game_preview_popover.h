#pragma once

#include "services/service_records.h"

#include <QFrame>
#include <QRect>

class QLabel;
class RemotePictureLoader;

// The card a result's info button opens beside its row: the result's picture, name,
// release date and platforms, so similar results can be told apart. It only shows; the
// row that opens it decides when it closes.
class GamePreviewPopover : public QFrame
{
    Q_OBJECT

public:
    static constexpr int Width = 280;
    static constexpr QSize PictureSize{250, 140};

    GamePreviewPopover(RAWGGameItem gameInfo, RemotePictureLoader& pictures, QWidget* parent);

    const RAWGGameItem& gameInfo() const { return m_gameInfo; }
    // Opens the card beside the anchor (global coordinates), on its left when the screen
    // has room there.
    void showBeside(const QRect& anchor);

    // The text cut to at most `maxLines` lines of `width` pixels, the last one ending in
    // an ellipsis when the text goes on.
    static QString wrappedText(const QString& text, const QFont& font, int width, int maxLines);

Q_SIGNALS:
    // A press outside the card, which closes it right after this signal; a receiver that
    // handles the press itself sets Qt::WA_NoMouseReplay so it goes no further.
    void pressedOutside(const QPoint& globalPosition);
    // The card closed, by a click elsewhere or because it was closed.
    void dismissed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* makePicture(RemotePictureLoader& pictures);
    QWidget* makeTextBlock();

    RAWGGameItem m_gameInfo;
};
