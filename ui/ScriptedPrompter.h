#pragma once

#include "Prompter.h"

#include <QList>
#include <QString>
#include <functional>

namespace ui {

// The prompt seam of tests: records every prompt, answers from a queue the test fills, and
// fails the running test on any prompt it was not told to expect (which is then answered
// No / Cancel / rejected, as a user who closes the box would).
class ScriptedPrompter final : public Prompter {
public:
    enum class Kind { Information, Warning, Error, Question, SaveChanges, Notify, OpenFile, SaveFile, Shell,
                      Dialog };
    // Returns the dialog's result code; it may fill the dialog's widgets first.
    using DialogHandler = std::function<int(QDialog *)>;

    struct Prompt {
        Kind kind;
        QString title;
        QString text;
        bool expected;
        QString details;  // of an error
    };

    // Installs a fresh scripted prompter as the process-wide one and returns it.
    static ScriptedPrompter &install();

    void expect(Kind kind);  // a message box or notification that needs no answer
    void expectQuestion(Answer answer);
    void expectSaveChanges(Answer answer);  // Yes saves, No discards, Cancel goes back
    void expectFileName(Kind kind, const QString &path);  // empty path: cancelled
    void expectShell(bool started = true);
    void expectDialog(DialogHandler handler = {});  // no handler: the dialog is rejected

    const QList<Prompt> &prompts() const { return m_prompts; }
    QList<Prompt> promptsOf(Kind kind) const;
    // Prompts that were shown without being expected, as readable lines.
    QStringList unexpected() const;
    // Expectations that no prompt used.
    int pendingCount() const { return int(m_queue.size()); }
    void clear();

    void information(QWidget *parent, const QString &title, const QString &text) override;
    void warning(QWidget *parent, const QString &title, const QString &text) override;
    void error(QWidget *parent, const QString &text, const QString &details = {}) override;
    Answer question(QWidget *parent, const QString &title, const QString &text) override;
    Answer saveChanges(QWidget *parent, const QString &title, const QString &text) override;
    void notify(const QString &title, const QString &text) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &filter) override;
    bool openWithShell(const QString &pathOrProgram) override;
    int exec(QDialog *dialog) override;

private:
    struct Expectation {
        Kind kind = Kind::Information;
        Answer answer = Answer::No;
        QString path;
        bool started = true;
        DialogHandler handler;
    };

    static Expectation expectation(Kind kind);
    // Records the prompt and hands out the matching expectation, or nothing (and a failure).
    const Expectation *take(Kind kind, const QString &title, const QString &text);

    QList<Prompt> m_prompts;
    QList<Expectation> m_queue;
    Expectation m_current;
};

QString kindName(ScriptedPrompter::Kind kind);

}  // namespace ui
