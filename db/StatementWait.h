#pragma once

#include <QElapsedTimer>
#include <functional>

namespace db {

// How the user interface shows a database wait that lasts: a busy cursor and a way to cancel.
// The database layer calls it from the thread the statement runs on, which is the user
// interface's own.
class WaitNotice {
public:
    virtual ~WaitNotice() = default;
    // The statement has run for longer than a moment; cancel() asks the engine to stop it.
    virtual void begin(std::function<void()> cancel) = 0;
    // Called every few milliseconds while the statement runs, so windows repaint and the
    // Cancel button is heard.
    virtual void keepAlive() = 0;
    virtual void end() = 0;

    // The notice in use (none: statements simply wait).
    static void install(WaitNotice *notice);
    static WaitNotice *installed();
};

// One connection's statement in flight. While the notice keeps windows alive, a repaint or a
// queued action could start another statement on the same connection, which neither engine
// can run in the middle of one: that statement is refused as busy instead.
class StatementWait {
public:
    static constexpr int NoticeAfterMs = 500;

    // Marks a statement running for as long as it lives; throws DbError (Busy) when one already
    // runs on the connection.
    class Running {
    public:
        explicit Running(StatementWait &wait);
        ~Running();
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;

    private:
        StatementWait &m_wait;
    };

    // Called while the statement runs: past NoticeAfterMs the notice is shown, with cancel as
    // its Cancel, and kept alive. False once the user cancelled.
    bool tick(const std::function<void()> &cancel);
    // How long the caller may block before the next tick (the notice's repaint rhythm once shown).
    int msUntilTick() const;
    // Whether the user cancelled the statement running now.
    bool cancelled() const { return m_cancelled; }

private:
    bool m_running = false;
    bool m_timing = false;
    bool m_shown = false;
    bool m_cancelled = false;
    QElapsedTimer m_clock;
    qint64 m_lastKeepAlive = 0;
};

}  // namespace db
