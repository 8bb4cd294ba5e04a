#pragma once

#include <QString>

#include <optional>

// The media file a stored image text refers to: the percent-decoded last path component
// of a well-formed "file://" URL (cover markers removed), when it is a plain name (not
// empty, not "." or "..", without "/" or "\"); none otherwise. The name alone counts, so
// a reference written on another machine or in another folder finds its file in the
// media folder.
std::optional<QString> mediaFileName(const QString& stored);
