#pragma once

#include "inspector/inspector_environment.h"
#include "model/game.h"

#include <QWidget>

class ContentViewState;
class GameDetailsPanelState;
class InspectorHeaderRow;
class InspectorNotesBlock;
class QVBoxLayout;
class SpringAnimation;

// The inspector beside the board: one game, edited in place. A column as wide as the
// width setting, with the header row above a scrolling stack of sections: the cover
// header, the fields section, the galleries, then the notes block. It presents the
// refresh confirmation and the sheets its state asks for. The window may hand it
// another game while it shows.
class GameDetailsPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal contentWidth READ contentWidth WRITE setContentWidth)

public:
    GameDetailsPanel(Game* game, ContentViewState& window, InspectorEnvironment environment, QWidget* parent = nullptr);
    ~GameDetailsPanel() override;

    GameDetailsPanelState& state() const { return *m_state; }
    // Shows another game, once what was typed for the shown one is stored (as it is when
    // the panel closes).
    void setGame(Game* game);

    InspectorHeaderRow* header() const { return m_header; }
    InspectorNotesBlock* notesBlock() const { return m_notes; }

    // The sections that other parts of the inspector provide, each placed in its slot
    // (and shown) once it is set.
    void setCoverHeader(QWidget* section);
    void setFieldsSection(QWidget* section);
    void setGalleries(QWidget* section);

    // The width of the column as drawn, which follows the width setting with a spring.
    qreal contentWidth() const { return m_contentWidth; }
    void setContentWidth(qreal width);
    // The width of the rows inside (see inspectorRowWidth).
    int rowWidth() const { return m_rowWidth; }

Q_SIGNALS:
    void rowWidthChanged(int width);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeSlot();
    void placeSection(QWidget* slot, QWidget* section);
    void presentRefreshConfirmation(bool showing);
    // "Nothing Refreshed" with what the refresh met.
    void presentRefreshOutcome(const QString& message);
    void presentTextEditor(Game::Field field, const QString& titlePrefix, bool showing);
    void presentFixMatchSheet(bool showing);

    InspectorEnvironment m_environment;
    GameDetailsPanelState* m_state;
    InspectorHeaderRow* m_header;
    QVBoxLayout* m_sections;
    QWidget* m_coverHeaderSlot;
    QWidget* m_fieldsSectionSlot;
    QWidget* m_fieldsDivider;
    QWidget* m_galleriesSlot;
    InspectorNotesBlock* m_notes;
    SpringAnimation* m_widthAnimation;
    qreal m_contentWidth = 0;
    int m_rowWidth = 0;
};
