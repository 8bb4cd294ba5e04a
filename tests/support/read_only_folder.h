#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <functional>

#include <unistd.h>

// Runs `body` with the folder not writable. Root writes anywhere, so as root the body
// runs as "nobody", who is given the folder's files but not the right to write in it.
inline void withReadOnlyFolder(const QString& folder, const std::function<void()>& body)
{
    const bool root = ::geteuid() == 0;
    constexpr uid_t Nobody = 65534;
    if (root) {
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            ASSERT_EQ(::chown(QFile::encodeName(QDir(folder).filePath(name)).constData(), Nobody, Nobody), 0);
    }
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                                  | QFile::ReadOther | QFile::ExeOther));
    if (root) {
        ASSERT_EQ(::seteuid(Nobody), 0);
    }
    body();
    if (root) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
