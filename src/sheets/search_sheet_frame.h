#pragma once

#include "services/service_environment.h"
#include "sheets/search_area.h"
#include "sheets/search_results_model.h"
#include "sheets/search_session.h"

#include <QDialog>

#include <chrono>

class QPushButton;
class RemotePictureLoader;

// What the add-game and fix-match sheets are built of: a window-modal sheet of a fixed
// size holding a search session of its own, its result rows and their pictures, the
// search area over a divider, and one button at the bottom right that closes it. The
// search field has the focus; Return belongs to it, never to a default button.
class SearchSheetFrame : public QDialog
{
    Q_OBJECT

public:
    ~SearchSheetFrame() override;

    SearchSession& session() { return *m_session; }
    SearchResultsModel& results() { return *m_results; }
    SearchArea& searchArea() { return *m_area; }

protected:
    SearchSheetFrame(ModelContext& library, ServiceEnvironment services, SearchResultsModel::Options rows,
                     SearchArea::Appearance appearance, QSize size, const QString& closeTitle,
                     QWidget* parent, std::chrono::milliseconds debounce);

    const ServiceEnvironment& services() const { return m_services; }
    QPushButton* closeButton() const { return m_close; }

private:
    ServiceEnvironment m_services;
    SearchSession* m_session;
    RemotePictureLoader* m_pictures;
    SearchResultsModel* m_results;
    SearchArea* m_area;
    QPushButton* m_close;
};
