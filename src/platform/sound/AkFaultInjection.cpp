/*
 * Keeps a mutex-guarded set of faults that start-up code can ask about. A forced fault stays until
 * ClearAll, and asking does not use it up.
 */
#include "AkFaultInjection.h"

AkFaultInjection& AkFaultInjection::Instance()
{
    static AkFaultInjection faults;
    return faults;
}

void AkFaultInjection::Force(AkFault fault)
{
    AkFaultInjection& f = Instance();
    const std::lock_guard guard(f.lock);
    f.forced.insert(fault);
}

void AkFaultInjection::ClearAll()
{
    AkFaultInjection& f = Instance();
    const std::lock_guard guard(f.lock);
    f.forced.clear();
}

bool AkFaultInjection::IsForced(AkFault fault)
{
    AkFaultInjection& f = Instance();
    const std::lock_guard guard(f.lock);
    return f.forced.contains(fault);
}
