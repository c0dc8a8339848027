// The read aside of the embedded engine: its connection, and the thread a read runs on while the asking one
// waits.

#include "ReadAside.h"

#include "ErrorMapping.h"
#include "QueryWait.h"
#include "platform/sqlite/EngineFailure.h"
#include "platform/sqlite/EngineLocks.h"
#include "platform/sqlite/TsqlCompat.h"

#include <QElapsedTimer>
#include <QString>
#include <sqlite3.h>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace ado {

ReadAside::ReadAside(QByteArray name, bool readOnly) : m_name(std::move(name)), m_readOnly(readOnly) {}

void ReadAside::close() noexcept
{
    // The reader is closed only once its thread is done with it: a read running is stopped first, one not yet
    // begun is dropped.
    if (m_worker.joinable()) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_stop = true;
            if (m_job) {
                m_job = nullptr;
                m_jobDone = true;
            }
            m_changed.notify_all();
            stopRead(lock);
            // A read whose call has not returned yet ends as cancelled: what it read may not be whole.
            m_closedWhileReading = m_running;
        }
        m_worker.join();
    }
    if (!m_reader)
        return;
    sqlite3_close_v2(m_reader);
    m_reader = nullptr;
    m_failed = true;
}

void ReadAside::serve()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || m_job; });
        if (m_stop)
            return;
        const std::function<void()> job = std::exchange(m_job, nullptr);
        lock.unlock();
        job();
        lock.lock();
        m_jobDone = true;
        m_changed.notify_all();
    }
}

void ReadAside::stopRead(std::unique_lock<std::mutex>& lock)
{
    while (!m_jobDone) {
        if (m_reader)
            sqlite3_interrupt(m_reader);
        m_changed.wait_for(lock, std::chrono::milliseconds(10));
    }
}

sqlite3* ReadAside::reader(sqlite3* asking)
{
    if (m_reader || m_failed)
        return m_reader;
    const int flags = m_readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE;
    sqlite3* reader = nullptr;
    if (sqlite3_open_v2(m_name.constData(), &reader, flags, nullptr) == SQLITE_OK
        && !sqlcompat::NameLeftTheFile(asking) && sqlcompat::InstallForReading(reader)
        && sqlite3_exec(reader, "PRAGMA query_only=1", nullptr, nullptr, nullptr) == SQLITE_OK) {
        m_reader = reader;
        return m_reader;
    }
    sqlite3_close_v2(reader);
    m_failed = true;
    return nullptr;
}

void ReadAside::run(const std::function<int(sqlite3*)>& read, QueryWait& wait)
{
    sqlite3* reader = m_reader;
    struct Outcome {
        int code = SQLITE_OK;   // the reader's extended code when the read failed
        QString message;
        int systemErrno = 0;
        std::exception_ptr error;
    } outcome;
    const auto work = [&] {
        try {
            if (read(reader) != SQLITE_DONE) {
                outcome.code = sqlite3_extended_errcode(reader);
                outcome.message = QString::fromUtf8(sqlite3_errmsg(reader));
                outcome.systemErrno = sqlcompat::SystemErrorOf(reader);
            }
        } catch (...) {
            outcome.error = std::current_exception();
        }
    };
    if (!m_worker.joinable())
        m_worker = std::thread([this] { serve(); });
    std::unique_lock<std::mutex> lock(m_mutex);
    m_job = work;
    m_jobDone = false;
    m_running = true;
    m_changed.notify_all();
    // The wait's events may close the reader (close()): it is done with the read by then.
    const auto ended = [this] {
        m_running = false;
        return !std::exchange(m_closedWhileReading, false);
    };
    bool cancelled = false;
    QElapsedTimer clock;
    clock.start();
    try {
        while (!m_changed.wait_for(lock, std::chrono::milliseconds(30), [this] { return m_jobDone; })) {
            if (cancelled)
                continue;
            lock.unlock();
            const bool goOn = wait.waiting(int(clock.elapsed()));
            lock.lock();
            if (!goOn) {
                cancelled = true;
                stopRead(lock);
            }
        }
    } catch (...) {
        // The window's events ended the wait (the program is ending): the read is stopped first.
        if (!lock.owns_lock())
            lock.lock();
        stopRead(lock);
        ended();
        throw;
    }
    if (!ended())
        throw QueryCancelled{};   // the connection was closed meanwhile: what was read is not whole
    lock.unlock();
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    if (outcome.code != SQLITE_OK) {
        if (cancelled && (outcome.code & 0xff) == SQLITE_INTERRUPT)
            throw QueryCancelled{};
        throw SqliteError(outcome.code, outcome.message, outcome.systemErrno);
    }
    // Cancelled once every row was read already: the rows stand.
}

} // namespace ado
