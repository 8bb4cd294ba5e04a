#include "sheets/search_session.h"

SearchSession::SearchSession(ServiceEnvironment services, QObject* parent, std::chrono::milliseconds debounce)
    : QObject(parent)
    , m_net(std::move(services))
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounce);
    connect(&m_debounce, &QTimer::timeout, this, [this] {
        // The text is the one of the last keystroke: any later change restarted the pause.
        if (!m_searchText.isEmpty())
            search(m_searchText);
    });
    connect(&m_net, &NetworkManager::searchResultsChanged, this, &SearchSession::resultsChanged);
    connect(&m_net, &NetworkManager::isLoadingChanged, this, &SearchSession::resultsChanged);
    connect(&m_net, &NetworkManager::lastSearchProblemChanged, this, &SearchSession::resultsChanged);
}

std::optional<QString> SearchSession::searchProblemText() const
{
    const std::optional<LookupProblem> problem = m_net.lastSearchProblem();
    if (!problem || m_net.isLoading())
        return std::nullopt;
    return tr("The search could not run. %1").arg(lookupProblemText(*problem));
}

void SearchSession::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    m_debounce.start();
    Q_EMIT searchTextChanged(m_searchText);
}

void SearchSession::submit()
{
    m_debounce.stop();
    search(m_searchText);
}

void SearchSession::openWith(const QString& text)
{
    setSearchText(text);
    search(text);
}

void SearchSession::setUseRAWG(bool useRAWG)
{
    if (useRAWG == m_useRAWG)
        return;
    m_useRAWG = useRAWG;
    m_debounce.stop();
    if (!m_searchText.isEmpty())
        search(m_searchText);
    Q_EMIT useRAWGChanged(m_useRAWG);
}

void SearchSession::setFilter(const SearchFilter& filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    Q_EMIT filterChanged();
}

void SearchSession::search(const QString& text)
{
    // Not awaited: several searches may run at once, and each writes its outcome into
    // the facade when it ends. The facade's guard drops an answer that outlives it.
    m_net.search(text, m_useRAWG);
}
