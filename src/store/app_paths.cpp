/*
 * Each path joins the one support folder with a fixed relative path; when that folder is empty,
 * every path comes back empty instead of relative.
 */
#include "store/app_paths.h"

#include <QDir>
#include <QStandardPaths>

AppPaths::AppPaths(QString applicationSupport)
    : m_applicationSupport(std::move(applicationSupport))
{
}

AppPaths AppPaths::standard()
{
    return AppPaths(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString AppPaths::below(const QString& relativePath) const
{
    if (m_applicationSupport.isEmpty())
        return {};
    // Joined with a slash: "/home/u/.local/share" with "Brindlemoor/Recovery" gives
    // "/home/u/.local/share/Brindlemoor/Recovery".
    return QDir(m_applicationSupport).filePath(relativePath);
}

QString AppPaths::storeFile() const
{
    return below(QStringLiteral("Brindlemoor/default.store"));
}

QString AppPaths::recoveryFolder() const
{
    return below(QStringLiteral("Brindlemoor/Recovery"));
}

QString AppPaths::mediaFolder() const
{
    return below(QStringLiteral("BrindlemoorMedia"));
}

QString AppPaths::documentsFolder() const
{
    return below(QStringLiteral("Brindlemoor/Documents"));
}
