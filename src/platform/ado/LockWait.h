#pragma once
// How a statement on the embedded engine waits for another station's write lock. The engine's busy handler
// asks, on each turn, whether to try again: quietly for a second, then with the installed LockWaitNotice, which
// shows the wait, runs the window's events and takes the operator's cancel, up to kLockWaitLimitMs.
//
// The program's end comes among those events (a system end), while the statement is still under way on the
// connection: the connection must not be closed under it. So the end only asks (AskEnd), as a cancel does: the
// wait going on ends, the statement fails having written nothing, and so does every wait that begins before
// the close. The close runs once the statement has returned (Waiting() says whether one is still waiting) and
// holds a Closing for its own statements: they wait for the other station only within a bound, quietly,
// running no events.

#include <QElapsedTimer>

namespace ado {

class LockWaitNotice;

class LockWait {
public:
    LockWait() = default;
    ~LockWait();
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;

    // The engine's busy handler: `count` is the engine's count of tries, 0 at the first of a wait. True: try
    // again; false: give up (the statement then fails as busy).
    bool keepWaiting(int count);
    // The statement is over, however it ended: a notice shown for it goes.
    void over();
    // Whether the wait that gave up was ended by a cancel (the operator's, or the program's end) rather than by
    // its time. Read once: it is cleared by the reading.
    bool takeCancelled();

    // A statement of this process is waiting for another station's lock now: what runs the notice's events is
    // inside its wait.
    static bool Waiting();
    // The program is ending: the wait going on ends at its next turn, as a cancel ends it, and so does every
    // wait that begins until a Closing is made.
    static void AskEnd();

    // The program's close, for its life: each wait gives up once `boundMs` have passed since the close began,
    // without a notice and without running events; an end asked is answered.
    class Closing {
    public:
        explicit Closing(int boundMs);
        ~Closing();
        Closing(const Closing&) = delete;
        Closing& operator=(const Closing&) = delete;
    };

private:
    QElapsedTimer m_clock;
    LockWaitNotice* m_notice = nullptr;   // shown for the wait going on
    bool m_cancelled = false;
};

} // namespace ado
