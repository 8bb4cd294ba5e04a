#pragma once

#include <QByteArray>

#include <cstdlib>
#include <ctime>

// Runs a test in another local time zone (a POSIX TZ text such as "JST-9") and puts
// the previous one back when it goes out of scope.
class LocalTimeZone
{
public:
    explicit LocalTimeZone(const char* tz)
        : m_hadPrevious(qEnvironmentVariableIsSet("TZ"))
        , m_previous(qgetenv("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }
    ~LocalTimeZone()
    {
        if (m_hadPrevious)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalTimeZone(const LocalTimeZone&) = delete;
    LocalTimeZone& operator=(const LocalTimeZone&) = delete;

private:
    bool m_hadPrevious;
    QByteArray m_previous;
};
