#pragma once

class ModelRecord;

// Names the undo step of the current turn after a board action ("Move Game"), before the
// action changes anything. A record outside a context has no undo stack to name.
// `name` is a translatable text of the "BoardActions" context (QT_TRANSLATE_NOOP).
void nameUndoStep(const ModelRecord& record, const char* name);
