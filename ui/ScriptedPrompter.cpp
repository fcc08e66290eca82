#include "ScriptedPrompter.h"

#include <QDialog>
#include <QTest>

namespace ui {

QString kindName(ScriptedPrompter::Kind kind)
{
    using K = ScriptedPrompter::Kind;
    switch (kind) {
    case K::Information: return QStringLiteral("information");
    case K::Warning: return QStringLiteral("warning");
    case K::Error: return QStringLiteral("error");
    case K::Question: return QStringLiteral("question");
    case K::SaveChanges: return QStringLiteral("save-changes question");
    case K::Notify: return QStringLiteral("notification");
    case K::OpenFile: return QStringLiteral("open-file dialog");
    case K::SaveFile: return QStringLiteral("save-file dialog");
    case K::Shell: return QStringLiteral("shell open");
    case K::Dialog: return QStringLiteral("modal dialog");
    }
    return {};
}

ScriptedPrompter::Expectation ScriptedPrompter::expectation(Kind kind)
{
    Expectation e;
    e.kind = kind;
    return e;
}

ScriptedPrompter &ScriptedPrompter::install()
{
    // The reference points into the object whose ownership is handed to installPrompter, so it
    // lives only as long as that installed prompter.
    auto owned = std::make_unique<ScriptedPrompter>();
    ScriptedPrompter &scripted = *owned;
    installPrompter(std::move(owned));
    return scripted;
}

void ScriptedPrompter::expect(Kind kind)
{
    m_queue.append(expectation(kind));
}

void ScriptedPrompter::expectQuestion(Answer answer)
{
    Expectation e = expectation(Kind::Question);
    e.answer = answer;
    m_queue.append(e);
}

void ScriptedPrompter::expectSaveChanges(Answer answer)
{
    Expectation e = expectation(Kind::SaveChanges);
    e.answer = answer;
    m_queue.append(e);
}

void ScriptedPrompter::expectFileName(Kind kind, const QString &path)
{
    Expectation e = expectation(kind);
    e.path = path;
    m_queue.append(e);
}

void ScriptedPrompter::expectShell(bool started)
{
    Expectation e = expectation(Kind::Shell);
    e.started = started;
    m_queue.append(e);
}

void ScriptedPrompter::expectDialog(DialogHandler handler)
{
    Expectation e = expectation(Kind::Dialog);
    e.handler = std::move(handler);
    m_queue.append(e);
}

QList<ScriptedPrompter::Prompt> ScriptedPrompter::promptsOf(Kind kind) const
{
    QList<Prompt> out;
    for (const Prompt &p : m_prompts)
        if (p.kind == kind)
            out.append(p);
    return out;
}

QStringList ScriptedPrompter::unexpected() const
{
    QStringList out;
    for (const Prompt &p : m_prompts)
        if (!p.expected)
            out << QStringLiteral("%1 \"%2\": %3").arg(kindName(p.kind), p.title, p.text);
    return out;
}

// Drops both the record of shown prompts and any expectations still pending, so the next test
// starts from an empty script.
void ScriptedPrompter::clear()
{
    m_prompts.clear();
    m_queue.clear();
}

const ScriptedPrompter::Expectation *ScriptedPrompter::take(Kind kind, const QString &title,
                                                            const QString &text)
{
    // Only the head of the queue is compared. A prompt of another kind leaves the queue untouched,
    // so that expectation still waits for a later prompt and each one after it stays in order.
    const bool expected = !m_queue.isEmpty() && m_queue.first().kind == kind;
    // Every prompt is recorded, expected or not; details start empty and only error fills them.
    m_prompts.append({kind, title, text, expected, {}});
    if (!expected) {
        const QByteArray what = QStringLiteral("Unexpected %1 \"%2\": %3")
                                    .arg(kindName(kind), title, text)
                                    .toUtf8();
        // qFail only marks the test as failed; control returns here, and the caller answers with
        // its default.
        QTest::qFail(what.constData(), __FILE__, __LINE__);
        return nullptr;
    }
    // The expectation is copied into m_current, so the pointer returned stays valid after it
    // leaves the queue, until the next prompt replaces it.
    m_current = m_queue.takeFirst();
    return &m_current;
}

void ScriptedPrompter::information(QWidget *, const QString &title, const QString &text)
{
    take(Kind::Information, title, text);
}

void ScriptedPrompter::warning(QWidget *, const QString &title, const QString &text)
{
    take(Kind::Warning, title, text);
}

void ScriptedPrompter::error(QWidget *, const QString &text, const QString &details)
{
    take(Kind::Error, QString(), text);
    // last() is the entry take has just appended, whether or not it was expected.
    m_prompts.last().details = details;
}

Prompter::Answer ScriptedPrompter::question(QWidget *, const QString &title, const QString &text)
{
    const Expectation *e = take(Kind::Question, title, text);
    return e ? e->answer : Answer::No;
}

Prompter::Answer ScriptedPrompter::saveChanges(QWidget *, const QString &title,
                                               const QString &text)
{
    const Expectation *e = take(Kind::SaveChanges, title, text);
    return e ? e->answer : Answer::Cancel;
}

void ScriptedPrompter::notify(const QString &title, const QString &text)
{
    take(Kind::Notify, title, text);
}

QString ScriptedPrompter::openFileName(QWidget *, const QString &caption, const QString &filter)
{
    // The caption and filter are recorded in the title and text slots, so tests match file dialogs
    // by them.
    const Expectation *e = take(Kind::OpenFile, caption, filter);
    return e ? e->path : QString();
}

QString ScriptedPrompter::saveFileName(QWidget *, const QString &caption, const QString &filter)
{
    const Expectation *e = take(Kind::SaveFile, caption, filter);
    return e ? e->path : QString();
}

bool ScriptedPrompter::openWithShell(const QString &pathOrProgram)
{
    const Expectation *e = take(Kind::Shell, QString(), pathOrProgram);
    return e && e->started;
}

int ScriptedPrompter::exec(QDialog *dialog)
{
    // A dialog is recorded by its window title and object name, since it has no message text.
    const Expectation *e = take(Kind::Dialog, dialog->windowTitle(), dialog->objectName());
    if (!e || !e->handler)
        return QDialog::Rejected;
    // The handler is copied first: a handler that raises another prompt makes take overwrite
    // m_current, which would destroy the function while it still runs.
    const DialogHandler handler = e->handler;
    const int result = handler(dialog);
    // Setting the result keeps dialog->result() equal to the value exec returns, as a real modal
    // run would.
    dialog->setResult(result);
    return result;
}

}  // namespace ui
