// The diagram's control, which the connection files' scene asks for on first use: the fuzz target
// builds the scene and the files without the control and its frame, so no control is ever made and
// the scene makes itself alone.

#include "ConnectionControl.h"

ConnectionControl *ConnectionControl::instance()
{
    return nullptr;
}
