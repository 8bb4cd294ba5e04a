#pragma once

#include "mainwindow/smart_filter.h"

#include <QHash>
#include <QIcon>
#include <QListView>
#include <QStandardItemModel>

#include <optional>

class ContentViewState;

// The sidebar: smart filters, library audits, and the library's platforms and genres
// (each section only when it has rows), as one list whose selection is the window's
// smart filter. Section headers are rows that can't be selected.
class SidebarView : public QListView
{
    Q_OBJECT

public:
    static constexpr int MinimumWidth = 180;
    static constexpr int IdealWidth = 220;
    static constexpr int MaximumWidth = 300;

    explicit SidebarView(ContentViewState& state, QWidget* parent = nullptr);

    // The filter a row selects; none for a section header.
    std::optional<SmartFilter> filterAt(const QModelIndex& index) const;
    // The row that selects the filter; invalid when no row does.
    QModelIndex indexOf(const SmartFilter& filter) const;
    bool isSectionHeader(const QModelIndex& index) const;

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    struct Row
    {
        QString label;
        QString symbol;
        SmartFilter filter;
    };

    void rebuildRows();
    void addSection(const QString& header, const QList<Row>& rows);
    void showSelectedFilter();
    void chooseSelectedRow();
    QIcon symbolIcon(const QString& name);

    ContentViewState& m_state;
    QStandardItemModel m_model;
    QHash<QString, QIcon> m_icons;
    // Set while the list follows the state, so that doesn't echo back as a choice.
    bool m_followingState = false;
};
