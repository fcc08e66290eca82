#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace ui {

// Everything that waits on a person goes through here: the program installs the real one,
// tests install a scripted one that records what was shown and answers as the test chose.
class Prompter {
public:
    enum class Answer { Yes, No, Ok, Cancel };

    virtual ~Prompter() = default;
    virtual void information(QWidget *parent, const QString &title, const QString &text) = 0;
    virtual void warning(QWidget *parent, const QString &title, const QString &text) = 0;
    // The standard error dialog of the program (database errors and the like). Non-empty
    // details (the driver's own words) are kept behind a "Details" button.
    virtual void error(QWidget *parent, const QString &text, const QString &details = {}) = 0;
    // A warning box with Yes and No; anything but Yes counts as No.
    virtual Answer question(QWidget *parent, const QString &title, const QString &text) = 0;
    // A warning box with Save, Discard and Cancel for changes not yet written: Yes saves, No
    // discards, anything else (Cancel, the box closed) keeps the changes and goes back to them.
    virtual Answer saveChanges(QWidget *parent, const QString &title, const QString &text) = 0;
    // A transient notification that does not block.
    virtual void notify(const QString &title, const QString &text) = 0;
    // The open-file dialog; empty when cancelled. filter like "All files (*.*)".
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &filter) = 0;
    // Asks the shell to open a file, a web or "mailto:" address (with the desktop's browser or
    // mail program), or to start a program; false when it could not.
    virtual bool openWithShell(const QString &pathOrProgram) = 0;
    // Runs a modal dialog; returns its result code (QDialog::Accepted or Rejected).
    virtual int exec(QDialog *dialog) = 0;
};

// The installed prompter; the real one unless a test replaced it.
Prompter &prompter();
void installPrompter(std::unique_ptr<Prompter> prompter);

}  // namespace ui
