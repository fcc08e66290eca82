#pragma once

#include "FormLanguage.h"

#include <QDialog>

class QSplitter;

namespace shell {

class ShellBrowser;

// The online help: links for suggestions and comments on the left, beyond a movable splitter
// the help page. Its title stays as it is in every language.
class THelpBrowserForm final : public QDialog {
    Q_OBJECT
public:
    explicit THelpBrowserForm(const i18n::FormLanguage *mainLanguage, QWidget *parent = nullptr);
    ~THelpBrowserForm() override;

    ShellBrowser *browser() const { return m_browser; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *createLinksPanel();

    const i18n::FormLanguage *m_mainLanguage;
    i18n::FormLanguage m_language;
    QSplitter *m_splitter = nullptr;
    ShellBrowser *m_browser = nullptr;
};

}  // namespace shell
