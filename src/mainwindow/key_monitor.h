#pragma once

#include <functional>
#include <memory>

// An installed key-down monitor of the easter eggs. Destroying it removes it.
class KeyMonitor
{
public:
    virtual ~KeyMonitor() = default;
};

// Installs a monitor for a window whose content area is `windowWidth` pixels wide.
// Returns none when it installs nothing; an empty installer installs nothing either.
using KeyMonitorInstaller = std::function<std::unique_ptr<KeyMonitor>(double windowWidth)>;
