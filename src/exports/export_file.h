#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

// The file an export writes, as a device to encode or paint into. The bytes go to a
// temporary file beside the destination, which replaces it only at commit: on any failure
// the old file stays whole and the temporary one goes with this object.
//
// A save file alone can lose a full disk: the system takes part of a write, the file
// device reports the short count with no error, and the encoder stops on its own, so
// the failure reads as "Unknown error" or not at all. Here every byte is handed on until
// the system takes it or names the reason ("No space left on device"), which
// errorString() then gives. Any one thread at a time.
class ExportFile : public QIODevice
{
public:
    explicit ExportFile(const QString& destination);

    // Makes the temporary file and opens this device for writing; false, with the reason,
    // when that fails.
    bool openForWriting();
    // A write failed: nothing more is written and errorString() says why.
    bool hasFailed() const { return m_failed; }
    // Writes what is left and puts the file in the destination's place; false, with the
    // reason, when anything failed.
    bool commit();

protected:
    qint64 readData(char* data, qint64 maxLength) override;
    qint64 writeData(const char* data, qint64 length) override;

private:
    bool writeOut();
    void fail(const QString& reason);

    QSaveFile m_file;
    QByteArray m_pending;
    bool m_failed = false;
};
