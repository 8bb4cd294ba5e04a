#pragma once

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QString>

#include <unistd.h>

// Root reads, writes and removes any file, so what a user without those rights meets
// is tested as the account "nobody" where the tests run as root. Elsewhere the tests are
// unprivileged already, but can't make a file that belongs to another account.
namespace UnprivilegedAccount {

constexpr uid_t Nobody = 65534;

inline bool canActAsAnother()
{
    return ::geteuid() == 0;
}

// Gives `folder` and everything below it to "nobody".
inline void giveFolder(const QString& folder)
{
    ASSERT_EQ(::lchown(QFile::encodeName(folder).constData(), Nobody, Nobody), 0);
    QDirIterator below(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (below.hasNext())
        ASSERT_EQ(::lchown(QFile::encodeName(below.next()).constData(), Nobody, Nobody), 0);
}

// The process acts as "nobody" while one lives.
class Acting
{
public:
    Acting() { m_switched = ::seteuid(Nobody) == 0; }
    ~Acting()
    {
        if (m_switched) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }
    Acting(const Acting&) = delete;
    Acting& operator=(const Acting&) = delete;

    bool switched() const { return m_switched; }

private:
    bool m_switched = false;
};

} // namespace UnprivilegedAccount
