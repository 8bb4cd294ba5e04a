#pragma once

#include "services/network_manager.h"
#include "sheets/search_filter.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

// The searching half of a search sheet: the text, the "RAWG" toggle, the filters and the
// sheet's own service facade, with the three things that start a search. Typing
// searches the text once typing pauses; Return searches at once; flipping the toggle
// searches the text again at once. A sheet that opens on a text of its own searches it
// too (`openWith`). Nothing else searches: never a filter.
//
// Everything here belongs to its owner: destroying the session drops a search still
// waiting for the pause, and the facade goes with it, so answers that arrive later are
// dropped too. Main thread only.
class SearchSession : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultDebounce{750};

    explicit SearchSession(ServiceEnvironment services, QObject* parent = nullptr,
                           std::chrono::milliseconds debounce = DefaultDebounce);

    NetworkManager& net() { return m_net; }
    const NetworkManager& net() const { return m_net; }

    QString searchText() const { return m_searchText; }
    // Every change, typed or not, restarts the pause; an empty text is never searched.
    void setSearchText(const QString& text);
    // Return in the search field: the text as it stands, at once. An empty text reaches
    // the facade, which ignores it.
    void submit();
    // Puts a text in the field and searches it at once. Like any change of the text it
    // also starts the pause, so unless the user types first the text is searched once
    // more when the pause ends. An empty text is never searched.
    void openWith(const QString& text);
    // A search waits for the pause in typing.
    bool isSearchPending() const { return m_debounce.isActive(); }

    bool useRAWG() const { return m_useRAWG; }
    void setUseRAWG(bool useRAWG);

    const SearchFilter& filter() const { return m_filter; }
    void setFilter(const SearchFilter& filter);

    QList<RAWGGameItem> filteredResults() const { return m_filter.filteredResults(m_net.searchResults()); }
    // "Searching..." stands in for the list only while there is nothing to list: a
    // later search keeps the earlier results on screen until its own arrive.
    bool showsSearching() const { return m_net.isLoading() && m_net.searchResults().isEmpty(); }
    // Why the last search could not run, while no other search is under way: without a
    // key, a network or a service willing to answer, an empty list says nothing.
    std::optional<QString> searchProblemText() const;

Q_SIGNALS:
    void searchTextChanged(const QString& text);
    void useRAWGChanged(bool useRAWG);
    void filterChanged();
    // The facade's results, loading flag or search problem changed.
    void resultsChanged();

private:
    void search(const QString& text);

    NetworkManager m_net;
    QString m_searchText;
    bool m_useRAWG = false;
    SearchFilter m_filter;
    QTimer m_debounce;
};
