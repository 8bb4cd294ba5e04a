#pragma once

#include "sheets/search_filter.h"

#include <QWidget>

class QComboBox;
class QPushButton;

// The bar of the three filter pickers ("Platform", "Era", "Min Score") and, while any
// filter is active, "Reset". It shows a filter and reports the user's changes; the owner
// keeps the filter.
class SearchFilterBar : public QWidget
{
    Q_OBJECT

public:
    explicit SearchFilterBar(QWidget* parent = nullptr);

    void setFilter(const SearchFilter& filter);
    SearchFilter filter() const { return m_filter; }

    QComboBox* platformPicker() const { return m_platform; }
    QComboBox* eraPicker() const { return m_era; }
    QComboBox* scorePicker() const { return m_score; }
    QPushButton* resetButton() const { return m_reset; }

Q_SIGNALS:
    void filterEdited(const SearchFilter& filter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void edit(const SearchFilter& filter);

    SearchFilter m_filter;
    QComboBox* m_platform;
    QComboBox* m_era;
    QComboBox* m_score;
    QPushButton* m_reset;
};
