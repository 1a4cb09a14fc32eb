/*
 * Builds a HideRecordError whose what() text is the UTF-8 form of message.
 */
#include "core/HideRecordError.h"

HideRecordError::HideRecordError(const QString &message, bool busy)
    : std::runtime_error(message.toStdString()), mBusy(busy) {}
