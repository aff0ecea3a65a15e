/*
 * Gives the appender interface's virtual destructor its one out-of-line definition.
 */
#include "AbstractAppender.h"

AbstractAppender::~AbstractAppender() = default;
