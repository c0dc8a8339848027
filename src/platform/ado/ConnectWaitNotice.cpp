// The notice every connection of the process shows while a server logs it in, installed by the program's
// windows (ConnectWaitNotice.h).

#include "ConnectWaitNotice.h"

namespace ado {

namespace {

ConnectWaitNotice* gNotice = nullptr;

} // namespace

void SetConnectWaitNotice(ConnectWaitNotice* notice)
{
    gNotice = notice;
}

ConnectWaitNotice* CurrentConnectWaitNotice()
{
    return gNotice;
}

} // namespace ado
