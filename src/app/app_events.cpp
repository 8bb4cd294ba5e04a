/*
 * Gives every caller one shared AppEvents object.
 */
#include "app/app_events.h"

AppEvents& AppEvents::instance()
{
    // Built on the first call and destroyed at program exit.
    static AppEvents events;
    return events;
}
