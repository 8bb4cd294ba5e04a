#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>
#include <QString>

#include <memory>

// The file an export writes, as a device to encode or paint into. On any failure nothing
// of it stays: by default the bytes go to a temporary file beside the destination, which
// replaces it only at commit, so the old file stays whole; a fresh file, made where
// nothing stands, goes with this object unless committed.
//
// A file device alone can lose a full disk: the system takes part of a write, the device
// reports the short count with no error, and the encoder stops on its own, so the
// failure reads as "Unknown error" or not at all. Here every byte is handed on until the
// system takes it or names the reason ("No space left on device"), which errorString()
// then gives. Any one thread at a time.
class ExportFile : public QIODevice
{
public:
    enum class Placement {
        // Replaces whatever stands at the destination, at commit, flushed to the disk.
        Replacing,
        // Made at the destination, where nothing may stand yet: a file among others that
        // go into place together, such as one of a package built in a folder of its own.
        Fresh,
    };

    explicit ExportFile(const QString& destination, Placement placement = Placement::Replacing);
    ~ExportFile() override;

    // Makes the file and opens this device for writing; false, with the reason, when
    // that fails.
    bool openForWriting();
    // A write failed: nothing more is written and errorString() says why.
    bool hasFailed() const { return m_failed; }
    // Writes what is left and puts the file in place; false, with the reason, when
    // anything failed.
    bool commit();

protected:
    qint64 readData(char* data, qint64 maxLength) override;
    qint64 writeData(const char* data, qint64 length) override;

private:
    bool writeOut();
    bool writeAll(const char* data, qint64 length);
    void fail(const QString& reason);

    const Placement m_placement;
    std::unique_ptr<QFileDevice> m_file;
    QByteArray m_pending;
    bool m_failed = false;
    bool m_created = false;
    bool m_committed = false;
};
