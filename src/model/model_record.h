#pragma once

#include <QObject>
#include <QVariant>

class ModelContext;

// What Game and BoardColumn share: the context that owns them, the private store key
// that is their persistent identity, and the one path every property write takes, so
// that the context sees each change for undo, saving and change signals.
class ModelRecord : public QObject
{
    Q_OBJECT

public:
    ModelContext* context() const { return m_context; }
    // The record's row in the store; 0 until the record is first inserted. Identity is
    // this key (and the object), never the `id` field, which two games may share.
    qint64 storeKey() const { return m_storeKey; }
    // True while the record is inserted in a context and not deleted.
    bool isLive() const { return m_live; }

    virtual int fieldCount() const = 0;
    virtual QVariant value(int field) const = 0;
    // Writes a field through its setter, so the write is recorded like any other.
    virtual void setValue(int field, const QVariant& value) = 0;

protected:
    ModelRecord() = default;

    // Assigns a new value and reports the change: recorded for undo and saving when
    // the record is live, and announced through the record's change signal.
    template <class T>
    void assign(T& member, T newValue, int field)
    {
        if (member == newValue)
            return;
        const QVariant before = isRecording() ? value(field) : QVariant();
        member = std::move(newValue);
        didChange(field, before);
    }

    bool isRecording() const;
    void didChange(int field, const QVariant& before);
    virtual void emitChanged(int field) = 0;

private:
    friend class ModelContext;
    ModelContext* m_context = nullptr;
    qint64 m_storeKey = 0;
    bool m_live = false;
};
