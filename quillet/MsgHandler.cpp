/*
 * Builds a QObject without a parent, so no parent deletes it.
 */
#include "MsgHandler.h"

MsgHandler::MsgHandler()
    : QObject(nullptr)
{
}
