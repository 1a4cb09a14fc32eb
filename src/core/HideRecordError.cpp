#include "core/HideRecordError.h"

HideRecordError::HideRecordError(const QString &message)
    : std::runtime_error(message.toStdString()) {}
