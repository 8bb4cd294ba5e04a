#pragma once

#include <QString>

#include <functional>

// Turns a stored image text into a usable one: a "file://" text becomes the file of the
// same name in the media folder (with "#custom" kept), copied there from the documents
// folder when it is missing. The media store of the inspector supplies it. The start-up
// calls it on a worker thread, so it works with the file system and nothing else.
using CustomMediaResolver = std::function<QString(const QString& storedText)>;

// What the resolver does when no media folder is available: every text comes back
// unchanged. The window uses it until a media store is plugged in.
inline QString resolveWithoutMediaFolder(const QString& storedText)
{
    return storedText;
}
