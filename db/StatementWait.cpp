#include "StatementWait.h"

#include "DbError.h"

namespace db {

namespace {
WaitNotice *g_notice = nullptr;
// Often enough for a repaint to look smooth and a click to be taken at once.
constexpr qint64 KeepAliveMs = 30;
}  // namespace

void WaitNotice::install(WaitNotice *notice) { g_notice = notice; }
WaitNotice *WaitNotice::installed() { return g_notice; }

StatementWait::Running::Running(StatementWait &wait) : m_wait(wait)
{
    if (wait.m_running)
        throw DbError(QStringLiteral("The database has not yet answered the request before this one."),
                      DbError::Kind::Busy);
    wait.m_running = true;
    wait.m_timing = false;
    wait.m_shown = false;
    wait.m_cancelled = false;
}

StatementWait::Running::~Running()
{
    if (m_wait.m_shown && g_notice)
        g_notice->end();
    m_wait.m_running = false;
    m_wait.m_shown = false;
    m_wait.m_cancelled = false;
}

// The clock starts at the first tick rather than with the statement: SQLite's steps mostly end
// before their first tick, and then cost no clock reading at all.
bool StatementWait::tick(const std::function<void()> &cancel)
{
    if (!m_running || m_cancelled)
        return !m_cancelled;
    if (!m_timing) {
        m_clock.start();
        m_timing = true;
        return true;
    }
    if (!g_notice)
        return true;
    const qint64 now = m_clock.elapsed();
    if (!m_shown) {
        if (now < NoticeAfterMs)
            return true;
        m_shown = true;
        m_lastKeepAlive = now;
        g_notice->begin([this, cancel] {
            if (m_cancelled)
                return;
            m_cancelled = true;
            if (cancel)
                cancel();
        });
    } else if (now - m_lastKeepAlive >= KeepAliveMs) {
        m_lastKeepAlive = now;
        g_notice->keepAlive();
    }
    return !m_cancelled;
}

int StatementWait::msUntilTick() const
{
    if (!m_timing)
        return 0;
    const qint64 now = m_clock.elapsed();
    const qint64 due = m_shown ? m_lastKeepAlive + KeepAliveMs : NoticeAfterMs;
    return int(qBound<qint64>(0, due - now, KeepAliveMs * 20));
}

}  // namespace db
