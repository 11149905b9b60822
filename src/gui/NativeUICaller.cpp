/*
 * Creates the shared sign-in delegate on first use and keeps it.
 */
#include "NativeUICaller.h"

std::shared_ptr<NativeUICaller> NativeUICaller::Instance()
{
    static std::shared_ptr<NativeUICaller> instance(new NativeUICaller);
    return instance;
}
