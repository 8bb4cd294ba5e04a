#pragma once

#include "sheet_test_support.h"

#include "sheets/search_area.h"
#include "sheets/search_results_model.h"

#include <QListView>
#include <QRegularExpression>
#include <QTest>

#include <memory>

// Tests of a sheet built on the search sheet frame: its parts, what IGDB was asked to
// search, and clicks on the rows' buttons.
template <typename Sheet>
class SearchSheetFixture : public SheetTest
{
protected:
    std::unique_ptr<Sheet> sheet;

    SearchSession& session() { return sheet->session(); }
    SearchResultsModel& rows() { return sheet->results(); }
    SearchArea& area() { return sheet->searchArea(); }

    // The titles IGDB was asked to search, in order.
    QStringList searchedTitles() const
    {
        static const QRegularExpression search(QStringLiteral("^search \"(.*)\"; fields"));
        QStringList titles;
        for (const QString& query : igdbQueries()) {
            if (const auto match = search.match(query); match.hasMatch())
                titles.append(match.captured(1));
        }
        return titles;
    }

    // Clicks the row's action button ("Add", "Select").
    void clickRowButton(int row)
    {
        QListView* list = area().resultList();
        const QRect button = area().rowDelegate()->layoutRow(list->visualRect(rows().index(row)), row).button;
        ASSERT_FALSE(button.isEmpty());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.center());
    }
};
