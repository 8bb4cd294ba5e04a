#pragma once

#include <QImage>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// Why a picture could not be shown.
struct ImageLoadError
{
    enum class Kind {
        BadURL,          // no URL, or text that is not one
        UnsupportedURL,  // neither a file nor an http(s) address
        FileUnreadable,  // the file cannot be opened or read
        NotARegularFile, // a folder, device, pipe or socket
        OutsideOwnFolders, // a local file outside the folders pictures may come from
        TooLarge,        // more bytes than a picture may have
        Network,         // the request failed before an answer arrived
        CannotDecode,    // the bytes are not a picture
    };
    Kind kind = Kind::BadURL;
    QString message;

    friend bool operator==(const ImageLoadError&, const ImageLoadError&) = default;
};
Q_DECLARE_METATYPE(ImageLoadError)

// A decoded picture, or why there is none.
struct ImageLoadResult
{
    QImage image;
    std::optional<ImageLoadError> error;

    static ImageLoadResult failure(ImageLoadError::Kind kind, const QString& message)
    {
        return {QImage(), ImageLoadError{kind, message}};
    }
};

// Limits that keep a hostile or broken file from exhausting memory or a thread. Decoding
// also stays under QImageReader's allocation limit.
constexpr qint64 kMaxImageSourceBytes = 64ll * 1024 * 1024;

// Both run on a worker thread: they never touch the shared cache.
// Reads a regular file of at most `maxBytes` without ever blocking on a pipe or device,
// and decodes it.
ImageLoadResult loadImageFile(const QString& path, qint64 maxBytes = kMaxImageSourceBytes,
                              const QSize& coverSize = {});
// The one rule for the user's own picture files, wherever they are shown or exported:
// the path is resolved once, links followed, and read only when the resolved path lies
// inside one of `folders` (resolved too); the resolved path is what is read, and only as
// a regular file (as loadImageFile). Any other file fails as OutsideOwnFolders.
ImageLoadResult loadOwnImageFile(const QString& path, const QStringList& folders, const QSize& coverSize = {});
// With a `coverSize`, a larger picture is decoded only as large as it takes to cover
// that many pixels, aspect kept (so a thumbnail never holds a full-size photo); a smaller
// one is decoded as it is.
ImageLoadResult decodeImage(const QByteArray& bytes, const QSize& coverSize = {});

