/*
 * Stores the errno value beside the message that std::runtime_error keeps.
 */
#include "platform/files/IOException.h"

IOException::IOException(int errorNumber, const std::string &message)
    : std::runtime_error(message), mErrorNumber(errorNumber) {}
