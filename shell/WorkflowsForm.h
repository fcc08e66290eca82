#pragma once

#include "FormLanguage.h"
#include "RecordSet.h"

#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace i18n {
class MessageTable;
}

namespace shell {

class DiaryList;
class LoadProgress;
class ShellBrowser;

// The quick-start window: a business diary of dated notes beside a month calendar, and a web
// browser. It owns the diary table. Closing it only minimises it, so it keeps its state for
// the whole run.
class TWorkflowsForm final : public QWidget {
    Q_OBJECT
public:
    TWorkflowsForm(db::Connection &connection, const i18n::MessageTable &messages,
                   const i18n::FormLanguage *mainLanguage, QWidget *parent = nullptr);
    ~TWorkflowsForm() override;

    db::RecordSet &diaryTable() { return DiaryTable; }

    // Moves the diary to the first note, in date order, dated the day before `day` or later;
    // to the last note when there is none. A pending change is saved first.
    void positionDiary(const QDate &day);
    void layOut();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *createDiaryTab();
    QWidget *createBrowserTab();
    QWidget *createDiaryPage();
    void wireDiaryHooks();
    QVariant firstNoteFrom(const QDate &day) const;
    void newNote();
    void editNote();
    void deleteNote();
    void focusCurrentNote();
    void go();

    db::RecordSet DiaryTable;
    const i18n::MessageTable &m_messages;
    const i18n::FormLanguage *m_mainLanguage;
    i18n::FormLanguage m_language;

    QTabWidget *m_tabs = nullptr;
    QWidget *m_browserTab = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    QTabWidget *m_diaryPages = nullptr;
    DiaryList *m_diaryList = nullptr;
    QWidget *m_buttons = nullptr;
    QLineEdit *m_address = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_forward = nullptr;
    QProgressBar *m_progressBar = nullptr;
    ShellBrowser *m_browser = nullptr;
    LoadProgress *m_progress = nullptr;
    bool m_started = false;  // the first show sets the page up; restoring it keeps it as left
};

}  // namespace shell
