/*
 * Implements the recording check and the change path that every property write ends in.
 */
#include "model/model_record.h"

#include "store/model_context.h"

bool ModelRecord::isRecording() const
{
    return m_live && m_context && m_context->isRecording();
}

void ModelRecord::didChange(int field, const QVariant& before)
{
    // A record that has not been inserted, or has been deleted, still emits its signal, but its
    // context never hears of the change.
    if (m_live && m_context) {
        if (m_context->isRecording())
            m_context->recordFieldChange(this, field, before);
        m_context->noteChange(this, field);
    }
    emitChanged(field);
}
