// The wait for another station's write lock on the embedded engine: when to show it, when to give up, and the
// program's end asked while it goes on.

#include "LockWait.h"

#include "LockWaitNotice.h"

#include <QDeadlineTimer>
#include <sqlite3.h>
#include <atomic>
#include <utility>

namespace ado {

namespace {

std::atomic<int> gWaiting{0};   // busy handlers running now: only from within one can events reach the close
std::atomic<bool> gEndAsked{false};
// Set and read on the program's thread only: the close runs there.
bool gClosing = false;
QDeadlineTimer gCloseBy;

void sleepOneTurn(int count)
{
    sqlite3_sleep(count < 4 ? 1 : count < 20 ? 5 : 20);
}

} // namespace

LockWait::~LockWait()
{
    over();
}

bool LockWait::keepWaiting(int count)
{
    struct Inside {
        Inside() { ++gWaiting; }
        ~Inside() { --gWaiting; }
    } inside;
    if (count == 0) {
        m_clock.start();
        m_cancelled = false;
    }
    if (gClosing) {
        if (gCloseBy.hasExpired())
            return false;
        sleepOneTurn(count);
        return true;
    }
    if (gEndAsked) {
        m_cancelled = true;
        return false;
    }
    const qint64 elapsed = m_clock.elapsed();
    if (elapsed >= kLockWaitLimitMs)
        return false;
    if (elapsed >= kLockWaitNoticeAfterMs) {
        if (LockWaitNotice* notice = CurrentLockWaitNotice()) {
            m_notice = notice;
            // The notice runs the window's events: the operator's cancel, or the program's end, comes among them.
            if (!notice->waiting(int(elapsed)) || gEndAsked) {
                m_cancelled = true;
                return false;
            }
        }
    }
    sleepOneTurn(count);
    return true;
}

void LockWait::over()
{
    if (LockWaitNotice* notice = std::exchange(m_notice, nullptr))
        notice->finished();
}

bool LockWait::takeCancelled()
{
    return std::exchange(m_cancelled, false);
}

bool LockWait::Waiting()
{
    return gWaiting > 0;
}

void LockWait::AskEnd()
{
    gEndAsked = true;
}

LockWait::Closing::Closing(int boundMs)
{
    gCloseBy = QDeadlineTimer(boundMs);
    gClosing = true;
    gEndAsked = false;
}

LockWait::Closing::~Closing()
{
    gClosing = false;
}

} // namespace ado
