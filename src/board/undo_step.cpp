/*
 * Translates `name` in the "BoardActions" context and sets it as the action name of the record's
 * context, if it has one.
 */
#include "board/undo_step.h"

#include "model/model_record.h"
#include "store/model_context.h"

#include <QCoreApplication>

void nameUndoStep(const ModelRecord& record, const char* name)
{
    if (ModelContext* context = record.context())
        context->setActionName(QCoreApplication::translate("BoardActions", name));
}
